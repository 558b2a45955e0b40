#!/usr/bin/env bash
# The Windows game as the journeys start a game: GLIMMET_WINDOWS_EXE (glimmet.exe or game.exe) under wine, its
# standard output a pipe, as a log file or a launcher's is (a terminal would be taken
# for wine's console), and this process becoming wine, so its pid finds the window.
exec > >(cat)
exec "$(dirname "${BASH_SOURCE[0]}")/../../scripts/wine_run.sh" "${GLIMMET_WINDOWS_EXE:?the path of glimmet.exe}" "$@"
