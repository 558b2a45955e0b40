#!/usr/bin/env bash
# Builds the game twice, from two copies of the source in two differently named folders,
# with Debian's build flags and one SOURCE_DATE_EPOCH, and compares the binaries byte for byte.
# Usage: check_reproducible.sh <source dir> [cmake options...]
set -euo pipefail

source="$1"
shift
scratch="$(mktemp -d)"
trap '[[ -n "${KEEP:-}" ]] || rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

export SOURCE_DATE_EPOCH=1766145600
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
for where in first/glimmet second/elsewhere/glimmet-1.0.0; do
    mkdir -p "$scratch/$where"
    tar -C "$source" --exclude='./build*' --exclude=./.git -cf - . | tar -C "$scratch/$where" -xf -
    cmake -S "$scratch/$where" -B "$scratch/$where/obj-$(basename "$where")" -DCMAKE_BUILD_TYPE=Release "$@" \
        > "$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log" >&2; fail "configure in $where"; }
    cmake --build "$scratch/$where/obj-$(basename "$where")" --parallel "${JOBS:-$(nproc)}" --target glimmet \
        > "$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; fail "build in $where"; }
done
first="$scratch/first/glimmet/obj-glimmet/glimmet"
second="$scratch/second/elsewhere/glimmet-1.0.0/obj-glimmet-1.0.0/glimmet"
cmp "$first" "$second" || fail "the two builds differ"
echo "ok: two builds from two folders, $(stat -c %s "$first") identical bytes"
