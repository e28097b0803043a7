#!/usr/bin/env bash
# Sets up, then builds and runs every test three times: a normal build with warnings as errors,
# an AddressSanitizer + UndefinedBehaviorSanitizer build, and the same sanitizers with clang
# (which also builds the fuzz targets). Each build's tests run under CTest (a process per test)
# and once more as one process, as sessions follow each other in one app. Then each fuzz
# target runs briefly from its seed corpus, and the browser build runs its end-to-end tests in
# headless Chromium (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in debug asan clang; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ctest --preset "$preset"
  echo "== $preset: all tests in one process"
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/$preset/tests/pindrift_tests" --gtest_brief=1
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=tests/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "build/$preset/tests/pindrift_alloc_tests" --gtest_brief=1
  echo "== $preset: the bot plays 150 levels (the soak's short form)"
  soak=$(mktemp -d)
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=tests/lsan.supp "build/$preset/pindrift" --soak 150 --seed 1 --data-dir "$soak" 2>/dev/null
  rm -rf "$soak"
done
scripts/fuzz.sh 30
echo "== release: build (what scripts/play.sh plays, and the benchmarks)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
echo "== web: build, then end-to-end tests in headless Chromium"
scripts/build-web.sh --tests
(cd tests/web && node --test --test-concurrency=1 e2e.test.mjs)
echo "== all tests passed"
