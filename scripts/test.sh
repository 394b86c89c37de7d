#!/usr/bin/env bash
# Installs what is missing; builds the program and every test once under AddressSanitizer (with
# leak detection) and UndefinedBehaviorSanitizer and runs them all, the fuzz targets' seeds and
# stored regression inputs included; then builds the instrument library's, measurement tasks' and
# periodic engine's tests without the user interface under ThreadSanitizer (the hot-plug thread,
# meters driven from several threads) and runs them; last, builds the fuzz targets of every
# reader of outside bytes with clang and runs each for a short fixed time (scripts/fuzz.sh).
# A clean build parses the same Qt and GoogleTest headers for every file: they are precompiled.
# Line tables only (-g1): sanitizer reports keep file and line, and the build needs far less disk
# than a full debug build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/check_layers.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

san="$root/build-asan"
cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DORVA_SANITIZE=address,undefined -DORVA_BUILD_BENCH=OFF -DORVA_PCH=ON
cmake --build "$san" -j "$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$san" --output-on-failure -j "$jobs" --timeout 600 --no-tests=error

tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DORVA_SANITIZE=thread -DORVA_BUILD_UI=OFF -DORVA_BUILD_BENCH=OFF -DORVA_PCH=ON
cmake --build "$tsan" -j "$jobs" --target orva_thread_checked_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" ORVA_SIXTEEN_METER_SECONDS=30 \
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" --timeout 600 -L '^(instrument|app)$' \
  --no-tests=error

ORVA_FUZZ_SECONDS="${ORVA_FUZZ_SECONDS:-10}" "$root/scripts/fuzz.sh"
