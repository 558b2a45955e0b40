#!/usr/bin/env bash
# Checks that a configured build never looked for GoogleTest or Google Benchmark: a search,
# found or not, leaves its entries in CMakeCache.txt (GTest_DIR, GTEST_*, benchmark_DIR).
# Usage: check_no_test_libraries.sh <build dir>
set -euo pipefail

cache="$1/CMakeCache.txt"
[[ -f "$cache" ]] || { echo "FAIL: no $cache" >&2; exit 1; }
if searched="$(grep -iE '^(gtest|gmock|benchmark)[A-Za-z_]*:' "$cache")"; then
    echo "FAIL: the build looked for a test library:" >&2
    echo "$searched" >&2
    exit 1
fi
echo "ok: the build looked for neither GoogleTest nor Google Benchmark"
