#!/usr/bin/env bash
# Installs the game as a user would, from the .deb (deb) or by `cmake --install` (prefix),
# into a scratch root, then checks the installed files and starts the installed game.
# Usage: check_install.sh deb|prefix <build dir> <source dir>
set -euo pipefail

mode="$1" build="$2" source="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

case "$mode" in
deb)
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" > "$scratch/cpack.log" 2>&1 \
        || { cat "$scratch/cpack.log" >&2; fail "cpack could not build the .deb"; }
    debs=("$scratch"/package/*.deb)
    [[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || fail "expected one .deb, found: ${debs[*]}"
    depends="$(dpkg-deb -f "${debs[0]}" Depends)"
    for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
        [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
    done
    dpkg-deb -x "${debs[0]}" "$scratch/root"
    prefix="$scratch/root/usr"
    ;;
prefix)
    prefix="$scratch/prefix"
    cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1 \
        || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
    ;;
*) fail "unknown mode $mode" ;;
esac

[[ -x "$prefix/bin/glimmet" ]] || fail "no executable bin/glimmet"
[[ ! -e "$prefix/bin/game" ]] || fail "the developer tool bin/game is installed"
[[ ! -e "$prefix/bin/assets" ]] || fail "assets installed beside the executable"

desktop="$prefix/share/applications/glimmet.desktop"
[[ -f "$desktop" ]] || fail "no $desktop"
desktop-file-validate "$desktop" || fail "glimmet.desktop does not validate"
grep -qx 'Exec=glimmet --world' "$desktop" || fail "glimmet.desktop does not start glimmet keeping its world"
grep -qx 'Icon=glimmet' "$desktop" || fail "glimmet.desktop names another icon"

# Width and height from the PNG header, bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 64 128; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/glimmet.png"
    [[ -f "$icon" ]] || fail "no $icon"
    [[ "$(png_size "$icon")" == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done

installed_assets="$prefix/share/glimmet/assets"
diff <(cd "$source/assets" && find . -type f | sort) <(cd "$installed_assets" && find . -type f | sort) \
    || fail "the installed assets differ from assets/"

# Started from an unrelated directory, the game can only find its assets through the relative data dir.
elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere"
set +e
(cd "$elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout --preserve-status -s TERM 2 "$prefix/bin/glimmet" > "$scratch/stdout" 2> "$scratch/stderr")
status=$?
set -e
[[ $status -eq 0 ]] || fail "the installed game ended with status $status: $(cat "$scratch/stderr")"
! grep -q '^glimmet:' "$scratch/stderr" || fail "the installed game reported: $(cat "$scratch/stderr")"
frames="$(wc -l < "$scratch/stdout")"
[[ $frames -ge 30 ]] || fail "only $frames frame counter lines in 2 s"
seq 0 $((frames - 1)) | cmp -s - "$scratch/stdout" || fail "stdout is not the frame counter from 0: $(head -5 "$scratch/stdout")"
echo "ok: installed by $mode, $frames frames"
