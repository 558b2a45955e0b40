# Under sway, headless on wlroots' pixman renderer, natively on Wayland and through its
# XWayland: F11 round trips into the tile and back, a swaybar, and a second output that
# is focused, where full screen must go. Each checks the picture whole in the tile.
set(GLIMMET_SWAY_COMMAND ${GLIMMET_SYSTEM_PYTHON3} "${CMAKE_CURRENT_SOURCE_DIR}/e2e/sway_e2e.py"
  --game "$<TARGET_FILE:glimmet>" --assets "${CMAKE_SOURCE_DIR}/assets")
foreach(mode native xwayland)
  set(flag "")
  if(mode STREQUAL "xwayland")
    set(flag --xwayland)
  endif()
  add_test(NAME e2e.sway.${mode}.1920x1080 COMMAND ${GLIMMET_SWAY_COMMAND} ${flag} --round-trips 10)
  add_test(NAME e2e.sway.${mode}.1366x768 COMMAND ${GLIMMET_SWAY_COMMAND} ${flag} --screen 1366x768)
  add_test(NAME e2e.sway.${mode}.bar COMMAND ${GLIMMET_SWAY_COMMAND} ${flag} --bar)
  add_test(NAME e2e.sway.${mode}.two-outputs COMMAND ${GLIMMET_SWAY_COMMAND} ${flag} --second 1366x768)
  set_tests_properties(e2e.sway.${mode}.1920x1080 e2e.sway.${mode}.1366x768 e2e.sway.${mode}.bar
    e2e.sway.${mode}.two-outputs PROPERTIES LABELS e2e TIMEOUT 240 PROCESSORS 4)
endforeach()
