#!/usr/bin/env bash
# The release's version and date, set once in CMakeLists.txt, are the ones that --version,
# the changelog, NEWS, the manual page and the metainfo name: the first two are written by
# hand, the last two configured by the build.
# Usage: check_release.sh <glimmet binary> <source dir> <build dir> <version> <date YYYY-MM-DD>
set -euo pipefail

binary="$1" source="$2" build="$3" version="$4" date="$5"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Read whole: a pipe closed early would make the game's write fail, as it should.
version_text="$("$binary" --version)"
first="$(sed -n 1p <<<"$version_text")"
[[ "$first" == "glimmet $version" ]] || fail "--version says '$first', the release is $version"
copyright="$(sed -n 2p <<<"$version_text")"
[[ "$copyright" == "Copyright (c) ${date:0:4} "* ]] || fail "--version's copyright line is '$copyright'"

read -r name entry _ < "$source/packaging/changelog"
[[ "$name $entry" == "glimmet ($version)" ]] || fail "the changelog's newest entry is '$name $entry', the release is $version"
signed="$(sed -n '0,/^ -- /s/^ -- .*>  //p' "$source/packaging/changelog")"
[[ -n "$signed" && "$(LC_ALL=C date -u -d "$signed" +%F)" == "$date" ]] \
    || fail "the changelog's newest entry is dated '$signed', the release $date"

news="$(grep -m 1 '^glimmet ' "$source/NEWS")"
[[ "$news" == "glimmet $version ($date)" ]] || fail "NEWS begins with '$news', the release is $version ($date)"

page="$(head -n 1 "$build/glimmet.6")"
[[ "$page" == ".TH GLIMMET 6 $date \"glimmet $version\" \"Games\"" ]] || fail "the manual page's title is '$page'"

release="$(grep -m 1 -o '<release [^>]*>' "$build/org.glimmet.glimmet.metainfo.xml")"
[[ "$release" == "<release version=\"$version\" date=\"$date\">" ]] || fail "the metainfo's newest release is '$release'"
echo "ok: glimmet $version of $date everywhere"
