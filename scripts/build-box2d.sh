#!/usr/bin/env bash
# Builds Box2D from Debian's source package with third_party/box2d/no-step-timers.patch (its step
# reads no clock) as a static library in third_party/box2d/build/prefix, where CMake finds it.
# Quick when the patch and this script are unchanged. The source comes through box2d-source.sh.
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

# Debian's own flags (assertions stay on, as in Debian's build), position-independent for the
# game's PIE binary; no tests, docs or testbed.
cmake -S "$src" -B "$out/obj" -G Ninja -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_POSITION_INDEPENDENT_CODE=ON -DBUILD_SHARED_LIBS=OFF \
  -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
  -DCMAKE_INSTALL_PREFIX="$PWD/$out/prefix" -DCMAKE_INSTALL_LIBDIR=lib >/dev/null
cmake --build "$out/obj" -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" >/dev/null
cmake --install "$out/obj" >/dev/null
echo "$stamp" >"$out/prefix/stamp"
echo "build-box2d: $(basename "$src") without step timers in $out/prefix"
