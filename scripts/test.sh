#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything and runs the whole suite:
# the normal build (unit, soak, end-to-end, install), the packager's plain Release build with
# only the game's own libraries (its .deb through lintian, its ~/.local install, no build
# folder in its binary, the same binary from two folders), a plain Release build with GCC
# and clang (unit suite), every room linked on its own as a shared library, the unit suite
# and a shorter soak under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer,
# bounded libFuzzer runs on the input and on the world loader, and the release as a distribution takes
# it (scripts/stage_release.sh). Every build treats warnings as errors. Ends with one "N passed, N failed"
# line; exits non-zero on any failure.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "$ROOT/scripts/packages-build.txt" "$ROOT/scripts/packages-test.txt"

JOBS="$(nproc)"
ASAN_DIR="${GLIMMET_ASAN_BUILD_DIR:-$ROOT/build-asan}"
FUZZ_DIR="${GLIMMET_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}"
RELEASE_DIR="${GLIMMET_RELEASE_BUILD_DIR:-$ROOT/build-release}"
PACKAGER_DIR="${GLIMMET_PACKAGER_BUILD_DIR:-$ROOT/build-packager}"
LAYERS_DIR="${GLIMMET_LAYERS_BUILD_DIR:-$ROOT/build-layers}"
FUZZ_SECONDS="${GLIMMET_FUZZ_SECONDS:-60}"
ASAN_SOAK_FRAMES="${GLIMMET_ASAN_SOAK_FRAMES:-10000}"

# Any sanitizer report ends the process with an error, so its test fails.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
# The tools were installed above: a check that finds one missing fails here, where a
# packager's ctest would skip it.
export GLIMMET_REQUIRE_TOOLS=1
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"

passed=0
failed=0
summary=()
figures="$(mktemp)"

elapsed_since() { printf '%dm%02ds' $(((SECONDS - $1) / 60)) $(((SECONDS - $1) % 60)); }

# Runs ctest in a build dir with the given arguments and adds its counts to the totals.
run_ctest() {
    local stage=$1 dir=$2 started=$SECONDS log counts total failures
    shift 2
    log="$(mktemp)"
    ctest --test-dir "$dir" --output-on-failure --parallel "$JOBS" "$@" 2>&1 | tee "$log" || true
    # The soak's figures, which ctest shows only on failure.
    grep -h '^soak: ' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null | sed "s/^/  [$stage] /" >>"$figures" || true
    counts="$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)"
    rm -f "$log"
    if [[ -z "$counts" ]]; then
        failed=$((failed + 1))
        summary+=("$(printf '%-28s %s' "$stage" "did not run")")
        return
    fi
    failures="${counts%% *}"
    total="${counts##* }"
    passed=$((passed + total - failures))
    failed=$((failed + failures))
    summary+=("$(printf '%-28s %4d passed, %d failed  %s' "$stage" $((total - failures)) "$failures" "$(elapsed_since "$started")")")
}

stage_failed() {
    failed=$((failed + 1))
    summary+=("$(printf '%-28s %s' "$1" "$2")")
}

# Runs one check command and counts it as one test, passed or failed.
run_check() {
    local stage=$1 started=$SECONDS
    shift
    if "$@"; then
        passed=$((passed + 1))
        summary+=("$(printf '%-28s %4d passed, 0 failed  %s' "$stage" 1 "$(elapsed_since "$started")")")
    else
        stage_failed "$stage" "FAILED  $(elapsed_since "$started")"
    fi
}

# 1. The normal build: every test, the full 100,000-frame soak among them.
build -DGLIMMET_WERROR=ON -DGLIMMET_TESTS=ON -DGLIMMET_BENCHMARKS=ON
run_ctest "tests" "$BUILD_DIR"

# 2. The packager's build, as the README's Install section gives it: plain Release, which
# needs only the game's own libraries: its configure must not even look for GoogleTest or
# Google Benchmark.
started=$SECONDS
if cmake -S "$ROOT" -B "$PACKAGER_DIR" -DCMAKE_BUILD_TYPE=Release -DGLIMMET_WERROR=ON >/dev/null &&
    cmake --build "$PACKAGER_DIR" --parallel "$JOBS"; then
    run_check "packager's: no test libraries" bash "$ROOT/tests/install/check_no_test_libraries.sh" "$PACKAGER_DIR"
    run_check "packager's .deb (lintian)" bash "$ROOT/tests/install/check_install.sh" deb "$PACKAGER_DIR" "$ROOT"
    run_check "packager's ~/.local install" bash "$ROOT/tests/install/check_install.sh" prefix "$PACKAGER_DIR" "$ROOT"
    run_check "no build folder in binary" bash "$ROOT/tests/install/check_build_paths.sh" \
        "$PACKAGER_DIR/glimmet" "$ROOT" "$PACKAGER_DIR"
    JOBS="$JOBS" run_check "same binary from 2 folders" bash "$ROOT/tests/install/check_reproducible.sh" "$ROOT"
else
    stage_failed "packager's build" "build FAILED  $(elapsed_since "$started")"
fi

# 3. Plain Release (-O3) with the tests, with GCC and with clang: the unit suite.
for compiler in g++ clang++; do
    started=$SECONDS
    dir="$RELEASE_DIR-$compiler"
    if cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" -DGLIMMET_WERROR=ON \
        -DGLIMMET_TESTS=ON -DGLIMMET_BENCHMARKS=ON >/dev/null && cmake --build "$dir" --parallel "$JOBS"; then
        run_ctest "Release ($compiler) unit" "$dir" -L '^unit$'
    else
        stage_failed "Release ($compiler)" "build FAILED  $(elapsed_since "$started")"
    fi
done

# 4. The rooms' arrows: each room built as a shared library that links against only the rooms
# below it, so a call into a room above fails here.
started=$SECONDS
if cmake -S "$ROOT" -B "$LAYERS_DIR" -DCMAKE_BUILD_TYPE=Release -DGLIMMET_LAYER_CHECK=ON -DGLIMMET_WERROR=ON \
    -DGLIMMET_TESTS=OFF -DGLIMMET_BENCHMARKS=OFF >/dev/null && cmake --build "$LAYERS_DIR" --parallel "$JOBS"; then
    passed=$((passed + 1))
    summary+=("$(printf '%-28s %4d passed, 0 failed  %s' "rooms link on their own" 1 "$(elapsed_since "$started")")")
else
    stage_failed "rooms link on their own" "build FAILED  $(elapsed_since "$started")"
fi

# 5. The sanitizer build: the unit suite and a shorter soak (the long one runs above).
started=$SECONDS
if cmake -S "$ROOT" --preset asan -B "$ASAN_DIR" >/dev/null && cmake --build "$ASAN_DIR" --parallel "$JOBS"; then
    GLIMMET_SOAK_FRAMES="$ASAN_SOAK_FRAMES" run_ctest "tests under sanitizers" "$ASAN_DIR" -L '^(unit|soak)$'
else
    stage_failed "tests under sanitizers" "build FAILED  $(elapsed_since "$started")"
fi

# 6. Fuzzed input and world files for a bounded time, half each, from the committed seeds;
# new finds stay in the build dir.
started=$SECONDS
if cmake -S "$ROOT" --preset fuzz -B "$FUZZ_DIR" >/dev/null &&
    cmake --build "$FUZZ_DIR" --parallel "$JOBS" --target input_fuzzer world_fuzzer; then
    for fuzzer in input:corpus world:world_corpus; do
        name="${fuzzer%%:*}" corpus="${fuzzer#*:}" started=$SECONDS
        seconds=$((FUZZ_SECONDS / 2))
        fuzz_log="$FUZZ_DIR/$name-fuzz.log"
        mkdir -p "$FUZZ_DIR/$corpus" "$FUZZ_DIR/artifacts"
        echo "Fuzzing the $name for ${seconds} s (log: $fuzz_log)"
        if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$FUZZ_DIR/tests/fuzz/${name}_fuzzer" \
            -max_total_time="$seconds" -timeout=60 -print_final_stats=1 \
            -artifact_prefix="$FUZZ_DIR/artifacts/" "$FUZZ_DIR/$corpus" "$ROOT/tests/fuzz/$corpus" >"$fuzz_log" 2>&1; then
            runs="$(grep -oE 'number_of_executed_units: [0-9]+' "$fuzz_log" | grep -oE '[0-9]+$' || echo '?')"
            passed=$((passed + 1))
            summary+=("$(printf '%-28s %4d passed, 0 failed  %s  (%s inputs)' "fuzzing the $name ${seconds} s" 1 "$(elapsed_since "$started")" "$runs")")
        else
            tail -n 60 "$fuzz_log"
            stage_failed "fuzzing the $name ${seconds} s" "FAILED: crash input in $FUZZ_DIR/artifacts/"
        fi
    done
else
    stage_failed "fuzzing ${FUZZ_SECONDS} s" "build FAILED  $(elapsed_since "$started")"
fi

# 7. The release: hardening, the .deb under umask 077, the source tarball.
source "$ROOT/scripts/stage_release.sh"

# 8. The next Debian suites, each in its own cached root.
source "$ROOT/scripts/stage_suites.sh"

# 9. Glimmet for Windows, under wine.
source "$ROOT/scripts/stage_windows.sh"

echo
cat "$figures"
rm -f "$figures"
echo "Summary ($(elapsed_since 0) in all):"
printf '  %s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
((failed == 0))
