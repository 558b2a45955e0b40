#!/usr/bin/env bash
# Installs the game as a user would, from the .deb (deb) or by `cmake --install` (prefix),
# into a scratch root, then checks the installed files as a distribution's tools would
# (lintian for the .deb, appstreamcli, desktop-file-validate, man) and starts the installed game.
# Usage: check_install.sh deb|prefix <build dir> <source dir>
set -euo pipefail

mode="$1" build="$2" source="$3"
source "$(dirname "${BASH_SOURCE[0]}")/need_tools.sh"
tools=(desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db)
[[ "$mode" != deb ]] || tools+=(dpkg-shlibdeps:dpkg-dev lintian:lintian)
need_tools "${tools[@]}"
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
    for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 fonts-dejavu-core; do
        [[ "$depends" == *"$library"* ]] || fail "the package does not depend on $library: $depends"
    done
    # Every error and warning fails; overrides, each with its reason, would be in the package.
    lintian --fail-on error,warning "${debs[0]}" > "$scratch/lintian.log" 2>&1 \
        || { cat "$scratch/lintian.log" >&2; fail "lintian rejects the .deb"; }
    ! grep -qE '^[EW]: ' "$scratch/lintian.log" || { cat "$scratch/lintian.log" >&2; fail "lintian warns"; }
    # Folders 0755, files 0644 or 0755, links: whatever the umask was when cpack ran.
    odd_modes="$(dpkg-deb -c "${debs[0]}" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/')"
    [[ -z "$odd_modes" ]] || fail "the .deb holds entries of other modes (umask $(umask)): $odd_modes"
    dpkg-deb -x "${debs[0]}" "$scratch/root"
    root="$scratch/root" appstream_prefix=/usr prefix="$scratch/root/usr" bin="games"
    for doc in copyright changelog.gz NEWS.gz; do
        [[ -f "$prefix/share/doc/glimmet/$doc" ]] || fail "no /usr/share/doc/glimmet/$doc"
    done
    [[ ! -e "$prefix/bin" ]] || fail "the .deb holds /usr/bin; Debian keeps games in /usr/games"
    # The font is fonts-dejavu-core's, through a relative link; here that package's file stands in.
    font_link="$prefix/share/glimmet/assets/fonts/DejaVuSans.ttf"
    [[ -L "$font_link" ]] || fail "the .deb's font is not a link to fonts-dejavu-core's"
    [[ "$(readlink "$font_link")" == ../* ]] || fail "the font link is not relative: $(readlink "$font_link")"
    system_font="$(realpath -m "/usr/share/glimmet/assets/fonts/$(readlink "$font_link")")"
    [[ -f "$system_font" ]] || fail "the font link points at $system_font, which is not there"
    mkdir -p "$(dirname "$scratch/root$system_font")"
    cp "$system_font" "$scratch/root$system_font"
    ;;
prefix)
    root="$scratch/prefix" appstream_prefix=/ prefix="$scratch/prefix" bin="bin"
    cmake --install "$build" --prefix "$prefix" > "$scratch/install.log" 2>&1 \
        || { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
    [[ ! -e "$prefix/games" ]] || fail "cmake --install put the game in games/ as well"
    ;;
*) fail "unknown mode $mode" ;;
esac

[[ -x "$prefix/$bin/glimmet" ]] || fail "no executable $bin/glimmet"
[[ ! -e "$prefix/$bin/game" ]] || fail "the developer tool $bin/game is installed"
[[ ! -e "$prefix/$bin/assets" ]] || fail "assets installed beside the executable"

app_id=org.glimmet.glimmet
desktop="$prefix/share/applications/$app_id.desktop"
[[ -f "$desktop" ]] || fail "no $desktop"
desktop-file-validate "$desktop" || fail "$app_id.desktop does not validate"
grep -qx 'Exec=glimmet --world' "$desktop" || fail "$app_id.desktop does not start glimmet keeping its world"
grep -qx 'Icon=glimmet' "$desktop" || fail "$app_id.desktop names another icon"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[[ -f "$metainfo" ]] || fail "no $metainfo"
appstreamcli validate --pedantic --no-net "$metainfo" > "$scratch/validate.log" 2>&1 \
    || { cat "$scratch/validate.log" >&2; fail "appstreamcli validate --pedantic fails"; }
# AppStream before 1.0 does not know <developer>, which 1.0 asks for in place of <developer_name>.
appstream_version="$(appstreamcli --version | sed -n 's/^AppStream version: //p')"
allowed='^$'
dpkg --compare-versions "$appstream_version" lt 1.0 && allowed='^I: [^ ]+: unknown-tag developer$'
! grep -E '^[EWIP]: ' "$scratch/validate.log" | grep -vqE "$allowed" \
    || { cat "$scratch/validate.log" >&2; fail "appstreamcli $appstream_version has remarks"; }
# What a software centre lists: the catalogue composed from the installed tree.
appstreamcli compose --no-color --origin=glimmet --prefix="$appstream_prefix" --result-root="$scratch/catalogue" \
    "$root" > "$scratch/compose.log" 2>&1 || { cat "$scratch/compose.log" >&2; fail "appstreamcli compose failed"; }
catalogue="$(find "$scratch/catalogue" -name 'glimmet.xml.gz' | head -n 1)"
[[ -n "$catalogue" ]] || { cat "$scratch/compose.log" >&2; fail "appstreamcli compose made no catalogue"; }
composed="$(zcat "$catalogue")"
[[ "$composed" == *"<id>$app_id</id>"* ]] || { cat "$scratch/compose.log" >&2; fail "no component $app_id: $composed"; }
[[ "$composed" == *'<icon type="cached"'* ]] || { cat "$scratch/compose.log" >&2; fail "the component has no icons: $composed"; }
# AppStream 1.2 caches its icons as JPEG XL, older ones as PNG.
[[ -n "$(find "$scratch/catalogue" -path '*icons*' \( -name '*.png' -o -name '*.jxl' \))" ]] ||
    fail "appstreamcli compose cached no icon"

manual="$prefix/share/man/man6/glimmet.6.gz"
[[ -f "$manual" ]] || fail "no manual page in section 6"
warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)"
[[ -z "$warnings" ]] || fail "man --warnings: $warnings"

# Width and height from the PNG header, bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/glimmet.png"
    [[ -f "$icon" ]] || fail "no $icon"
    [[ "$(png_size "$icon")" == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
done

installed_assets="$prefix/share/glimmet/assets"
diff <(cd "$source/assets" && find . -type f | sort) <(cd "$installed_assets" && find . \( -type f -o -type l \) | sort) \
    || fail "the installed assets differ from assets/"

# Started from an unrelated directory, the game can only find its assets through the relative data dir.
elsewhere="$scratch/elsewhere"
mkdir -p "$elsewhere"
set +e
(cd "$elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout --preserve-status -s TERM 2 "$prefix/$bin/glimmet" > "$scratch/stdout" 2> "$scratch/stderr")
status=$?
set -e
[[ $status -eq 0 ]] || fail "the installed game ended with status $status: $(cat "$scratch/stderr")"
! grep -q '^glimmet:' "$scratch/stderr" || fail "the installed game reported: $(cat "$scratch/stderr")"
frames="$(wc -l < "$scratch/stdout")"
[[ $frames -ge 30 ]] || fail "only $frames frame counter lines in 2 s"
seq 0 $((frames - 1)) | cmp -s - "$scratch/stdout" || fail "stdout is not the frame counter from 0: $(head -5 "$scratch/stdout")"

# Without its data the game names where it looked, beside itself first, then its data folder.
mv "$installed_assets" "$scratch/assets-away"
set +e
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$prefix/$bin/glimmet" > /dev/null 2> "$scratch/stderr"
status=$?
set -e
expected="glimmet: no assets directory at $prefix/$bin/assets, nor at $installed_assets"
[[ $status -eq 1 && "$(cat "$scratch/stderr")" == "$expected" ]] \
    || fail "without its data: status $status, '$(cat "$scratch/stderr")', not '$expected'"
mv "$scratch/assets-away" "$installed_assets"

# `cmake --install`'s twin: the uninstall target takes away every file and the game's own folders.
if [[ "$mode" == prefix ]]; then
    cmake --build "$build" --target uninstall > "$scratch/uninstall.log" 2>&1 \
        || { cat "$scratch/uninstall.log" >&2; fail "the uninstall target failed"; }
    left="$(find "$prefix" -mindepth 1 \( ! -type d -o -name '*glimmet*' \) -print)"
    [[ -z "$left" ]] || fail "uninstall left: $left"
fi
echo "ok: installed by $mode, $frames frames"
