# Sourced by test.sh: Glimmet for Windows, cross-built here and tested under wine in Xvfb.
# The SDL set is cross-built once into $CACHE_DIR/windows/ and reused while its versions
# hold; then glimmet.exe with its unit tests (those that need no POSIX) and the journeys
# on the real glimmet.exe, and the zip and the installer, installed and removed under wine.
source "$ROOT/scripts/windows_common.sh"
started=$SECONDS
install_packages "$ROOT/scripts/packages-windows.txt"
if windows_libraries && windows_game -DGLIMMET_TESTS=ON >/dev/null &&
    cmake --build "$WINDOWS_BUILD_DIR" --target windows_package >/dev/null; then
    # The journeys after the unit tests: wine starting many tests at once keeps a window waiting.
    run_ctest "Windows unit under wine" "$WINDOWS_BUILD_DIR" -L '^unit$'
    run_ctest "Windows journeys (wine)" "$WINDOWS_BUILD_DIR" -L '^e2e$'
    run_check "Windows zip and installer" bash "$ROOT/tests/windows/check_windows_package.sh" "$WINDOWS_BUILD_DIR"
else
    stage_failed "Windows under wine" "build FAILED  $(elapsed_since "$started")"
fi
