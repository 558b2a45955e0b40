#!/usr/bin/env bash
# The binary is hardened as distributions ship theirs: hardening-check finds PIE, the stack
# protector, fortified calls, read-only relocations and immediate binding. Control-flow
# protection is asked for too where the C library's start-up file carries the marking
# (not on Debian 12, whose crt files do not, so that no program linked there has it).
# With a compile_commands.json, each compile line must also hold each of the given flags:
# a packager's CPPFLAGS that reached every file.
# Usage: check_hardening.sh <binary> [<compile_commands.json> <flags>]
set -euo pipefail

binary="$1" commands="${2:-}" flags="${3:-}"
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/need_tools.sh"
need_tools hardening-check:devscripts readelf:binutils

options=()
start_file="$(${CXX:-c++} -print-file-name=Scrt1.o)"
readelf -n "$start_file" 2>/dev/null | grep -q 'IBT' || options+=(--nocfprotection)
hardening-check "${options[@]}" "$binary" || fail "hardening-check ${options[*]} rejects $binary"

if [[ -n "$commands" ]]; then
    total="$(grep -c '"command":' "$commands")"
    for flag in $flags; do
        with_flag="$(grep '"command":' "$commands" | grep -c -- " $flag " || true)"
        [[ $total -gt 0 && $with_flag -eq $total ]] || fail "$flag on $with_flag of $total compile lines"
    done
    echo "ok: $flags on all $total compile lines"
fi
