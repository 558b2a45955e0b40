# shellcheck shell=bash
# Sourced by test.sh. The next Debian suites players install (GLIMMET_SUITES, "trixie sid" by
# default; empty skips them): each in a minimal root cached by scripts/debian_root.sh, where
# the game is built with that suite's compilers and SDL, warnings as errors, and its unit
# tests, end-to-end journeys (under Xvfb) and install checks run. The checkout and the build
# folder are bound into the root at their own paths, so that ctest's paths mean the same
# inside and out.

# Runs a command in the current suite's root.
in_suite() {
    as_root bash "$ROOT/scripts/in_debian_root.sh" "$suite_root" --bind "$ROOT" --bind "$suite_build" "$@"
}

[[ -z "${GLIMMET_SUITES-trixie sid}" ]] || install_packages "$ROOT/scripts/packages-suites.txt"
for suite in ${GLIMMET_SUITES-trixie sid}; do
    started=$SECONDS
    if ! suite_root="$(as_root bash "$ROOT/scripts/debian_root.sh" "$suite")"; then
        stage_failed "$suite: root" "FAILED  $(elapsed_since "$started")"
        continue
    fi
    # In the checkout, not under root's home: the sway journeys run the game as nobody, who
    # must reach it and its assets.
    suite_build="$ROOT/build-$suite"
    # A build folder configured in an older root is started afresh.
    if [[ "$(cat "$suite_build/.root-key" 2>/dev/null)" != "$(cat "$suite_root/.key")" ]]; then
        rm -rf "$suite_build"
        mkdir -p "$suite_build"
        cp "$suite_root/.key" "$suite_build/.root-key"
    fi
    if in_suite cmake -S "$ROOT" -B "$suite_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLIMMET_WERROR=ON \
        -DGLIMMET_TESTS=ON -DGLIMMET_BENCHMARKS=OFF >/dev/null &&
        in_suite cmake --build "$suite_build" --parallel "$JOBS"; then
        # run_ctest's ctest is the one in scripts/in_root, which runs the root's own.
        PATH="$ROOT/scripts/in_root:$PATH" GLIMMET_SUITE_ROOT="$suite_root" GLIMMET_SUITE_BINDS="$ROOT $suite_build" \
            run_ctest "$suite: unit, e2e, install" "$suite_build" -L '^(unit|e2e|install)$'
    else
        stage_failed "$suite: build" "build FAILED  $(elapsed_since "$started")"
    fi
done
