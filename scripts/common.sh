# Shared by play.sh and test.sh: installs what is missing and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${GLIMMET_BUILD_DIR:-$ROOT/build}"

# Installs the Debian packages listed in the given files that are not installed yet.
install_packages() {
    local wanted=() missing=() package
    for list in "$@"; do
        while read -r package; do
            [[ -z "$package" || "$package" == \#* ]] || wanted+=("$package")
        done < "$list"
    done
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    ((${#missing[@]} == 0)) && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [[ "$(id -u)" -eq 0 ]] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$BUILD_DIR" --parallel "$(nproc)"
}

# Stages that build other systems (Debian roots, Windows libraries) keep them here between
# runs: outside the checkout, so that a fresh clone (as CI makes) reuses them.
CACHE_DIR="${GLIMMET_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/glimmet}"

# Prints the URI of the Debian archive (not its security archive) that this machine's own apt
# sources name, read now so that no file of ours names a host. Fails when there is none.
debian_archive_uri() {
    local file uri
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -r "$file" ]] || continue
        # deb822: a stanza's URIs line; a URI whose suites are the security ones is skipped.
        uri="$(awk 'BEGIN { RS = ""; FS = "\n" }
            /(^|\n)Types:[^\n]*deb/ && !/(^|\n)Suites:[^\n]*-security/ {
                for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) { split($i, f, /[ \t]+/); print f[2]; exit } }' "$file")"
        [[ -n "$uri" ]] && { echo "$uri"; return 0; }
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -r "$file" ]] || continue
        uri="$(awk '$1 ~ /^deb(-src)?$/ && $0 !~ /-security/ {
            for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) { print $i; exit } }' "$file")"
        [[ -n "$uri" ]] && { echo "$uri"; return 0; }
    done
    echo "no Debian archive in this machine's apt sources" >&2
    return 1
}

# Runs a command as root (through sudo when not root), with this cache folder: for what only
# root may do, as making a Debian root and entering it.
as_root() {
    if [[ "$(id -u)" -eq 0 ]]; then
        "$@"
    else
        sudo env GLIMMET_CACHE_DIR="$CACHE_DIR" "$@"
    fi
}
