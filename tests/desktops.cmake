# Desktops that decide the window's size themselves (tests/e2e/desktops_e2e.py): the
# whole frame letterboxed into whatever the window got, clicks mapped, F11 round trips.
set(GLIMMET_DESKTOPS_E2E ${GLIMMET_SYSTEM_PYTHON3} "${CMAKE_CURRENT_SOURCE_DIR}/e2e/desktops_e2e.py"
  --game "$<TARGET_FILE:glimmet>" --assets "${CMAKE_SOURCE_DIR}/assets")
foreach(journey i3:1366x768 i3:1920x1080 matchbox:1920x1080 matchbox:1366x768 maximised:2560x1440 maximised:1366x768
        herbstluftwm:1920x1080 herbstluftwm:1366x768 awesome:1920x1080 awesome:1366x768)
  string(REPLACE ":" ";" parts ${journey})
  list(GET parts 0 desktop)
  list(GET parts 1 screen)
  add_test(NAME e2e.desktops.${desktop}.${screen} COMMAND ${GLIMMET_DESKTOPS_E2E} --screen ${screen} ${desktop})
  set_tests_properties(e2e.desktops.${desktop}.${screen} PROPERTIES LABELS e2e TIMEOUT 150 PROCESSORS 4)
endforeach()
# Openbox started at the same moment as the game, twenty times: the window maps and SIGTERM ends the game.
add_test(NAME e2e.desktops.start-race COMMAND ${GLIMMET_DESKTOPS_E2E} --screen 1366x768 race)
set_tests_properties(e2e.desktops.start-race PROPERTIES LABELS e2e TIMEOUT 200 PROCESSORS 2)
# A window manager that takes the screen and never answers: the window cannot map, and SIGTERM still ends the game.
add_test(NAME e2e.desktops.deaf-wm COMMAND ${GLIMMET_DESKTOPS_E2E} --screen 1366x768 deaf-wm)
set_tests_properties(e2e.desktops.deaf-wm PROPERTIES LABELS e2e TIMEOUT 60 PROCESSORS 2)
