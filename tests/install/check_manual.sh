#!/usr/bin/env bash
# The manual page renders without a warning and with no path broken at common widths,
# and names every option that --help lists.
# Usage: check_manual.sh <glimmet binary> <glimmet.6>
set -euo pipefail

binary="$1" page="$2"
source "$(dirname "${BASH_SOURCE[0]}")/need_tools.sh"
need_tools man:man-db col:bsdextrautils
fail() { echo "FAIL: $*" >&2; exit 1; }

# Tabs as spaces: newer groff lays out some columns with tabs.
render() { LC_ALL=C.UTF-8 MANWIDTH="$1" MAN_KEEP_FORMATTING= man -l "$page" 2>/dev/null | col -bx; }
rendered="$(render 200)"
# A path never breaks across lines, hyphenated or not, at a terminal's common widths:
# each one that the widest page shows is whole in every narrower one.
paths="$(grep -oE '[^ ([]*/[^ ),;]*[^ ),;.]' <<<"$rendered" | grep -v '^<' | sort -u)"
[[ $(wc -l <<<"$paths") -ge 3 ]] || fail "too few paths read from the page: $paths"
for width in 72 78 80 100 120 132 160; do
    warnings="$(LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -l "$page" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || fail "man --warnings at $width columns: $warnings"
    shown="$(render $width)"
    while read -r path; do
        grep -qF -- "$path" <<<"$shown" || fail "at $width columns the page breaks $path"
    done <<<"$paths"
done

# The options are the lines of the help's "Options:" block that start with a dash,
# each with its argument: "-h", "--help", "--world", "--world PATH", "--world=PATH".
options="$("$binary" --help | sed -n '/^Options:/,/^$/p' |
    grep -oE '^ +(-[a-z], )?--[a-z]+(( |=)[A-Z]+)?' | sed -E 's/^ +//; s/, /\n/')"
[[ $(wc -l <<<"$options") -ge 5 ]] || fail "too few options read from --help: $options"
while read -r option; do
    grep -qF -- "$option" <<<"$rendered" || fail "the manual page does not name $option"
done <<<"$options"
echo "ok: the manual page names $(tr '\n' ' ' <<<"$options")"
