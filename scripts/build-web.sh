#!/usr/bin/env bash
# Sets up and builds the browser version: a static folder, build/web/site, that any web server
# can serve (python3 -m http.server -d build/web/site, then http://localhost:8000/). Quick when
# nothing changed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh "$@"
# Debian's emcc runs its JavaScript tools with node, which finds Debian's modules only here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"
echo "build-web: the site is in build/web/site"
