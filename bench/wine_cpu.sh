#!/usr/bin/env bash
# The game's CPU in normal play, the Linux build beside the Windows build under wine, in one
# run on one Xvfb display: the share of one core over SECONDS_MEASURED seconds after Start
# Game, the game's own process and, for wine, its wine server's, with the X server's beside.
#
#   bench/wine_cpu.sh [linux-build-dir] [windows-build-dir]   (default: build, build-windows)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LINUX="$(cd "${1:-$ROOT/build}" && pwd)/glimmet"
WINDOWS="$(cd "${2:-$ROOT/build-windows}" && pwd)/glimmet.exe"
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
ROUNDS=${ROUNDS:-3}
source "$ROOT/scripts/windows_common.sh"
export WINEPREFIX="$WINDOWS_WINE_PREFIX" WINEDEBUG=-all

source "$ROOT/bench/xvfb_display.sh"
export SDL_AUDIODRIVER=dummy

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# The wine server of this prefix, started by the game's wine if none ran.
wine_server() { pgrep -n -x wineserver || echo "$XVFB"; }

share() {  # linux|windows
    local pid server
    if [[ $1 == linux ]]; then "$LINUX" >/dev/null 2>&1 & else "$ROOT/scripts/wine_run.sh" "$WINDOWS" >/dev/null 2>&1 & fi
    pid=$!
    for _ in $(seq 400); do xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break; sleep 0.05; done
    sleep 2
    xdotool mousemove 960 325 click 1
    sleep 1
    server=$([[ $1 == windows ]] && wine_server || echo 0)
    local t0 c0 s0 x0 t1 c1 s1 x1
    t0=$(date +%s.%N); c0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server"); x0=$(cpu_ticks "$XVFB")
    sleep "$SECONDS_MEASURED"
    t1=$(date +%s.%N); c1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server"); x1=$(cpu_ticks "$XVFB")
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v hz="$(getconf CLK_TCK)" \
        -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')" \
        'BEGIN {printf "game %5.1f %% + wine server %4.1f %% + X server %5.1f %% of a core\n",
                100 * c / hz / t, 100 * s / hz / t, 100 * x / hz / t}'
}

for round in $(seq "$ROUNDS"); do
    echo "round $round  Linux:   $(share linux)"
    echo "round $round  Windows: $(share windows)"
done
