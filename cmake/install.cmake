# Installing the game and packaging it as a .deb.
# Only the game goes on PATH; the bare frame `game` is a developer tool.
install(TARGETS glimmet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where the game looks for them: <bindir>/${GLIMMET_DATA_FROM_BIN}/assets.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/glimmet/assets")
install(FILES "${CMAKE_SOURCE_DIR}/packaging/glimmet.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/assets/icon/glimmet.png"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps")
install(FILES "${CMAKE_SOURCE_DIR}/assets/icon/glimmet-128.png"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps" RENAME glimmet.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Top-down meadow game: chop trees, build with blocks")
set(CPACK_PACKAGE_CONTACT "Glimmet maintainers <maintainers@users.noreply.c-seed-6782ea93.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (dpkg-dev) works out the runtime libraries, SDL2 and its three helpers among them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
