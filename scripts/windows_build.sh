#!/usr/bin/env bash
# Cross-builds Glimmet for 64-bit Windows: Debian's sources of SDL2 and its satellites,
# fetched through a private apt configuration and built once into $CACHE_DIR/windows/
# (again only when a version changes), then glimmet.exe and game.exe in build-windows/, and
# the zip and the installer for Windows players beside them.
# Usage: scripts/windows_build.sh [extra CMake arguments for the game]
source "$(dirname "${BASH_SOURCE[0]}")/windows_common.sh"

install_packages "$ROOT/scripts/packages-build.txt" "$ROOT/scripts/packages-windows.txt"
windows_libraries
windows_game "$@"
cmake --build "$WINDOWS_BUILD_DIR" --target windows_package
