# Installed as a Linux game: `cmake --install build --prefix P` puts the
# program in P/games (Debian's place for games: /usr/games for the prefix
# /usr), its desktop entry, manual page and documents under P/share, and the
# icon (icon/CMakeLists.txt) in the hicolor theme. `cpack -G DEB` makes the
# Debian package of the same files, with the Debian copyright file and
# changelog and the manual page compressed, as Debian wants them.
set(MEGACHOW_MANUAL ${CMAKE_BINARY_DIR}/dist/megachow.6)
configure_file(${CMAKE_SOURCE_DIR}/dist/megachow.6.in ${MEGACHOW_MANUAL} @ONLY)

install(TARGETS megachow RUNTIME DESTINATION games)
install(FILES ${CMAKE_SOURCE_DIR}/dist/megachow.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${MEGACHOW_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "the megachow developers")
set(CPACK_PACKAGE_CONTACT "megachow developers <megachow@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of gathering MegaChow with the mouse")
# Lines of at most 80 characters, as the package description wants them.
set(CPACK_PACKAGE_DESCRIPTION [[A small single-player arcade game, played with the mouse in a 640 x 480
window of 256 colours. Your green ring follows the pointer: rest it on the
blue chow pellets to gather MegaChow, keep it away from the red kilotwerps,
which hunt you and bite MegaChow away, and blast them back with the
Peta-blast when they come too close. Each level brings more and faster
kilotwerps.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The package's own files. CPack tells the install run that it is making the
# package; a plain install leaves them out.
set(MEGACHOW_DEBIAN_DIR ${CMAKE_BINARY_DIR}/debian)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE MEGACHOW_LICENSE_TEXT)
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${MEGACHOW_DEBIAN_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${MEGACHOW_DEBIAN_DIR}/changelog @ONLY)
set(CPACK_CUSTOM_INSTALL_VARIABLES MEGACHOW_DEBIAN_PACKAGE=ON)
install(CODE "
  if(MEGACHOW_DEBIAN_PACKAGE)
    file(INSTALL ${MEGACHOW_DEBIAN_DIR}/copyright ${MEGACHOW_DEBIAN_DIR}/changelog
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}\"
         PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    set(staged \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    execute_process(COMMAND gzip -9nf \"\${staged}/${CMAKE_INSTALL_DOCDIR}/changelog\"
                                      \"\${staged}/${CMAKE_INSTALL_MANDIR}/man6/megachow.6\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

include(CPack)
