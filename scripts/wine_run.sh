#!/usr/bin/env bash
# Runs a Windows program under wine in the project's own wine prefix, made once and
# reused: the toolchain's emulator for the cross-built tests, and the journeys' launcher.
source "$(dirname "${BASH_SOURCE[0]}")/windows_common.sh"
export WINEPREFIX="${WINEPREFIX:-$WINDOWS_WINE_PREFIX}" WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko prompts, which the game needs neither of, and no menu builder, which
# would write the installer's shortcut and wine's file types into this machine's own desktop.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"
if [[ ! -f "$WINEPREFIX/system.reg" ]]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi
exec wine "$@"
