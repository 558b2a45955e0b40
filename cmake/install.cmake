# Installing the game and packaging it as a .deb.
#
# Three parts: what every install holds ("data"), the game where `cmake --install`
# puts it ("local": bin/, the font from assets/fonts), and the game as the .deb
# holds it ("deb": games/, as Debian keeps games, and the system's DejaVu Sans).
# `cmake --install` leaves the .deb's part out; cpack takes "data" and "deb".
set(GLIMMET_APP_ID org.glimmet.glimmet)
option(GLIMMET_SYSTEM_FONT
  "Install a link to the system's DejaVu Sans (Debian's fonts-dejavu-core) in place of the copy in assets/fonts" OFF)
set(GLIMMET_SYSTEM_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
  "The system's DejaVu Sans, for GLIMMET_SYSTEM_FONT")
set(GLIMMET_GAMES_DIR games)

# Both places for the binary find the assets by the same relative path.
file(RELATIVE_PATH data_from_games "${CMAKE_INSTALL_PREFIX}/${GLIMMET_GAMES_DIR}" "${CMAKE_INSTALL_FULL_DATADIR}/glimmet")
if(NOT data_from_games STREQUAL GLIMMET_DATA_FROM_BIN)
  message(FATAL_ERROR "${CMAKE_INSTALL_BINDIR} and ${GLIMMET_GAMES_DIR} must lie beside each other under the prefix")
endif()

# Folders 0755 whatever the installer's umask: a package made under umask 077 would
# otherwise hide the game's data from every other user.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(assets_dir "${CMAKE_INSTALL_DATADIR}/glimmet/assets")
set(font_dir "${assets_dir}/fonts")

# Only the game goes on PATH; the bare frame `game` is a developer tool.
install(TARGETS glimmet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT local)
install(TARGETS glimmet RUNTIME DESTINATION ${GLIMMET_GAMES_DIR} COMPONENT deb EXCLUDE_FROM_ALL)

# Where the game looks for them: <bindir>/${GLIMMET_DATA_FROM_BIN}/assets.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${assets_dir}" COMPONENT data
  PATTERN DejaVuSans.ttf EXCLUDE)
# The links are made here and installed as links. Debian's policy wants a relative
# one inside /usr; an install elsewhere links the system's file by its full path.
file(RELATIVE_PATH font_from_assets "/usr/${font_dir}" "${GLIMMET_SYSTEM_FONT_FILE}")
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/font-link/deb" "${CMAKE_BINARY_DIR}/font-link/local")
file(CREATE_LINK "${font_from_assets}" "${CMAKE_BINARY_DIR}/font-link/deb/DejaVuSans.ttf" SYMBOLIC)
file(CREATE_LINK "${GLIMMET_SYSTEM_FONT_FILE}" "${CMAKE_BINARY_DIR}/font-link/local/DejaVuSans.ttf" SYMBOLIC)
install(FILES "${CMAKE_BINARY_DIR}/font-link/deb/DejaVuSans.ttf" DESTINATION "${font_dir}" COMPONENT deb EXCLUDE_FROM_ALL)
if(GLIMMET_SYSTEM_FONT)
  install(FILES "${CMAKE_BINARY_DIR}/font-link/local/DejaVuSans.ttf" DESTINATION "${font_dir}" COMPONENT local)
else()
  install(FILES "${CMAKE_SOURCE_DIR}/assets/fonts/DejaVuSans.ttf" DESTINATION "${font_dir}" COMPONENT local)
endif()

install(FILES "${CMAKE_SOURCE_DIR}/packaging/${GLIMMET_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT data)
# The release's version, date and addresses, from CMakeLists.txt.
configure_file("${CMAKE_SOURCE_DIR}/packaging/${GLIMMET_APP_ID}.metainfo.xml.in"
  "${CMAKE_BINARY_DIR}/${GLIMMET_APP_ID}.metainfo.xml" @ONLY)
configure_file("${CMAKE_SOURCE_DIR}/packaging/glimmet.6.in" "${CMAKE_BINARY_DIR}/glimmet.6" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${GLIMMET_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT data)
foreach(size 16 24 32 48 64 128 256)
  install(FILES "${CMAKE_SOURCE_DIR}/packaging/icons/glimmet-${size}.png"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME glimmet.png COMPONENT data)
endforeach()

# The manual page, the changelog and NEWS go compressed, as Debian keeps them (gzip -n: the same bytes every build).
foreach(file "${CMAKE_BINARY_DIR}/glimmet.6" "${CMAKE_SOURCE_DIR}/packaging/changelog" "${CMAKE_SOURCE_DIR}/NEWS")
  cmake_path(GET file FILENAME name)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${name}.gz"
    COMMAND gzip -9n -c "${file}" > "${CMAKE_BINARY_DIR}/${name}.gz"
    DEPENDS "${file}")
endforeach()
add_custom_target(glimmet_docs ALL
  DEPENDS "${CMAKE_BINARY_DIR}/glimmet.6.gz" "${CMAKE_BINARY_DIR}/changelog.gz" "${CMAKE_BINARY_DIR}/NEWS.gz")
install(FILES "${CMAKE_BINARY_DIR}/glimmet.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT data)
install(FILES "${CMAKE_SOURCE_DIR}/packaging/copyright" "${CMAKE_BINARY_DIR}/changelog.gz" "${CMAKE_BINARY_DIR}/NEWS.gz"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT data)

# `cmake --build build --target uninstall` removes what the last `cmake --install` put in
# place, by its manifest, and the game's own folders that it leaves empty.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -D "MANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt"
    -P "${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake"
  COMMENT "Removing the installed files")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down meadow game: chop trees, build with blocks")
# The first line is the summary above; CPack adds it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Walk a sunny meadow among oak trees, chop them down for logs and build with
blocks wherever you like, with the keyboard and the mouse or with a controller.
The world can be kept between runs (glimmet --world), or every run can start a
new meadow.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
set(CPACK_PACKAGE_CONTACT "Glimmet maintainers <maintainers@users.noreply.c-seed-6782ea93.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};glimmet;data;/;${CMAKE_BINARY_DIR};glimmet;deb;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps (dpkg-dev) works out the runtime libraries, SDL2 and its three helpers among them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_SOURCE_DIR}/cmake/cpack_normal_modes.cmake")
include(cmake/source_package.cmake)
include(CPack)
