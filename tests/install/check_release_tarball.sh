#!/usr/bin/env bash
# The release tarball, made by `package_source` in a source tree that holds build folders:
# the source alone under glimmet-VERSION/, which builds with only the tests turned on
# (CMake's BUILD_TESTING) and passes its unit tests from the unpacked copy.
# Usage: check_release_tarball.sh <configured build dir> <source dir> <version>
set -euo pipefail

build="$1" source="$2" version="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tarball="$build/glimmet-$version.tar.xz"
rm -f "$tarball"
cmake --build "$build" --target package_source > "$scratch/package.log" 2>&1 \
    || { cat "$scratch/package.log" >&2; fail "package_source failed"; }
[[ -f "$tarball" ]] || fail "package_source made no $tarball: $(ls "$build")"
[[ -z "$(ls "$build"/*-Source.* 2>/dev/null)" ]] || fail "package_source made more than one tarball"

tar -tJf "$tarball" > "$scratch/entries"
others="$(grep -v "^glimmet-$version/" "$scratch/entries" || true)"
[[ -z "$others" ]] || fail "entries outside glimmet-$version/: $(head -5 <<<"$others")"
# Nothing a build leaves: no CMake cache, no object, no package, no build folder.
built="$(grep -E '/(build[^/]*|_CPack_Packages|CMakeFiles)/|CMakeCache\.txt$|\.o$|\.deb$|\.tar\.xz$|/\.git(/|$)' "$scratch/entries" || true)"
[[ -z "$built" ]] || fail "the tarball holds what a build leaves: $(head -5 <<<"$built")"
# Every file that git tracks, where the tree is a git checkout.
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    missing="$(comm -23 <(git -C "$source" ls-files | sort) <(grep -v '/$' "$scratch/entries" | sed "s|^glimmet-$version/||" | sort))"
    [[ -z "$missing" ]] || fail "the tarball leaves out tracked files: $(head -5 <<<"$missing")"
fi

tar -xJf "$tarball" -C "$scratch"
unpacked="$scratch/glimmet-$version"
cmake -S "$unpacked" -B "$unpacked/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
    > "$scratch/configure.log" 2>&1 \
    || { cat "$scratch/configure.log" >&2; fail "the unpacked tarball does not configure with BUILD_TESTING"; }
cmake --build "$unpacked/build" --parallel "${JOBS:-$(nproc)}" > "$scratch/build.log" 2>&1 \
    || { tail -40 "$scratch/build.log" >&2; fail "the unpacked tarball does not build"; }
[[ ! -e "$unpacked/build/bench" ]] || fail "BUILD_TESTING turned the benchmarks on"
ctest --test-dir "$unpacked/build" -L '^unit$' --parallel "${JOBS:-$(nproc)}" > "$scratch/ctest.log" 2>&1 \
    || { tail -40 "$scratch/ctest.log" >&2; fail "the unpacked tarball's unit tests fail"; }
tail -n 3 "$scratch/ctest.log"
echo "ok: glimmet-$version.tar.xz, $(wc -l < "$scratch/entries") entries, builds and passes its unit tests"
