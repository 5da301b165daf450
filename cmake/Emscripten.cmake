# Builds with emscripten (emcmake cmake): the browser edition, and the
# scripted tests and the frame timing run under node.
#
# A page shares the game's memory between the page's thread and the game's
# worker, so every object is built for threads; but for the browser
# edition's single-threaded build, a build folder of its own
# (platform/web/CMakeLists.txt makes it inside the threaded one).
option(MEGACHOW_WEB_THREADS "Build for threads (off: the browser edition's single-threaded build)" ON)
if(MEGACHOW_WEB_THREADS)
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

# The scripted back end ends the program by throwing, which the tests catch.
# Emscripten's JavaScript exceptions send each call that may throw through
# JavaScript, so only the tests have them: the frame timing is built without
# (its throw would abort). (Wasm's own exceptions are not caught by type in
# emscripten 3.1.6 once threads are on.)
if(MEGACHOW_TESTS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()

# emcmake's own runner passes node a flag that node 20 refuses; wasm threads
# need none there.
find_program(MEGACHOW_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${MEGACHOW_NODE} CACHE FILEPATH "Runs the built programs" FORCE)

# A program that node runs as a command: compiled at load, the machine's own
# files (the VGA BIOS image, /proc), an exit status, and workers ready for
# the threads it starts.
function(megachow_run_under_node target)
  target_link_options(${target} PRIVATE -sWASM_ASYNC_COMPILATION=0 -sNODERAWFS=1 -sEXIT_RUNTIME=1
                      -sPTHREAD_POOL_SIZE=4 -sINITIAL_MEMORY=268435456)
endfunction()
