# Installed as a Linux game: `cmake --install build --prefix P` puts the
# program in P/games (Debian's place for games: /usr/games for the prefix
# /usr), its desktop entry, metainfo, icon, manual page and documents under
# P/share, the desktop entry, metainfo and icon named after the game's id.
# It also writes a record of what it put in place (never into the package),
# build/install_record.txt, from which scripts/uninstall.sh removes it again.
# The Debian package (debian/rules, which `make package` runs through
# dpkg-buildpackage) is made of the same files, installed with the prefix /usr.
set(MEGACHOW_MANUAL ${CMAKE_BINARY_DIR}/dist/megachow.6)
configure_file(${CMAKE_SOURCE_DIR}/dist/megachow.6.in ${MEGACHOW_MANUAL} @ONLY)
set(MEGACHOW_METAINFO ${CMAKE_BINARY_DIR}/dist/${MEGACHOW_APP_ID}.metainfo.xml)
# Who makes the game, as the AppStream of the release built on reads it:
# AppStream 1.0 (Debian 13 on) wants a developer block and deprecates the
# developer_name tag, which is all that 0.16 (Debian 12) knows. The package
# is built for the release it is built on.
set(MEGACHOW_METAINFO_DEVELOPER [[  <developer id="org.example">
    <name>the megachow developers</name>
  </developer>]])
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release MEGACHOW_BUILT_ON REGEX "^VERSION_CODENAME=")
  if(MEGACHOW_BUILT_ON STREQUAL "VERSION_CODENAME=bookworm")
    set(MEGACHOW_METAINFO_DEVELOPER "  <developer_name>the megachow developers</developer_name>")
  endif()
endif()
configure_file(${CMAKE_SOURCE_DIR}/dist/metainfo.xml.in ${MEGACHOW_METAINFO} @ONLY)

# Where each file goes under the prefix.
set(program_folder games)
set(entry_folder ${CMAKE_INSTALL_DATADIR}/applications)
set(metainfo_folder ${CMAKE_INSTALL_DATADIR}/metainfo)
set(manual_folder ${CMAKE_INSTALL_MANDIR}/man6)
# The README's screenshot keeps its place beside it.
set(screenshot_folder ${CMAKE_INSTALL_DOCDIR}/docs)
set(icon_folders)
foreach(size IN LISTS MEGACHOW_ICON_SIZES)
  list(APPEND icon_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Paths written into the install script's code go in double quotes: the
# checkout's own may hold a blank.
# First, the folders this install is about to make, for the record: removing
# the game removes them too, once empty, and no folder that was there before.
install(CODE "
  set(megachow_made_folders)
  cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE prefix)
  foreach(folder ${program_folder} ${entry_folder} ${metainfo_folder} ${manual_folder} ${screenshot_folder}
                 ${icon_folders})
    set(path \"\$ENV{DESTDIR}\${prefix}/\${folder}\")
    while(NOT EXISTS \"\${path}\")
      list(APPEND megachow_made_folders \"\${path}/\")
      cmake_path(GET path PARENT_PATH path)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES megachow_made_folders)
  # Each folder after those inside it.
  list(SORT megachow_made_folders)
  list(REVERSE megachow_made_folders)")

install(TARGETS megachow RUNTIME DESTINATION ${program_folder})
install(CODE "
  set(MEGACHOW_APP_ID ${MEGACHOW_APP_ID})
  set(MEGACHOW_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${program_folder}/$<TARGET_FILE_NAME:megachow>\")
  set(MEGACHOW_ENTRY_TEMPLATE \"${CMAKE_SOURCE_DIR}/dist/megachow.desktop.in\")
  set(MEGACHOW_ENTRY \"${CMAKE_BINARY_DIR}/dist/${MEGACHOW_APP_ID}.desktop\")
  set(MEGACHOW_ENTRY_FOLDER \"\${CMAKE_INSTALL_PREFIX}/${entry_folder}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")")
install(FILES ${MEGACHOW_METAINFO} DESTINATION ${metainfo_folder})
foreach(size folder IN ZIP_LISTS MEGACHOW_ICON_SIZES icon_folders)
  install(FILES ${MEGACHOW_ICON_THEME}/${size}x${size}/apps/${MEGACHOW_APP_ID}.png DESTINATION ${folder})
endforeach()
install(FILES ${MEGACHOW_MANUAL} DESTINATION ${manual_folder})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
# With the players' documents it links to: the window and the browser
# edition, building and installing (the developers' stay in the source).
install(FILES ${CMAKE_SOURCE_DIR}/docs/screenshot.png ${CMAKE_SOURCE_DIR}/docs/window.md
              ${CMAKE_SOURCE_DIR}/docs/browser.md ${CMAKE_SOURCE_DIR}/docs/building.md
        DESTINATION ${screenshot_folder})

# The Debian package's version is the changelog's newest, which must be the
# project's.
file(STRINGS ${CMAKE_SOURCE_DIR}/debian/changelog MEGACHOW_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT MEGACHOW_CHANGELOG_TOP MATCHES "^megachow \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "debian/changelog's newest entry is not version ${PROJECT_VERSION}: ${MEGACHOW_CHANGELOG_TOP}")
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Last, the record: every file installed, then the folders made, as they lie
# on the disk (under DESTDIR when one is given).
install(CODE "
  list(TRANSFORM CMAKE_INSTALL_MANIFEST_FILES PREPEND \"\$ENV{DESTDIR}\")
  string(REPLACE \";\" \"\\n\" record \"\${CMAKE_INSTALL_MANIFEST_FILES};\${megachow_made_folders}\")
  file(WRITE \"${CMAKE_BINARY_DIR}/install_record.txt\" \"\${record}\\n\")")
