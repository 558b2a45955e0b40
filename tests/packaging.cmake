# What a packager runs and checks: the release's one version and date, and tests whose
# tool is missing skipping with the reason rather than failing.

# The unit tests compare the texts with the release that CMakeLists.txt sets.
target_compile_definitions(glimmet_tests PRIVATE ${GLIMMET_RELEASE_DEFINITIONS})

# The changelog, NEWS, the manual page, the metainfo and --version name the same release.
add_test(NAME release.one-version
  COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/install/check_release.sh" "$<TARGET_FILE:glimmet>" "${CMAKE_SOURCE_DIR}"
    "${CMAKE_BINARY_DIR}" "${PROJECT_VERSION}" "${GLIMMET_RELEASE_DATE}")
set_tests_properties(release.one-version PROPERTIES LABELS unit TIMEOUT 30)

# The font's licence text carries the Bitstream Vera and Arev notices that the copyright file names.
add_test(NAME release.font-licence
  COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/install/check_font_licence.sh" "${CMAKE_SOURCE_DIR}")
set_tests_properties(release.font-licence PROPERTIES LABELS unit TIMEOUT 30)

# A check that lacks its tool (lintian, Xvfb, python3-xlib ...) says which and exits 77.
get_property(glimmet_checks DIRECTORY PROPERTY TESTS)
set_tests_properties(${glimmet_checks} PROPERTIES SKIP_RETURN_CODE 77)
