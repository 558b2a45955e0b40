#!/usr/bin/env bash
# The Windows downloads, checked as a player meets them: the zip holds the game, SDL's four
# DLLs (and no MinGW runtime DLL), the assets, the licences and the README; the installer,
# run silently (/S) under wine, installs them with a Start-menu shortcut that keeps the world
# and an Add/Remove Programs entry; the installed game plays its menu; the uninstaller, run
# silently, leaves nothing of the install. Usage: check_windows_package.sh BUILD_DIR
set -euo pipefail
build=$1
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/windows_common.sh"
export WINEPREFIX="${WINEPREFIX:-$WINDOWS_WINE_PREFIX}" WINEDEBUG=-all
wine_run() { "$ROOT/scripts/wine_run.sh" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }

zip="$(echo "$build"/glimmet-*-windows-x64.zip)"
setup="$(echo "$build"/glimmet-*-windows-x64-setup.exe)"
[[ -f "$zip" && -f "$setup" ]] || fail "no zip or installer in $build (cmake --build $build --target windows_package)"
name="$(basename "$zip" .zip)"
version="${name#glimmet-}"
version="${version%-windows-x64}"

# The zip: one folder, and in it exactly what a player needs.
listing="$(unzip -Z1 "$zip")"
for file in glimmet.exe SDL2.dll SDL2_image.dll SDL2_mixer.dll SDL2_ttf.dll LICENSE.txt README.txt \
    assets/fonts/ licences/libsdl2.txt licences/zlib.txt; do
    grep -qx "$name/$file" <<<"$listing" || fail "the zip has no $file"
done
grep -v -E "^$name/(assets/|licences/|[^/]+\.(exe|dll|txt)$|$)" <<<"$listing" && fail "the zip holds more than the game"
grep -c "^$name/assets/.*[^/]$" <<<"$listing" | grep -qx "$(find "$ROOT/assets" -type f | wc -l)" ||
    fail "the zip's assets are not the game's"
# Only SDL's DLLs and Windows' own: -static left no MinGW runtime to ship.
unpacked="$(mktemp -d)"
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
headers="$(x86_64-w64-mingw32-objdump -p "$unpacked/$name/glimmet.exe")"
imports="$(awk '/DLL Name:/ { print $3 }' <<<"$headers" | sort)"
grep -v -x -i -E 'SDL2(_image|_mixer|_ttf)?\.dll|kernel32\.dll|msvcrt\.dll|ole32\.dll|shell32\.dll' <<<"$imports" &&
    fail "glimmet.exe needs DLLs that are not shipped"
grep -q 'Subsystem.*Windows GUI' <<<"$headers" ||
    fail "glimmet.exe would open a console"
grep -q "Glimmet $version for Windows" "$unpacked/$name/README.txt" || fail "the README names another version"
# The version information Windows shows in the file's properties, from the project's version.
strings -e l "$unpacked/$name/glimmet.exe" | grep -A1 -x 'ProductVersion' | grep -qx "$version" ||
    fail "glimmet.exe carries no version information of $version"

# Unzipped in a folder whose name is beyond ASCII, the game finds its assets and plays its
# menu; a path on its command line keeps every letter, and one ending in '\' is a folder.
beyond_ascii="$unpacked/Spiele ü"
mv "$unpacked/$name" "$beyond_ascii"
GLIMMET_WINDOWS_EXE="$beyond_ascii/glimmet.exe" /usr/bin/python3 "$here/wine_e2e.py" \
    --game "$here/wine_glimmet.sh" --assets "$ROOT/assets" start || fail "the game unzipped in 'Spiele ü'"
refusal="$(env -u DISPLAY "$ROOT/scripts/wine_run.sh" "$beyond_ascii/glimmet.exe" --world 'C:\жук\' 2>&1 >/dev/null |
    grep -v '^ALSA' | tr -d '\r')" && fail "a folder was taken for a world"
[[ "$refusal" == 'glimmet: the world "C:\жук\" is a folder, not a file: give a file'"'"'s path, such as "C:\жук\world.json"' ]] ||
    fail "the refusal of a folder: $refusal"

# The installer, silently, per user.
users="$WINEPREFIX/drive_c/users/$(id -un)"
installed="$users/AppData/Local/Programs/Glimmet"
shortcut="$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Glimmet.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glimmet'
rm -rf "$installed"
wine_run "$setup" /S
wineserver --wait
for file in glimmet.exe SDL2.dll SDL2_ttf.dll assets/fonts licences/libsdl2.txt uninstall.exe; do
    [[ -e "$installed/$file" ]] || fail "the installer did not install $file"
done
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
strings -e l "$shortcut" | grep -qx -- '--world' || fail "the shortcut does not start the game with --world"
entry="$(wine_run reg query "$key" 2>/dev/null | tr -d '\r')"
grep -q "DisplayVersion.*$version" <<<"$entry" || fail "no Add/Remove Programs entry: $entry"
grep -q 'UninstallString.*uninstall.exe' <<<"$entry" || fail "the entry names no uninstaller"
[[ "$(wine_run "$installed/glimmet.exe" --version | head -n 1 | tr -d '\r')" == "glimmet $version" ]] ||
    fail "the installed game does not say its version"
# The installed game, played: its menu as on Linux.
GLIMMET_WINDOWS_EXE="$installed/glimmet.exe" /usr/bin/python3 "$here/wine_e2e.py" \
    --game "$here/wine_glimmet.sh" --assets "$ROOT/assets" start || fail "the installed game's menu"

# The uninstaller, silently: nothing of the install is left, the player's world is.
wine_run "$installed/uninstall.exe" /S
wineserver --wait
[[ ! -e "$installed" ]] || fail "the uninstaller left $(find "$installed" | head -n 5)"
[[ ! -e "$shortcut" ]] || fail "the uninstaller left the shortcut"
wine_run reg query "$key" >/dev/null 2>&1 && fail "the uninstaller left its Add/Remove Programs entry"
echo "PASS: the zip and the installer of glimmet $version"
