#!/usr/bin/env bash
# CPU used by the windowed game while nothing moves: on the still main screen, and in the
# background during play. Runs the release binary under Xvfb and prints the share of one core
# over SECONDS (default 10) after a settling second.
# Usage: bench/scripts/idle_cpu.sh [BINARY] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${1:-build/release/pindrift}
seconds=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

# CPU seconds (user + system) the process has used so far.
cpu_of() { awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }

measure() {
  local name=$1 script=$2
  printf '%s' "$script" >"$work/$name.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 720x1280x24" \
    "$binary" --data-dir "$work/$name" --script "$work/$name.txt" >/dev/null 2>&1 &
  local runner=$!
  local pid=""
  for _ in $(seq 50); do
    pid=$(pgrep -n -f -- "^[^ ]*pindrift --data-dir $work/$name" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "idle_cpu: the game did not start" >&2; exit 1; }
  sleep 1.5
  local before after
  before=$(cpu_of "$pid")
  sleep "$seconds"
  after=$(cpu_of "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$runner" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v s="$seconds" -v n="$name" \
    'BEGIN { printf "%-24s %6.2f%% of one core\n", n, 100 * (b - a) / s }'
}

end=$((seconds + 30))
measure "main-screen" "$end quit
"
measure "background-in-play" "0.3 play
1.0 background
$end quit
"
