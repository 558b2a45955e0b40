#!/usr/bin/env bash
# The DejaVu licence text that ships beside the font carries both notices the font is under,
# Bitstream Vera's and Arev's: each copyright line, and each permission text word for word as
# the package's copyright file gives it (there indented, a lone "." for a blank line).
# Usage: check_font_licence.sh <source dir>
set -euo pipefail

source="$1"
licence_file="$source/assets/fonts/LICENSE-DejaVu.txt"
fail() { echo "FAIL: $*" >&2; exit 1; }

[[ -f "$licence_file" ]] || fail "no $licence_file"
# Line ends compared without their trailing blanks: the copyright file's format drops them.
licence="$(sed 's/[[:space:]]*$//' "$licence_file")"

# One "License: NAME" paragraph of the copyright file, as plain text.
permission_text() {
    awk -v name="License: $1" '$0 == name { inside = 1; next } inside && /^$/ { exit } inside { print }' \
        "$source/packaging/copyright" | sed 's/^ //; s/^\.$//; s/[[:space:]]*$//'
}

check_notice() {
    local name=$1 heading=$2 copyright=$3 text
    [[ "$licence" == *"$heading"$'\n'*"$copyright"* ]] || fail "$licence_file has no $name notice ('$heading', '$copyright')"
    text="$(permission_text "$name")"
    [[ -n "$text" ]] || fail "packaging/copyright has no License: $name paragraph"
    [[ "$licence" == *"$heading"$'\n'*"$text"* ]] ||
        fail "$licence_file does not carry the $name permission text that packaging/copyright gives"
}

check_notice bitstream-vera "Bitstream Vera Fonts Copyright" "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved."
check_notice Arev "Arev Fonts Copyright" "Copyright (c) 2006 by Tavmjong Bah. All Rights Reserved."
echo "ok: $licence_file carries the Bitstream Vera and Arev notices"
