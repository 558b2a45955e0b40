# One static library per room, linked only to the rooms below it, so the build
# itself keeps the arrows pointing down.
#
# GLIMMET_LAYER_CHECK builds every room as a shared library that must resolve all
# its symbols (-Wl,--no-undefined): a room that calls into one above it, or into
# one it does not name, then fails to link.
option(GLIMMET_LAYER_CHECK "Build each room as a shared library that must link on its own" OFF)

# glimmet_room(NAME SOURCES file... USES target...)
function(glimmet_room name)
  cmake_parse_arguments(ROOM "" "" "SOURCES;USES" ${ARGN})
  if(GLIMMET_LAYER_CHECK)
    add_library(glimmet_${name} SHARED ${ROOM_SOURCES})
    target_link_options(glimmet_${name} PRIVATE -Wl,--no-undefined)
  else()
    add_library(glimmet_${name} STATIC ${ROOM_SOURCES})
  endif()
  target_include_directories(glimmet_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(glimmet_${name} PUBLIC ${ROOM_USES} PRIVATE glimmet_warnings)
endfunction()
