#!/usr/bin/env bash
# Builds Box2D from Debian's source package with third_party/box2d/no-step-timers.patch (its step
# reads no clock) as a static library in third_party/box2d/build/prefix, where CMake finds it.
# Quick when the patch and this script are unchanged. Fetching the source needs a deb-src entry
# for Debian's mirror, added here when missing (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
here=third_party/box2d
out=$here/build
patch=$here/no-step-timers.patch
stamp=$(cat "$patch" "$0" | sha256sum | cut -d' ' -f1)
if [ -f "$out/prefix/stamp" ] && [ "$(cat "$out/prefix/stamp")" = "$stamp" ]; then exit 0; fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
if ! apt-get source --print-uris -qq box2d >/dev/null 2>&1; then
  echo "build-box2d: adding Debian's source packages to apt"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${sudo[@]}" tee /etc/apt/sources.list.d/pindrift-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq
fi

rm -rf "$out"
mkdir -p "$out/fetch"
(cd "$out/fetch" && apt-get source -qq box2d >/dev/null)
src=$(find "$out/fetch" -mindepth 1 -maxdepth 1 -type d -name 'box2d-*' | head -1)
[ -n "$src" ] || { echo "build-box2d: no source unpacked" >&2; exit 1; }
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
