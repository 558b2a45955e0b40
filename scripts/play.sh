#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_packages "$ROOT/scripts/packages-build.txt"
build -DGLIMMET_TESTS=OFF -DGLIMMET_BENCHMARKS=OFF
exec "$BUILD_DIR/glimmet"
