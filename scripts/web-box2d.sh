#!/usr/bin/env bash
# Unpacks Box2D's source from Debian's source package into build/web-box2d, where the browser
# build (cmake/Web.cmake) compiles it with emcc. Apart from the native build's Box2D; quick when
# the source is there. Fetching needs a deb-src entry for Debian's mirror, added when missing
# (as root, or through sudo).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/web-box2d
if compgen -G "$out/box2d-*/include/box2d/box2d.h" >/dev/null; then exit 0; fi

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
if ! apt-get source --print-uris -qq box2d >/dev/null 2>&1; then
  echo "web-box2d: adding Debian's source packages to apt"
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${sudo[@]}" tee /etc/apt/sources.list.d/pindrift-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq
fi
rm -rf "$out"
mkdir -p "$out"
# apt warns that it downloads as root when it cannot hand the folder to its own user.
(cd "$out" && apt-get source -qq box2d 2>&1 >/dev/null | grep -v "unsandboxed as root" >&2 || true)
header=$(compgen -G "$out/box2d-*/include/box2d/box2d.h" | head -1) || true
[ -n "$header" ] || { echo "web-box2d: no source unpacked" >&2; exit 1; }
echo "web-box2d: ${header%/include/box2d/box2d.h} unpacked"
