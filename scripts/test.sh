#!/usr/bin/env bash
# Installs what the game and its tests need, builds everything and runs the whole suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "$ROOT/scripts/packages-build.txt" "$ROOT/scripts/packages-test.txt"
build -DGLIMMET_TESTS=ON -DGLIMMET_BENCHMARKS=ON
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
