#!/usr/bin/env bash
# Runs a Windows program under wine in the project's own wine prefix, made once and
# reused: the toolchain's emulator for the cross-built tests, and the journeys' launcher.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
export WINEPREFIX="${WINEPREFIX:-$CACHE_DIR/windows/wine}" WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko prompts: the game needs neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
exec wine "$@"
