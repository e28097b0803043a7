#!/usr/bin/env bash
# Unpacks Box2D's source from Debian's source package into build/web-box2d, where the browser
# build (cmake/Web.cmake) compiles it with emcc. Apart from the native build's Box2D; quick when
# the source is there. The source comes through box2d-source.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/web-box2d
if compgen -G "$out/box2d-*/include/box2d/box2d.h" >/dev/null; then exit 0; fi

src=$(scripts/box2d-source.sh "$out")
echo "web-box2d: $src unpacked"
