#!/usr/bin/env bash
# No absolute path of the source or the build folder is left in a binary: a build's
# folder is private to its builder, and the caption names the frame from the source tree.
# Usage: check_build_paths.sh <binary> <source dir> <build dir>
set -euo pipefail

binary="$1" source="$(realpath "$2")" build="$(realpath "$3")"
fail() { echo "FAIL: $*" >&2; exit 1; }

held="$(strings -a "$binary")"
found="$(grep -F -e "$source" -e "$build" <<<"$held" || true)"
[[ -z "$found" ]] || fail "$binary holds the build's folders: $(head -n 5 <<<"$found")"
[[ "$held" == *src/frame/game.cpp* ]] || fail "$binary does not hold the caption src/frame/game.cpp"
echo "ok: no $source nor $build in $binary"
