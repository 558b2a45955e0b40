# Sourced by the checks: need_tools TOOL:PACKAGE ... exits 77, which ctest reports as a
# skip, naming each missing tool and the Debian package that has it. Under test.sh
# (GLIMMET_REQUIRE_TOOLS=1), which installs them all, a missing tool fails instead.
need_tools() {
    local wanted missing=()
    for wanted in "$@"; do
        command -v "${wanted%%:*}" >/dev/null || missing+=("${wanted%%:*} (Debian package ${wanted#*:})")
    done
    ((${#missing[@]} == 0)) && return 0
    local listed
    listed="$(printf '%s, ' "${missing[@]}")"
    if [[ "${GLIMMET_REQUIRE_TOOLS:-}" == 1 ]]; then
        echo "FAIL: missing ${listed%, }" >&2
        exit 1
    fi
    echo "SKIP: missing ${listed%, }"
    exit 77
}
