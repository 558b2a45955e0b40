# The Windows player's downloads, made by `cmake --build <dir> --target windows_package`:
# glimmet-VERSION-windows-x64.zip and glimmet-VERSION-windows-x64-setup.exe (NSIS).
# Both hold one folder's files: the game, SDL's four DLLs, the assets, the licences and a README.
set(GLIMMET_WINDOWS_NAME "glimmet-${PROJECT_VERSION}-windows-x64")
set(GLIMMET_WINDOWS_STAGE "${CMAKE_BINARY_DIR}/${GLIMMET_WINDOWS_NAME}")
set(GLIMMET_WINDOWS_ZIP "${CMAKE_BINARY_DIR}/${GLIMMET_WINDOWS_NAME}.zip")
set(GLIMMET_INSTALLER "${CMAKE_BINARY_DIR}/${GLIMMET_WINDOWS_NAME}-setup.exe")

configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in" "${CMAKE_BINARY_DIR}/README-windows.txt" @ONLY
  NEWLINE_STYLE CRLF)
# The uninstaller removes what the installer put there, file by file, and no more.
set(GLIMMET_WINDOWS_TOP_FILES glimmet.exe SDL2.dll SDL2_image.dll SDL2_mixer.dll SDL2_ttf.dll LICENSE.txt README.txt)
list(TRANSFORM GLIMMET_WINDOWS_TOP_FILES PREPEND "  Delete \"$INSTDIR\\" OUTPUT_VARIABLE GLIMMET_UNINSTALL_FILES)
list(TRANSFORM GLIMMET_UNINSTALL_FILES APPEND "\"")
list(JOIN GLIMMET_UNINSTALL_FILES "\n" GLIMMET_UNINSTALL_FILES)
configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/installer.nsi.in" "${CMAKE_BINARY_DIR}/installer.nsi" @ONLY)

set(GLIMMET_STAGE_COMMANDS
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${GLIMMET_WINDOWS_STAGE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${GLIMMET_WINDOWS_STAGE}/licences"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:glimmet>" "${GLIMMET_WINDOWS_STAGE}/"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${CMAKE_SOURCE_DIR}/assets" "${GLIMMET_WINDOWS_STAGE}/assets"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/LICENSE" "${GLIMMET_WINDOWS_STAGE}/LICENSE.txt"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_BINARY_DIR}/README-windows.txt" "${GLIMMET_WINDOWS_STAGE}/README.txt"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${GLIMMET_WINDOWS_PREFIX}/share/licences" "${GLIMMET_WINDOWS_STAGE}/licences")
foreach(library ${GLIMMET_SDL_LIBRARIES})
  list(APPEND GLIMMET_STAGE_COMMANDS COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:${library}>" "${GLIMMET_WINDOWS_STAGE}/")
endforeach()
find_program(GLIMMET_MAKENSIS makensis REQUIRED)
add_custom_target(windows_package
  ${GLIMMET_STAGE_COMMANDS}
  COMMAND ${CMAKE_COMMAND} -E rm -f "${GLIMMET_WINDOWS_ZIP}"
  COMMAND ${CMAKE_COMMAND} -E tar cf "${GLIMMET_WINDOWS_ZIP}" --format=zip "${GLIMMET_WINDOWS_NAME}"
  COMMAND "${GLIMMET_MAKENSIS}" -V2 "${CMAKE_BINARY_DIR}/installer.nsi"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
  DEPENDS glimmet "${GLIMMET_ICON}"
  COMMENT "The Windows zip and installer"
  VERBATIM)
