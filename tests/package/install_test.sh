#!/usr/bin/env bash
# The installed game and its .deb: laid out the Debian way, desktop files valid, and the game
# started from a scratch root finds its data there, not in the source tree.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs an installed binary headless in French and checks that its texts and sounds were found.
run_installed() {
  local root=$1 log
  log=$("$root/usr/bin/pindrift" --headless --frames 5 --lang French --data-dir "$scratch/data-$(basename "$root")" 2>&1) ||
    fail "the game installed in $root exited with $?: $log"
  grep -q "changelanguage French" <<<"$log" || fail "no French texts from $root: $log"
  if grep -qE "game data:|asset not found|cannot be read" <<<"$log"; then fail "data missing from $root: $log"; fi
}

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
for f in usr/bin/pindrift usr/share/pindrift/text/languages.json usr/share/pindrift/sounds/music.wav \
         usr/share/applications/com.trelvik.Pindrift.desktop usr/share/metainfo/com.trelvik.Pindrift.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/pindrift.svg usr/share/icons/hicolor/48x48/apps/pindrift.png \
         usr/share/man/man6/pindrift.6.gz; do
  [ -e "$scratch/root/$f" ] || fail "not installed: /$f"
done
if grep -q "$source/assets" "$scratch/root/usr/bin/pindrift"; then fail "the binary refers to the source tree"; fi
desktop-file-validate "$scratch/root/usr/share/applications/com.trelvik.Pindrift.desktop"
appstreamcli validate --no-net --pedantic "$scratch/root/usr/share/metainfo/com.trelvik.Pindrift.metainfo.xml" >/dev/null ||
  fail "the metainfo does not validate"
run_installed "$scratch/root"

# The desktop entry's Exec line, from the PATH, opens the game's window (under Xvfb) and keeps
# playing until stopped; its data folder follows HOME. It sees no session bus or scheduler, so its
# reminders never reach the tester's desktop.
exec_line=$(sed -n 's/^Exec=//p' "$scratch/root/usr/share/applications/com.trelvik.Pindrift.desktop")
mkdir -p "$scratch/run"
set +e
env -u XDG_DATA_HOME PATH="$scratch/root/usr/bin:$PATH" HOME="$scratch/home" SDL_VIDEODRIVER=x11 \
  XDG_RUNTIME_DIR="$scratch/run" DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
  timeout 4 xvfb-run -a -s "-screen 0 720x1280x24" $exec_line >"$scratch/exec.log" 2>&1
status=$?
set -e
[ "$status" -eq 124 ] || fail "the Exec line '$exec_line' ended with $status: $(cat "$scratch/exec.log")"
grep -q "data folder: $scratch/home/.local/share/Trelvik/Pindrift" "$scratch/exec.log" ||
  fail "the windowed game did not start: $(cat "$scratch/exec.log")"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/pindrift_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsystemd0 fonts-noto-core fonts-noto-cjk; do
  grep -q "$d" <<<"$depends" || fail "the package does not depend on $d: $depends"
done
# Box2D is linked in statically when the set-up built it, so then the package must not ask for it.
if ! ldd "$scratch/root/usr/bin/pindrift" | grep -q libbox2d && grep -q libbox2d <<<"$depends"; then
  fail "the package depends on Debian's Box2D, which the binary does not link: $depends"
fi
dpkg-deb -x "$deb" "$scratch/deb"
run_installed "$scratch/deb"
echo "installed and packaged: $(basename "$deb")"
