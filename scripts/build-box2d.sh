#!/usr/bin/env bash
# Builds Box2D from Debian's source package with third_party/box2d/no-step-timers.patch (its step
# reads no clock) as static libraries where CMake finds them: third_party/box2d/build/prefix with
# its assertions, for the debug and sanitizer builds, and build/prefix-release without them, for
# the optimised builds. Quick when the patch and this script are unchanged. The source comes
# through box2d-source.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
here=third_party/box2d
out=$here/build
patch=$here/no-step-timers.patch
stamp=$(cat "$patch" "$0" | sha256sum | cut -d' ' -f1)
if [ -f "$out/prefix/stamp" ] && [ "$(cat "$out/prefix/stamp")" = "$stamp" ]; then exit 0; fi

rm -rf "$out"
src=$(scripts/box2d-source.sh "$out/fetch")
patch -s -p1 -d "$src" <"$patch"

# Position-independent for the game's PIE binary; no tests, docs or testbed.
build() {  # object folder, prefix, flags
    cmake -S "$src" -B "$out/$1" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="$3" \
      -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF \
      -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
      -DCMAKE_INSTALL_PREFIX="$PWD/$out/$2" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
    cmake --build "$out/$1" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
    cmake --install "$out/$1" >/dev/null
}
# Debian's own flags, assertions on as in Debian's build: a misuse of the world aborts in tests.
build obj prefix "$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" &
checked=$!
# The game's release flags. Assertions change no result (the step's floats are the same bits),
# but they are about an eighth of a step's instructions.
build obj-release prefix-release "-g -O3 -DNDEBUG" &
release=$!
wait "$checked" && wait "$release"
echo "$stamp" >"$out/prefix/stamp"
echo "build-box2d: $(basename "$src") without step timers in $out/prefix and $out/prefix-release"
