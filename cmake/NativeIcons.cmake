# The icon build step run natively for a cross-build (the browser edition's,
# the Windows edition's), whose own programs cannot run on the build
# machine: the whole tree configured again, for the icons alone, in a build
# folder of its own. BYPRODUCTS are the files the cross-build takes from it.
include(ExternalProject)
function(megachow_native_icons target folder)
  ExternalProject_Add(${target}
    SOURCE_DIR ${CMAKE_SOURCE_DIR}
    BINARY_DIR ${folder}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DMEGACHOW_WINDOW=OFF -DMEGACHOW_ICONS=ON -DMEGACHOW_TESTS=OFF
               -DMEGACHOW_BENCH=OFF
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${ARGN})
endfunction()
