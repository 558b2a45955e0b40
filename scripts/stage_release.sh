# Sourced by test.sh after the packager's build: the release as a distribution takes it.
# The packager's plain build hardened by default; a build with dpkg-buildflags exported, whose
# CPPFLAGS reach every compile line; the .deb made under umask 077, lintian clean with
# 0755 folders and 0644/0755 files; and the release tarball, made in this tree with its
# build folders, built with only the tests on and its unit tests passed from the unpacked copy.
DPKG_FLAGS_DIR="${GLIMMET_DPKG_FLAGS_BUILD_DIR:-$ROOT/build-dpkg-flags}"

if [[ -x "$PACKAGER_DIR/glimmet" ]]; then
    release_version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$PACKAGER_DIR/CMakeCache.txt")"
    run_check "hardened by default" bash "$ROOT/tests/install/check_hardening.sh" "$PACKAGER_DIR/glimmet"
    run_check ".deb under umask 077" bash -c 'umask 077 && exec bash "$@"' umask077 \
        "$ROOT/tests/install/check_install.sh" deb "$PACKAGER_DIR" "$ROOT"
    JOBS="$JOBS" run_check "release tarball builds, tests" bash "$ROOT/tests/install/check_release_tarball.sh" \
        "$PACKAGER_DIR" "$ROOT" "$release_version"
else
    stage_failed "release checks" "no packager's build to check"
fi

# As debhelper builds: build type None, the flags from the environment, read on a fresh configure.
started=$SECONDS
rm -rf "$DPKG_FLAGS_DIR"
if (eval "$(dpkg-buildflags --export=sh)" &&
    cmake -S "$ROOT" -B "$DPKG_FLAGS_DIR" -DCMAKE_BUILD_TYPE=None -DGLIMMET_WERROR=ON >/dev/null &&
    cmake --build "$DPKG_FLAGS_DIR" --parallel "$JOBS"); then
    run_check "dpkg-buildflags honoured" bash "$ROOT/tests/install/check_hardening.sh" "$DPKG_FLAGS_DIR/glimmet" \
        "$DPKG_FLAGS_DIR/compile_commands.json" "$(dpkg-buildflags --get CPPFLAGS)"
else
    stage_failed "dpkg-buildflags build" "build FAILED  $(elapsed_since "$started")"
fi
