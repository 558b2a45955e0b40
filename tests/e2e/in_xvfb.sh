#!/usr/bin/env bash
# Runs a command in an Xvfb display of its own: in_xvfb.sh WxH COMMAND...
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../install/need_tools.sh"
need_tools Xvfb:xvfb
size=$1
shift
work="$(mktemp -d)"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")" "$@"
