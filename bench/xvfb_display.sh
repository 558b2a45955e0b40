# Sourced by the process benchmarks: a 1920 x 1080 Xvfb display of their own, its number
# in DISPLAY, the server's pid in XVFB, and the server and WORK removed on exit.
WORK="$(mktemp -d)"
exec 3>"$WORK/display"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
trap 'kill "$XVFB" 2>/dev/null; rm -rf "$WORK"' EXIT
for _ in $(seq 100); do [[ -s "$WORK/display" ]] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$WORK/display")"
