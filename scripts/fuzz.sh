#!/usr/bin/env bash
# Builds the fuzz targets (the clang preset) and runs each for SECONDS (default 60), from the
# seed corpus in fuzz/corpus. New inputs go to build/clang/fuzz-corpus, so the seeds stay as
# committed; an input that fails is kept in build/clang/fuzz-failures and fails the run.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: script level_data text_data preferences bidi_runs
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(script level_data text_data preferences bidi_runs)

cmake --preset clang >/dev/null
cmake --build --preset clang -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

failures=build/clang/fuzz-failures
mkdir -p "$failures"
status=0
for target in "${targets[@]}"; do
  work=build/clang/fuzz-corpus/$target
  log=build/clang/fuzz-$target.log
  mkdir -p "$work"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=(-dict="fuzz/$target.dict")
  echo "== fuzz $target: ${seconds} s"
  # One input taking over 10 s counts as a hang; -rss_limit_mb bounds what one may allocate.
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "build/clang/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$failures/$target-" "${dict[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "== fuzz $target: FAILED (input kept in $failures, log in $log)"
    status=1
  else
    grep -E "^Done|#[0-9]+.*DONE" "$log" | tail -n 1 || true
  fi
done
exit $status
