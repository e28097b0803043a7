#!/usr/bin/env bash
# One whole game process of 10,000 headless frames: `shots` plays quick losses (a shot every
# 0.25 s, so levels start again and again and each start saves the preferences), `still` starts
# the same level and leaves it alone. With LEVEL, both start from that level stored as the last
# played (3 is a ring level, where every shot is lost); without, from a fresh data folder (level 1,
# which has no ring, and a few won levels). The data folder is made fresh on a real disk (build/,
# not /tmp, which may be tmpfs), so the saves pay for their fsyncs. Compare whole-process times:
#   time bench/scripts/quick_loss.sh shots 3; time bench/scripts/quick_loss.sh still 3
# Environment: PINDRIFT (the binary; default build/release/pindrift), BENCH_DIR (the folder).
set -euo pipefail
mode=${1:?usage: quick_loss.sh shots|still [LEVEL]}
level=${2:-}
root=$(cd "$(dirname "$0")/../.." && pwd)
binary=${PINDRIFT:-$root/build/release/pindrift}
dir=${BENCH_DIR:-$root/build/bench-quick-loss}/$mode${level:+-$level}
rm -rf "$dir"
mkdir -p "$dir/data"
if [ -n "$level" ]; then
    printf '{\n  "LEVEL": %d,\n  "LEVEL_PLAYED": %d,\n  "userlanguage": "English"\n}\n' "$level" "$level" \
        >"$dir/data/prefs.json"
fi
{
    echo "0.5 play"
    if [ "$mode" = shots ]; then
        # 10,000 frames are 166.7 s: shoot until the run ends.
        for ((i = 4; i <= 670; ++i)); do printf '%d.%02d shoot\n' $((i / 4)) $((i % 4 * 25)); done
    elif [ "$mode" != still ]; then
        echo "quick_loss.sh: unknown mode '$mode'" >&2
        exit 2
    fi
    echo "200 quit"
} >"$dir/script.txt"
exec "$binary" --headless --seed 3 --frames 10000 --data-dir "$dir/data" --script "$dir/script.txt" >"$dir/log.txt"
