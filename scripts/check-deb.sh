#!/usr/bin/env bash
# Installs the package into a fresh Debian 12 root made with debootstrap, with apt resolving its
# dependencies, and starts the installed game headless from the PATH. Needs root and the Debian
# mirror; takes a few minutes. Usage: scripts/check-deb.sh [PACKAGE.deb] (default: scripts/package.sh's)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=${1:-$(ls build/release/package/pindrift_*.deb 2>/dev/null | head -n1)}
[ -f "$deb" ] || { echo "check-deb: no package; run scripts/package.sh first" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "check-deb: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$(mktemp -d /var/tmp/pindrift-root-XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
mount -t proc proc "$root/proc"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" >/dev/null
chroot "$root" env SDL_AUDIODRIVER=dummy HOME=/tmp/player pindrift --headless --frames 30 --lang French \
  | tee "$root/tmp/run.log"
grep -q "changelanguage French" "$root/tmp/run.log"
if grep -qE "game data:|asset not found|cannot be read" "$root/tmp/run.log"; then
  echo "check-deb: the installed game is missing data" >&2
  exit 1
fi
echo "check-deb: $(basename "$deb") installs with apt in a fresh Debian 12 root and runs from the PATH"
