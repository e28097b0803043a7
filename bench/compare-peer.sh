#!/usr/bin/env bash
# Pindrift and the Godot 3 peer (../shared/peers/godot3, or PEER=DIR) side by side: each figure is
# measured in pairs, the two programs one right after the other, so a drift of the machine's speed
# reaches both; times are whole processes (start to exit), and a time's ratio is the median of the
# pairs' ratios. Prints a Markdown table. Needs the release build (cmake --preset release &&
# cmake --build --preset release) and godot3-server godot3 xvfb xauth time (Debian packages).
#
#   bench/compare-peer.sh              # PAIRS=9 pairs headless, WINDOWED_PAIRS=5 under Xvfb
#
# What each side does: Pindrift plays its shipped game with its defaults (saves, analytics log,
# sound device or silence, texts, camera moves); the peer plays the same board blind with a shot
# every 0.25 s and saves, logs and sounds nothing. Pindrift's shots come from a script (--script),
# the peer shoots by itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${PINDRIFT:-$root/build/release/pindrift}
bench=${PINDRIFT_BENCH:-$root/build/release/bench/pindrift_bench}
peer=${PEER:-$root/../shared/peers/godot3}
pairs=${PAIRS:-9}
windowedPairs=${WINDOWED_PAIRS:-5}
frames=10000
work=$root/build/compare-peer   # on the build folder's disk, a real one
ram=${RAM_DIR:-/dev/shm}/pindrift-compare-peer

# ---- One run: "wall_us rss_kb" of a whole process, its output thrown away ---------------------
# Timed as it is, with nothing started in between; with RSS=1 it runs under /usr/bin/time for its
# peak memory instead (that run's wall time then counts /usr/bin/time's own start too, and no figure
# takes it).

run() {
    local t0 t1 rss=0
    if [ "${RSS:-0}" = 1 ]; then
        /usr/bin/time -f %M -o "$work/rss" "$@" >"${OUT:-/dev/null}" 2>"$work/err" ||
            { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
        rss=$(tail -1 "$work/rss")
        echo "0 $rss"
        return
    fi
    t0=${EPOCHREALTIME/./}
    "$@" >"${OUT:-/dev/null}" 2>"$work/err" || { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    t1=${EPOCHREALTIME/./}
    echo "$((t1 - t0)) $rss"
}

# The peer prints its counts when it is done: a run that did not play all its frames, or played
# 10,000 without a hit and a loss, stops the comparison.
peer_run() {
    local n=${*: -1} out
    n=${n#--frames=}
    out=$(OUT="$work/peer.txt" run "$@")
    if ! grep -q "^done frames=$n " "$work/peer.txt" ||
        { [ "$n" -ge 1000 ] && grep -qE " (hits|losses)=0 " "$work/peer.txt"; }; then
        echo "the peer did not play: $*" >&2
        cat "$work/peer.txt" "$work/err" >&2
        exit 1
    fi
    echo "$out"
}

median() { sort -n | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else printf "%.6g\n", (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }

# ---- The runs of each side ---------------------------------------------------------------------

shots_script() {
    {
        echo "0.5 play"
        # 10,000 frames are 166.7 s: a shot every 0.25 s until the run ends.
        for ((i = 4; i <= 670; ++i)); do printf '%d.%02d shoot\n' $((i / 4)) $((i % 4 * 25)); done
        echo "200 quit"
    } >"$work/shots.txt"
    printf '0.5 play\n200 quit\n' >"$work/still.txt"
}

# A data folder whose stored last level is 3, a ring level where every blind shot is lost: the
# level starts again and again, saving the same values (the save writes nothing new).
level3() {
    rm -rf "$1"
    mkdir -p "$1"
    printf '{\n  "LEVEL": 3,\n  "LEVEL_PLAYED": 3,\n  "userlanguage": "English"\n}\n' >"$1/prefs.json"
}

ours_shots() { run "$game" --headless --seed 3 --frames "$frames" --data-dir "$1" --script "$work/shots.txt"; }
ours_still() { run "$game" --headless --seed 3 --frames "$frames" --data-dir "$1" --script "$work/still.txt"; }
ours_first() { run "$game" --headless --seed 3 --frames 1 --data-dir "$1"; }
ours_window() { run "$game" --seed 3 --frames "$2" --data-dir "$1"; }
peer_frames() { peer_run godot3-server --path "$peer" --fixed-fps 60 --frames="$1"; }
peer_window() { peer_run godot3 --path "$peer" --fixed-fps 60 --frames="$1"; }

# ---- Figures -----------------------------------------------------------------------------------

declare -A ours theirs   # figure -> lines of "wall_us rss_kb"
note() { printf '%s\n' "$*" >&2; }

headless() {
    local i fresh
    level3 "$work/ext4-level3"
    level3 "$ram/level3"
    for ((i = 1; i <= pairs; ++i)); do
        note "headless pair $i of $pairs"
        # The game's runs with and without shots straight after each other, their ratio taken pair
        # by pair, after a run of its own that is not counted: the first run after the peer's
        # meets colder caches.
        ours_still "$work/warm" >/dev/null
        ours[ext4]+="$(ours_shots "$work/ext4-level3")"$'\n'
        ours[still]+="$(ours_still "$work/ext4-level3")"$'\n'
        theirs[ext4]+="$(peer_frames "$frames")"$'\n'
        fresh="$work/ext4-fresh-$i"
        rm -rf "$fresh"
        ours_still "$work/warm" >/dev/null
        ours[fresh]+="$(ours_shots "$fresh")"$'\n'
        rm -rf "$fresh"
        ours[freshstill]+="$(ours_still "$fresh")"$'\n'
        theirs[fresh]+="$(peer_frames "$frames")"$'\n'
        ours[tmpfs]+="$(ours_shots "$ram/level3")"$'\n'
        theirs[tmpfs]+="$(peer_frames "$frames")"$'\n'
        ours[first]+="$(ours_first "$work/ext4-level3")"$'\n'
        theirs[first]+="$(peer_frames 1)"$'\n'
        ours[rss]+="$(RSS=1 ours_shots "$work/ext4-level3")"$'\n'
        theirs[rss]+="$(RSS=1 peer_frames "$frames")"$'\n'
        rm -rf "$fresh"
    done
}

windowed() {
    local i
    for ((i = 1; i <= windowedPairs; ++i)); do
        note "windowed pair $i of $windowedPairs"
        ours[wfirst]+="$(ours_window "$work/window" 1)"$'\n'
        theirs[wfirst]+="$(peer_window 1)"$'\n'
        ours[wplay]+="$(RSS=1 ours_window "$work/window" 120)"$'\n'
        theirs[wplay]+="$(RSS=1 peer_window 120)"$'\n'
    done
}

# ---- The table ---------------------------------------------------------------------------------

wall() { cut -d' ' -f1 <<<"${1%$'\n'}" | median; }
rss() { cut -d' ' -f2 <<<"${1%$'\n'}" | median; }
# The median of the pairs' ratios (theirs / ours): how many times better Pindrift is.
ratio() {
    paste -d' ' <(cut -d' ' -f"$3" <<<"${1%$'\n'}") <(cut -d' ' -f"$3" <<<"${2%$'\n'}") |
        awk '{ print $2 / $1 }' | median
}
ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
mib() { awk -v kb="$1" 'BEGIN { printf "%.1f MiB", kb / 1024 }'; }
times() { awk -v r="$1" 'BEGIN { printf "%.1fx", r }'; }
times2() { awk -v r="$1" 'BEGIN { printf "%.2fx", r }'; }
# Per frame from whole processes, pair by pair: (10,000 frames - 1 frame) / 9,999, each side's
# two runs of the pair taken one right after the other. Lines of "µs", one a pair.
per_frame() {
    paste -d' ' <(cut -d' ' -f1 <<<"${1%$'\n'}") <(cut -d' ' -f1 <<<"${2%$'\n'}") |
        awk -v n="$frames" '{ printf "%.4f\n", ($1 - $2) / (n - 1) }'
}

row() { printf '| %s | %s | %s | %s |\n' "$@"; }

table() {
    local loopOurs loopTheirs stillOurs
    echo "| figure | Pindrift | Godot 3 peer | Pindrift better by |"
    echo "|---|---|---|---|"
    row "10,000 headless frames, a shot every 0.25 s, data on ext4 (level 3: every shot lost, the level built again)" \
        "$(ms "$(wall "${ours[ext4]}")")" "$(ms "$(wall "${theirs[ext4]}")")" "$(times "$(ratio "${ours[ext4]}" "${theirs[ext4]}" 1)")"
    row "the same from a fresh data folder on ext4 (level 1 on: levels won, progress saved)" \
        "$(ms "$(wall "${ours[fresh]}")")" "$(ms "$(wall "${theirs[fresh]}")")" "$(times "$(ratio "${ours[fresh]}" "${theirs[fresh]}" 1)")"
    row "the same as the first, data on tmpfs" \
        "$(ms "$(wall "${ours[tmpfs]}")")" "$(ms "$(wall "${theirs[tmpfs]}")")" "$(times "$(ratio "${ours[tmpfs]}" "${theirs[tmpfs]}" 1)")"
    loopOurs=$(per_frame "${ours[ext4]}" "${ours[first]}")
    loopTheirs=$(per_frame "${theirs[ext4]}" "${theirs[first]}")
    stillOurs=$(per_frame "${ours[still]}" "${ours[first]}")
    row "frame loop with shots, per frame ((10,000 frames - 1 frame) / 9,999, ext4)" \
        "$(median <<<"$loopOurs" | xargs printf '%.2f µs')" "$(median <<<"$loopTheirs" | xargs printf '%.2f µs')" \
        "$(paste -d' ' <(echo "$loopOurs") <(echo "$loopTheirs") | awk '{ print $2 / $1 }' | median | xargs printf '%.1fx')"
    row "frame loop, no shots, per frame (the ring turning; the peer always shoots)" \
        "$(median <<<"$stillOurs" | xargs printf '%.2f µs')" "—" "—"
    row "headless, start to the end of the first frame (a 1-frame run)" \
        "$(ms "$(wall "${ours[first]}")")" "$(ms "$(wall "${theirs[first]}")")" "$(times "$(ratio "${ours[first]}" "${theirs[first]}" 1)")"
    row "headless peak RSS (the 10,000-frame run on ext4)" "$(mib "$(rss "${ours[rss]}")")" "$(mib "$(rss "${theirs[rss]}")")" \
        "$(awk -v a="$(rss "${ours[rss]}")" -v b="$(rss "${theirs[rss]}")" 'BEGIN { printf "%.1fx", b / a }')"
    if [ -n "${ours[wfirst]:-}" ]; then
        row "windowed under Xvfb, start to the first frame shown (a 1-frame run)" \
            "$(ms "$(wall "${ours[wfirst]}")")" "$(ms "$(wall "${theirs[wfirst]}")")" "$(times "$(ratio "${ours[wfirst]}" "${theirs[wfirst]}" 1)")"
        row "windowed peak RSS (120 frames)" "$(mib "$(rss "${ours[wplay]}")")" "$(mib "$(rss "${theirs[wplay]}")")" \
            "$(awk -v a="$(rss "${ours[wplay]}")" -v b="$(rss "${theirs[wplay]}")" 'BEGIN { printf "%.1fx", b / a }')"
    fi
    row "heap allocations per frame in play with shots (frame thread / with the save writer's thread)" "$allocs" "—" "—"
    echo
    echo "The game's own price of play, 10,000 headless frames on ext4, with shots against without (no peer):"
    echo
    echo "| run | with shots | without | with / without |"
    echo "|---|---|---|---|"
    row "level 3 (every shot lost)" "$(ms "$(wall "${ours[ext4]}")")" "$(ms "$(wall "${ours[still]}")")" \
        "$(times2 "$(ratio "${ours[ext4]}" "${ours[still]}" 1 | awk '{ print 1 / $1 }')")"
    row "a fresh data folder (levels won, progress saved)" "$(ms "$(wall "${ours[fresh]}")")" \
        "$(ms "$(wall "${ours[freshstill]}")")" "$(times2 "$(ratio "${ours[fresh]}" "${ours[freshstill]}" 1 | awk '{ print 1 / $1 }')")"
}

# The benchmarks' count over boards 1, 6 and 12, the largest of each.
allocations() {
    "$bench" --benchmark_filter='PlayFrame/.*/shotEvery:15' --benchmark_format=csv 2>/dev/null |
        awk -F, 'NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
                 { f = $col["\"allocs_per_frame\""] + 0; a = $col["\"allocs_all_threads\""] + 0
                   if (f > fmax) fmax = f; if (a > amax) amax = a }
                 END { printf "%g / %.3g", fmax, amax }'
}

main() {
    [ -x "$game" ] || { echo "no release build at $game" >&2; exit 2; }
    [ -f "$peer/project.godot" ] || { echo "no peer at $peer" >&2; exit 2; }
    for tool in godot3-server godot3 xvfb-run /usr/bin/time; do
        command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install godot3-server godot3 xvfb xauth time)" >&2; exit 2; }
    done
    mkdir -p "$work" "$ram"
    shots_script
    headless
    if [ "${1:-}" != headless ]; then
        # One X server for every windowed run: its own start-up is counted for neither side.
        local xvfbLog="$work/xvfb.txt"
        xvfb-run -a -s "-screen 0 720x1280x24" bash "$0" --windowed-inside >"$xvfbLog" 2>&2
        # shellcheck disable=SC1090
        source "$xvfbLog"
    fi
    allocs=$(allocations)
    echo "Measured $(date -u +%Y-%m-%d) on $(nproc) CPUs ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | xargs)), \
$pairs headless pairs and ${windowedPairs} windowed; data folders: $(df --output=fstype "$work" | tail -1) \
(${work#"$root"/}) and $(df --output=fstype "$ram" | tail -1) ($ram)."
    echo
    table
    rm -rf "$ram"
}

# Inside Xvfb: the windowed runs, handed back as shell assignments.
if [ "${1:-}" = --windowed-inside ]; then
    mkdir -p "$work"
    windowed
    printf 'ours[wfirst]=%q\ntheirs[wfirst]=%q\nours[wplay]=%q\ntheirs[wplay]=%q\n' \
        "${ours[wfirst]}" "${theirs[wfirst]}" "${ours[wplay]}" "${theirs[wplay]}"
    exit 0
fi
main "$@"
