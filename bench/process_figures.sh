#!/usr/bin/env bash
# Whole-process figures of the real game in its own Xvfb display: CPU share of
# one core in normal play and in the main menu, the game's and the X server's,
# peak resident memory, and the start-up time to the first frame beside the
# bare frame's (`game`). Each is measured with the game's framebuffer default and with
# SDL_FRAMEBUFFER_ACCELERATION=0 and =1 set in the environment; then natively on
# Wayland, where SDL's Wayland driver takes the texture framebuffer.
#
#   bench/process_figures.sh [build-dir]      (default: build)
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
GLIMMET="$BUILD/glimmet"
GAME="$BUILD/game"
SECONDS_MEASURED=${SECONDS_MEASURED:-10}
# The share swings from run to run with the machine's other work: each mode is
# measured this many times and the middle run is shown, with all totals.
ROUNDS=${ROUNDS:-3}
# The system's Python, which has python3-xlib.
PYTHON=/usr/bin/python3
[[ -x $PYTHON ]] || PYTHON=python3
for tool in Xvfb xdotool "$PYTHON" /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

source "$ROOT/bench/xvfb_display.sh"
export SDL_AUDIODRIVER=dummy  # no sound card needed; the mixer still runs
unset SDL_VIDEODRIVER

wait_for_window() {  # pid
    for _ in $(seq 400); do
        xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1 && return 0
        sleep 0.025
    done
    echo "no window from pid $1" >&2
    return 1
}

stop() {  # pid: asks first, then insists
    kill -TERM "$1" 2>/dev/null || true
    for _ in $(seq 60); do kill -0 "$1" 2>/dev/null || break; sleep 0.05; done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU share over SECONDS_MEASURED seconds, in the main menu or after clicking Start
# Game: the game's, the X server's (which copies every presented pixel) and both together.
cpu_share() {  # mode: menu|play
    "$GLIMMET" >/dev/null &
    local pid=$!
    wait_for_window "$pid"
    sleep 1
    if [[ $1 == play ]]; then
        xdotool mousemove 960 325 click 1
        sleep 1
    fi
    local t0 c0 x0 t1 c1 x1
    t0=$(date +%s.%N); c0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$XVFB")
    sleep "$SECONDS_MEASURED"
    t1=$(date +%s.%N); c1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$XVFB")
    local hwm
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    stop "$pid"
    awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v hz="$(getconf CLK_TCK)" \
        -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')" -v m="$hwm" \
        'BEGIN {g = 100 * c / hz / t; s = 100 * x / hz / t
                printf "game %5.1f %% + X server %5.1f %% = %5.1f %% of a core, peak RSS %.1f MB", g, s, g + s, m / 1024}'
}

# The round with the middle total of ROUNDS rounds, then every round's total.
cpu_shares() {  # mode: menu|play
    local rounds=()
    for _ in $(seq "$ROUNDS"); do rounds+=("$(cpu_share "$1")"); done
    printf '%s\n' "${rounds[@]}" | sort -t= -k2 -g | sed -n "$(((ROUNDS + 1) / 2))p" | tr -d '\n'
    printf ' (rounds: %s %% of a core)\n' "$(printf '%s\n' "${rounds[@]}" | sed 's/.*= *\([0-9.]*\) %.*/\1/' | paste -sd/ - | sed 's#/# / #g')"
}

# /usr/bin/time -v over a whole main-menu run: (user + sys) / elapsed and the peak RSS.
time_v_menu() {
    /usr/bin/time -v -o "$WORK/time" timeout -k 3 "$SECONDS_MEASURED" "$GLIMMET" >/dev/null || true
    awk -F': ' '/User time/ {u=$2} /System time/ {s=$2} /Maximum resident/ {m=$2}
        /Elapsed/ {n=split($2, p, ":"); e=0; for (i=1; i<=n; i++) e = e*60 + p[i]}
        END {printf "%5.1f %% of a core, peak RSS %.1f MB", 100 * (u + s) / e, m / 1024}' "$WORK/time"
}

# Median milliseconds from launch to the end of the first present
# (SDL_UpdateWindowSurface), for glimmet and for the bare frame, measured the
# same way: a preloaded shim notes the moment of each process's first present.
start_up() {
    local shim="$WORK/first_present.so"
    cc -O2 -shared -fPIC -o "$shim" "$ROOT/bench/first_present.c" -ldl
    "$PYTHON" - "$GLIMMET" "$GAME" "$shim" "$WORK" <<'EOF'
import os, statistics, subprocess, sys, time

glimmet, game, shim, work = sys.argv[1:5]

def first_present(binary):
    mark = os.path.join(work, "first-present")
    if os.path.exists(mark):
        os.remove(mark)
    env = dict(os.environ, LD_PRELOAD=shim, FIRST_PRESENT_FILE=mark)
    start = time.monotonic()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + 10
    while not (os.path.exists(mark) and os.path.getsize(mark) > 0):
        if time.monotonic() > deadline:
            raise SystemExit(f"{binary} presented nothing within 10 s")
        time.sleep(0.001)
    presented = float(open(mark).read())
    proc.kill()
    proc.wait()
    return (presented - start) * 1000

runs = 9
bare = statistics.median(first_present(game) for _ in range(runs))
world = statistics.median(first_present(glimmet) for _ in range(runs))
print(f"first frame presented: game {bare:.0f} ms, glimmet {world:.0f} ms = {world / bare:.2f} x the bare frame's")
EOF
}

# Natively on Wayland: weston's X11 backend in the same Xvfb, a client full screen on
# it: the game through SDL's texture framebuffer, which SDL's Wayland driver needs, in
# normal play; or bench/wayland_present in one of its ways (a command line after the
# first word). The client's share, weston's and the X server's.
wayland_share() {  # play | present framebuffer|renderer
    command -v weston >/dev/null || { echo "no weston"; return; }
    local runtime="$WORK/runtime" socket="glimmet-figures-$$"
    mkdir -p -m 700 "$runtime"
    XDG_RUNTIME_DIR="$runtime" weston --backend=x11-backend.so --use-pixman --socket="$socket" --idle-time=0 \
        --width=1920 --height=1080 >/dev/null 2>&1 &
    local weston=$!
    for _ in $(seq 200); do [[ -S $runtime/$socket ]] && break; sleep 0.05; done
    sleep 1
    if [[ $1 == play ]]; then
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland "$GLIMMET" >/dev/null &
    else
        XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" SDL_VIDEODRIVER=wayland \
            "$BUILD/bench/wayland_present" "$2" $((SECONDS_MEASURED + 5)) >/dev/null 2>&1 &
    fi
    local pid=$!
    sleep 2
    if [[ $1 == play ]]; then
        # weston follows the X pointer by its moves: through the corner, it lands where it is sent
        xdotool mousemove 0 0 sleep 0.1 mousemove 960 325 sleep 0.1 click 1
    fi
    sleep 1
    local c0 w0 x0 t0 c1 w1 x1 t1
    t0=$(date +%s.%N); c0=$(cpu_ticks "$pid"); w0=$(cpu_ticks "$weston"); x0=$(cpu_ticks "$XVFB")
    sleep "$SECONDS_MEASURED"
    t1=$(date +%s.%N); c1=$(cpu_ticks "$pid"); w1=$(cpu_ticks "$weston"); x1=$(cpu_ticks "$XVFB")
    stop "$pid"
    stop "$weston"
    awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v x=$((x1 - x0)) -v hz="$(getconf CLK_TCK)" \
        -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')" \
        'BEGIN {g = 100 * c / hz / t; v = 100 * w / hz / t; s = 100 * x / hz / t
                printf "game %5.1f %% + weston %5.1f %% + X server %5.1f %% = %5.1f %% of a core\n", g, v, s, g + v + s}'
}

for accel in default 0 1; do
    if [[ $accel == default ]]; then unset SDL_FRAMEBUFFER_ACCELERATION; else export SDL_FRAMEBUFFER_ACCELERATION=$accel; fi
    echo "== framebuffer acceleration: $accel"
    echo "normal play:        $(cpu_shares play)"
    echo "main menu:          $(cpu_shares menu)"
    echo "main menu (time -v): $(time_v_menu)"
    echo "start-up:           $(start_up)"
done
echo "== natively on Wayland (weston in the Xvfb), texture framebuffer"
echo "normal play:        $(wayland_share play)"
# The picture shown another way, measured side by side: a sprite walking on a still frame.
if [[ -x $BUILD/bench/wayland_present ]]; then
    echo "a walking sprite, SDL's texture framebuffer (whole upload): $(wayland_share present framebuffer)"
    echo "a walking sprite, own renderer (damaged rectangles only):   $(wayland_share present renderer)"
fi
