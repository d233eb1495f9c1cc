# Installing the game (cmake --install BUILD [--prefix DIR]): the program in bin/, its assets in
# share/velmira/, and what a desktop needs to list it: the .desktop file, the icon (scalable and at 48,
# 64, 128 and 256 px) and the AppStream metainfo; the licence beside the documentation.
set(VELMIRA_APP_ID org.brellin.Velmira)
install(TARGETS velmira RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velmira)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMIRA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMIRA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${VELMIRA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/Icons/velmira.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ${VELMIRA_APP_ID}.png)
foreach(size 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${VELMIRA_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VELMIRA_APP_ID}.png)
endforeach()
# Debian keeps a package's licence as its copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# The Debian package (cpack in the build folder): velmira_<version>_<arch>.deb, installed under /usr.
# Its library dependencies are read off the program by dpkg-shlibdeps; it loads nothing else by name
# (the font and the hyphenation dictionaries come with its assets).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmira)
set(CPACK_PACKAGE_VENDOR Brellin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "winter platform game for young children")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmira, a little girl in a winter coat, walks, jumps, climbs, swims and rides through a snowy level and helps her friends. Made for children from three to seven, in Russian and English.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://velmira.example.org/)
set(CPACK_PACKAGE_CONTACT "Brellin <velmira@example.org>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package is made from what is built already: packing never starts a build of its own (the package
# test runs beside the other tests).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
