# The Windows programs: no console (the GUI subsystem), and the C and C++ runtimes
# linked in, so that only SDL's DLLs go beside them. The game's wmain takes a UTF-16
# command line; the bare frame takes none.
foreach(program glimmet game)
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  target_compile_definitions(${program} PRIVATE SDL_MAIN_HANDLED)
  target_link_options(${program} PRIVATE -static)
endforeach()
target_link_options(glimmet PRIVATE -municode)
target_sources(glimmet PRIVATE "${CMAKE_BINARY_DIR}/glimmet.rc")
target_sources(game PRIVATE "${CMAKE_BINARY_DIR}/glimmet.rc")

# The icon and the version information, from the project's version.
set(GLIMMET_ICON "${CMAKE_BINARY_DIR}/glimmet.ico")
configure_file("${CMAKE_SOURCE_DIR}/packaging/windows/glimmet.rc.in" "${CMAKE_BINARY_DIR}/glimmet.rc" @ONLY)
set(GLIMMET_ICON_SIZES 16 24 32 48 64 128 256)
list(TRANSFORM GLIMMET_ICON_SIZES REPLACE "(.+)" "${CMAKE_SOURCE_DIR}/packaging/icons/glimmet-\\1.png" OUTPUT_VARIABLE GLIMMET_ICON_PNGS)
add_custom_command(OUTPUT "${GLIMMET_ICON}"
  COMMAND convert ${GLIMMET_ICON_PNGS} "${GLIMMET_ICON}"
  DEPENDS ${GLIMMET_ICON_PNGS}
  COMMENT "The Windows icon from the packaged PNG icons")
add_custom_target(glimmet_windows_icon DEPENDS "${GLIMMET_ICON}")
add_dependencies(glimmet glimmet_windows_icon)
add_dependencies(game glimmet_windows_icon)
set_source_files_properties("${CMAKE_BINARY_DIR}/glimmet.rc" PROPERTIES OBJECT_DEPENDS "${GLIMMET_ICON}")

# SDL's DLLs beside a program, so that it runs from the build folder as it will from the zip.
set(GLIMMET_SDL_LIBRARIES SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
function(glimmet_sdl_dlls_beside program)
  foreach(library ${GLIMMET_SDL_LIBRARIES})
    add_custom_command(TARGET ${program} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${library}>" "$<TARGET_FILE_DIR:${program}>")
  endforeach()
endfunction()
glimmet_sdl_dlls_beside(glimmet)
include(cmake/windows_package.cmake)
