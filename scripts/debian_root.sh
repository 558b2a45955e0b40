#!/usr/bin/env bash
# Usage: debian_root.sh SUITE (trixie, sid, ...)
# Makes, or reuses, a minimal Debian root of that suite under $CACHE_DIR/roots/SUITE with the
# project's own build and test package lists installed, so that the game can be built and
# tested there with that suite's compilers and SDL. Prints the root's path.
# A root is reused while its key (suite + package lists) is unchanged, else made again; a
# finished root holds .ready, so that anyone waiting for it knows it is whole.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

suite="${1:?usage: debian_root.sh SUITE}"
roots="$CACHE_DIR/roots"
target="$roots/$suite"
lists=("$ROOT/scripts/packages-build.txt" "$ROOT/scripts/packages-test.txt")

# Bump when the way a root is made changes, so that old roots are made again.
ROOT_FORMAT=1
key="$({
    echo "format $ROOT_FORMAT suite $suite"
    cat "${lists[@]}"
} | sha256sum | cut -d' ' -f1)"

mkdir -p "$roots"
# One maker per suite at a time; a second caller waits and then reuses what the first made.
exec 9>"$roots/$suite.lock"
flock 9

if [[ -f "$target/.ready" && "$(cat "$target/.key" 2>/dev/null)" == "$key" ]]; then
    echo "$target"
    exit 0
fi

# Removes a root folder, never through a mount that someone left inside it.
remove_root() {
    [[ -e "$1" ]] || return 0
    if findmnt -rn -o TARGET | grep -q "^$1/"; then
        echo "not removing $1: something is mounted inside it" >&2
        return 1
    fi
    rm -rf --one-file-system "$1"
}

packages="$(grep -hvE '^[[:space:]]*(#|$)' "${lists[@]}" | sort -u | paste -sd, -)"
uri="$(debian_archive_uri)"
building="$roots/$suite.new"
remove_root "$building"

echo "Making a $suite root in $target (from the machine's Debian archive)" >&2
started=$SECONDS
# The archive may be a snapshot whose Release files have expired: allowed for this root only,
# through its own apt configuration, never the machine's.
mmdebstrap --mode=root --variant=apt --quiet \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    --aptopt='APT::Install-Recommends "false"' \
    --include="$packages" \
    "$suite" "$building" "deb $uri $suite main" >&2

echo "$key" >"$building/.key"
remove_root "$target"
mv "$building" "$target"
touch "$target/.ready"
echo "$suite root made in $((SECONDS - started)) s" >&2
echo "$target"
