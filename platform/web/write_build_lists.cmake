# Run by the browser edition's folder step, and by a test that deploys a new
# build: cmake -DSITE=folder -DPAGE=index.html -DSERVICE_WORKER=service_worker.js.in -P write_build_lists.cmake
# Names every file of the folder (but the page and the service worker) with
# the SHA-256 of its content, writes that list into the page, then the page's
# own digest with them into the service worker, and the build's id (the
# digest of that whole list) as the name of the service worker's cache. So a
# build's files are known by their content: a page asks for its own build's
# files, and a new build is a new service worker with a cache of its own.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files index.html service_worker.js)
list(SORT files)
set(entries)
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  list(APPEND entries "'${name}': '${digest}'")
endforeach()
list(JOIN entries ", " MEGACHOW_BUILD_FILES)
configure_file(${PAGE} ${SITE}/index.html @ONLY)
file(SHA256 ${SITE}/index.html digest)
list(APPEND entries "'index.html': '${digest}'")
list(JOIN entries ", " MEGACHOW_BUILD_FILES)
string(SHA256 MEGACHOW_BUILD_ID "${MEGACHOW_BUILD_FILES}")
string(SUBSTRING ${MEGACHOW_BUILD_ID} 0 16 MEGACHOW_BUILD_ID)
configure_file(${SERVICE_WORKER} ${SITE}/service_worker.js @ONLY)
