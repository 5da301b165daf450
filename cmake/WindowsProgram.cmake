# The Windows edition's program: a GUI program (no console window opens beside
# it), with the game's icon, its version information and its manifest (per-
# monitor v2 DPI awareness, Windows 10 and later, UTF-8 as its code page) as
# resources, and everything but Windows' own libraries linked in (-static,
# in CMakeLists.txt: libstdc++, libgcc, winpthreads, libssp and SDL), so that the folder a
# player unzips holds one program and no DLL that another could stand in for.
set_target_properties(megachow PROPERTIES WIN32_EXECUTABLE ON)
set(MEGACHOW_WINDOWS_RESOURCES ${CMAKE_BINARY_DIR}/windows)
configure_file(${MEGACHOW_WINDOWS_DIR}/megachow.manifest.in ${MEGACHOW_WINDOWS_RESOURCES}/megachow.manifest @ONLY)
configure_file(${MEGACHOW_WINDOWS_DIR}/megachow.rc.in ${MEGACHOW_WINDOWS_RESOURCES}/megachow.rc @ONLY)
target_sources(megachow PRIVATE ${MEGACHOW_WINDOWS_RESOURCES}/megachow.rc)
set_source_files_properties(${MEGACHOW_WINDOWS_RESOURCES}/megachow.rc PROPERTIES
                            OBJECT_DEPENDS "${MEGACHOW_ICON_ICO};${MEGACHOW_WINDOWS_RESOURCES}/megachow.manifest")
add_dependencies(megachow megachow_icon_files)
