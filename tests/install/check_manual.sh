#!/usr/bin/env bash
# The manual page renders without a warning and names every option that --help lists.
# Usage: check_manual.sh <glimmet binary> <glimmet.6>
set -euo pipefail

binary="$1" page="$2"
source "$(dirname "${BASH_SOURCE[0]}")/need_tools.sh"
need_tools man:man-db col:bsdextrautils
fail() { echo "FAIL: $*" >&2; exit 1; }

warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)"
[[ -z "$warnings" ]] || fail "man --warnings: $warnings"
rendered="$(LC_ALL=C.UTF-8 MANWIDTH=200 MAN_KEEP_FORMATTING= man -l "$page" 2>/dev/null | col -b)"

# The options are the lines of the help's "Options:" block that start with a dash,
# each with its argument: "-h", "--help", "--world", "--world PATH", "--world=PATH".
options="$("$binary" --help | sed -n '/^Options:/,/^$/p' |
    grep -oE '^ +(-[a-z], )?--[a-z]+(( |=)[A-Z]+)?' | sed -E 's/^ +//; s/, /\n/')"
[[ $(wc -l <<<"$options") -ge 5 ]] || fail "too few options read from --help: $options"
while read -r option; do
    grep -qF -- "$option" <<<"$rendered" || fail "the manual page does not name $option"
done <<<"$options"
echo "ok: the manual page names $(tr '\n' ' ' <<<"$options")"
