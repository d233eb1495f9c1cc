# Installing the game (cmake --install BUILD [--prefix DIR]): the program in bin/, its assets in
# share/velmira/, and what a desktop needs to list it: the .desktop file, the icon (scalable and 256 px)
# and the AppStream metainfo.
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
