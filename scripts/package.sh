#!/usr/bin/env bash
# Builds the release game and its Debian package: build/release/package/pindrift_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
cpack --config build/release/CPackConfig.cmake -B build/release/package
ls build/release/package/*.deb
