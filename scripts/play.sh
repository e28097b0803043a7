#!/usr/bin/env bash
# Sets up, builds the release game and plays it. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pindrift
exec build/release/pindrift "$@"
