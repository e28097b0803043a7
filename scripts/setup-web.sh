#!/usr/bin/env bash
# Installs what the browser build and its tests need on Debian 12, beside scripts/setup.sh: emcc
# (Debian's emscripten), Chromium for the end-to-end tests, npm, and Box2D's source
# (scripts/web-box2d.sh); with --tests also playwright-core from npm. Quick when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

packages=(emscripten chromium fonts-noto-core fonts-noto-cjk)
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-web: installing ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
scripts/web-box2d.sh

if [ "${1:-}" = "--tests" ] && [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
