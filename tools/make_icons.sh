#!/usr/bin/env bash
# Renders the PNG sizes of the icon from packaging/icons/pindrift.svg (needs librsvg2-bin).
# The PNGs are kept in the repository, so building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 32 48 64 128 192 256 512; do
  rsvg-convert -w "$size" -h "$size" pindrift.svg -o "pindrift-$size.png"
done
