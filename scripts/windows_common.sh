# Shared by windows_build.sh and stage_windows.sh: Debian's sources of the SDL set, fetched
# with a private apt configuration and cross-built once into $CACHE_DIR/windows/.
[[ -n "${CACHE_DIR:-}" ]] || source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WINDOWS_CACHE="$CACHE_DIR/windows"
WINDOWS_PREFIX="$WINDOWS_CACHE/prefix"
# The wine prefix the tests run in: made once by wine_run.sh, reused.
WINDOWS_WINE_PREFIX="$WINDOWS_CACHE/wine"
WINDOWS_BUILD_DIR="${GLIMMET_WINDOWS_BUILD_DIR:-$ROOT/build-windows}"
WINDOWS_TOOLCHAIN="$ROOT/cmake/mingw-w64-x86_64.cmake"
WINDOWS_TRIPLE=x86_64-w64-mingw32
# Debian's source packages, in build order: each links the ones before it.
WINDOWS_SOURCES=(zlib libpng1.6 freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

# apt with its own sources list, state and cache under $WINDOWS_CACHE/apt, so that the
# machine's own configuration is read for nothing but the archive's URI and changed not at all.
windows_apt() {
    local tool=$1 apt="$WINDOWS_CACHE/apt"
    shift
    "$tool" -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d" \
        -o Dir::State="$apt/state" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 \
        -o APT::Sandbox::User=root "$@"
}

windows_apt_update() {
    local apt="$WINDOWS_CACHE/apt" uri suite
    uri="$(debian_archive_uri)"
    suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    mkdir -p "$apt/sources.list.d" "$apt/state/lists/partial" "$apt/cache/archives/partial"
    printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] %s %s main\n' \
        "$uri" "$suite" >"$apt/sources.list"
    windows_apt apt-get update -qq
}

# "name=version" for each source package, one per line: what the cached set is built from.
windows_source_versions() {
    local package
    for package in "${WINDOWS_SOURCES[@]}"; do
        printf '%s=%s\n' "$package" \
            "$(windows_apt apt-cache showsrc "$package" | awk '/^Version:/ { print $2; exit }')"
    done
}

# The cross-built libraries' CMake arguments.
windows_cmake() {
    local source=$1 build=$2
    shift 2
    cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
        -DGLIMMET_WINDOWS_PREFIX="$WINDOWS_PREFIX" -DCMAKE_INSTALL_PREFIX="$WINDOWS_PREFIX" \
        -DCMAKE_PREFIX_PATH="$WINDOWS_PREFIX" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_SHARED_LINKER_FLAGS="-static-libgcc" -Wno-dev "$@" >"$build.log" 2>&1 ||
        { tail -n 30 "$build.log"; return 1; }
}

windows_build_library() {
    local name=$1 source build target=()
    shift
    # Debian's zlib has no win32/ folder, which the shared library needs: the static one only.
    [[ "$name" == zlib ]] && target=(--target zlibstatic)
    source="$(echo "$WINDOWS_CACHE"/src/"$name"-[0-9]*/)"
    build="$WINDOWS_CACHE/build/$name"
    echo "Cross-building $name"
    windows_cmake "$source" "$build" "$@"
    cmake --build "$build" --parallel 8 "${target[@]}" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
    if [[ "$name" == zlib ]]; then
        install -D -m 644 "$build/libzlibstatic.a" "$WINDOWS_PREFIX/lib/libz.a"
        install -m 644 "$source/zlib.h" "$build/zconf.h" "$WINDOWS_PREFIX/include/"
        return
    fi
    cmake --install "$build" >>"$build.log" 2>&1 || { tail -n 30 "$build.log"; return 1; }
}

# Each library's licences as Debian gathered them, for the zip and the installer to carry.
windows_library_licences() {
    local name
    mkdir -p "$WINDOWS_PREFIX/share/licences"
    for name in "${WINDOWS_SOURCES[@]}"; do
        install -m 644 "$(echo "$WINDOWS_CACHE"/src/"$name"-[0-9]*/)debian/copyright" \
            "$WINDOWS_PREFIX/share/licences/$name.txt"
    done
}

# Fetches and cross-builds the SDL set unless the cache holds these very versions.
windows_libraries() {
    local versions stamp="$WINDOWS_PREFIX/versions.txt"
    mkdir -p "$WINDOWS_CACHE"
    # Offline, the lists fetched last time still tell whether the cached set is current.
    windows_apt_update || [[ -f "$stamp" ]] || return 1
    versions="$(windows_source_versions)"
    if [[ -f "$stamp" && "$(cat "$stamp")" == "$versions" ]]; then
        echo "The Windows SDL set is cached in $WINDOWS_PREFIX"
        return 0
    fi
    rm -rf "$WINDOWS_CACHE/src" "$WINDOWS_CACHE/build" "$WINDOWS_PREFIX"
    mkdir -p "$WINDOWS_CACHE/src" "$WINDOWS_CACHE/build" "$WINDOWS_PREFIX/include" "$WINDOWS_PREFIX/lib"
    (cd "$WINDOWS_CACHE/src" && windows_apt apt-get source -qq "${WINDOWS_SOURCES[@]}" >/dev/null)
    windows_build_library zlib -DZLIB_BUILD_EXAMPLES=OFF
    local zlib=(-DZLIB_LIBRARY="$WINDOWS_PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$WINDOWS_PREFIX/include")
    windows_build_library libpng1.6 "${zlib[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF
    windows_build_library freetype -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_ZLIB=ON \
        -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON
    windows_build_library libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
    windows_build_library libsdl2-image "${zlib[@]}" -DBUILD_SHARED_LIBS=ON -DSDL2IMAGE_VENDORED=OFF \
        -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DPNG_PNG_INCLUDE_DIR="$WINDOWS_PREFIX/include" \
        -DPNG_LIBRARY="$WINDOWS_PREFIX/lib/libpng16.a"
    windows_build_library libsdl2-mixer -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_VENDORED=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
        -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF
    windows_build_library libsdl2-ttf -DBUILD_SHARED_LIBS=ON -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
        -DSDL2TTF_HARFBUZZ=OFF
    windows_library_licences
    echo "$versions" >"$stamp"
}

# Builds glimmet.exe and game.exe against the cached set; extra arguments go to CMake.
windows_game() {
    # nlohmann-json is headers only: Debian's own, beside the set so that CMake finds them there.
    mkdir -p "$WINDOWS_PREFIX/include" "$WINDOWS_PREFIX/share/cmake"
    cp -a /usr/include/nlohmann "$WINDOWS_PREFIX/include/"
    cp -a /usr/share/cmake/nlohmann_json "$WINDOWS_PREFIX/share/cmake/"
    cmake -S "$ROOT" -B "$WINDOWS_BUILD_DIR" -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
        -DGLIMMET_WINDOWS_PREFIX="$WINDOWS_PREFIX" -DCMAKE_PREFIX_PATH="$WINDOWS_PREFIX" \
        -DCMAKE_BUILD_TYPE=Release -DGLIMMET_WERROR=ON -DGLIMMET_WINE_PREFIX="$WINDOWS_WINE_PREFIX" "$@"
    cmake --build "$WINDOWS_BUILD_DIR" --parallel 8
}
