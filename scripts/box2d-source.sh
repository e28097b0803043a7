#!/usr/bin/env bash
# Unpacks Box2D's source from Debian's source package into the folder FOLDER (made anew) and prints
# the unpacked source's path. Fetching needs a deb-src entry for Debian's mirror, added here when
# missing (as root, or through sudo). Shared by the native build (build-box2d.sh) and the browser's
# (web-box2d.sh). Usage: scripts/box2d-source.sh FOLDER
set -euo pipefail
out=${1:?usage: box2d-source.sh FOLDER}
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
if ! apt-get source --print-uris -qq box2d >/dev/null 2>&1; then
  echo "box2d-source: adding Debian's source packages to apt" >&2
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    "${sudo[@]}" tee /etc/apt/sources.list.d/pindrift-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq
fi
rm -rf "$out"
mkdir -p "$out"
# apt warns that it downloads as root when it cannot hand the folder to its own user.
(cd "$out" && apt-get source -qq box2d 2>&1 >/dev/null | grep -v "unsandboxed as root" >&2 || true)
src=$(find "$out" -mindepth 1 -maxdepth 1 -type d -name 'box2d-*' | head -1)
[ -n "$src" ] && [ -f "$src/include/box2d/box2d.h" ] || { echo "box2d-source: no source unpacked in $out" >&2; exit 1; }
echo "$src"
