#!/usr/bin/env bash
# Sets up, then builds and runs every test twice: a normal build with warnings as errors,
# and an AddressSanitizer + UndefinedBehaviorSanitizer build. Each build's tests run under CTest
# (a process per test) and once more as one process, as sessions follow each other in one app.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in debug asan; do
  echo "== $preset: build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: test"
  ctest --preset "$preset"
  echo "== $preset: all tests in one process"
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "build/$preset/tests/pindrift_tests" --gtest_brief=1
  SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 "build/$preset/tests/pindrift_alloc_tests" --gtest_brief=1
done
echo "== all tests passed"
