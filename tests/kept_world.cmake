# The kept world when the session ends from outside: signals, a lost display, a
# closed standard output, and another world's backup set aside under strace.
foreach(journey signals display-lost compositor-lost closed-output other-backup unknown-mode)
  add_test(NAME e2e.kept-world-${journey}
    COMMAND ${GLIMMET_SYSTEM_PYTHON3} "${CMAKE_CURRENT_SOURCE_DIR}/e2e/kept_world_e2e.py"
      --game "$<TARGET_FILE:glimmet>" --assets "${CMAKE_SOURCE_DIR}/assets" ${journey})
  set_tests_properties(e2e.kept-world-${journey} PROPERTIES LABELS e2e TIMEOUT 200 PROCESSORS 4)
endforeach()
