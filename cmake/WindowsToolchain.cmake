# Cross-building for x86-64 Windows 10 and later with Debian's mingw-w64
# (g++-mingw-w64-x86-64-posix: the posix thread model, which std::thread
# needs). Used by scripts/windows_sdl.sh for SDL and by scripts/windows.sh for
# the game.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MEGACHOW_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MEGACHOW_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MEGACHOW_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MEGACHOW_MINGW}-windres)
# Windows 10 (_WIN32_WINNT 0x0A00) is the oldest the game runs on.
set(CMAKE_C_FLAGS_INIT "-D_WIN32_WINNT=0x0A00")
set(CMAKE_CXX_FLAGS_INIT "-D_WIN32_WINNT=0x0A00")
# Headers and libraries of the target only from the mingw tree and the roots
# given with -DCMAKE_FIND_ROOT_PATH (SDL's cached build); programs from the
# build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MEGACHOW_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
