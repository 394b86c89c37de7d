#!/usr/bin/env bash
# Installs what is missing; builds the program and every test once under AddressSanitizer (with
# leak detection) and runs them all, the fuzz targets' seeds and stored regression inputs included;
# the instrument library, the data files and the measurement threads are checked by
# UndefinedBehaviorSanitizer as well. Then builds the measurement threads' tests and the library's
# tests that start threads without the user interface under ThreadSanitizer and runs them. Last it
# builds every target in the optimised configuration of scripts/run.sh, where GCC warns of what the
# debug trees never show it (its warnings are errors).
# A clean build parses the same Qt and GoogleTest headers for every file: they are precompiled.
# Line tables only (-g1): sanitizer reports keep file and line, and the build needs far less disk
# than a full debug build. Each test program runs once with all its cases: under the sanitizers
# starting a process costs more than most cases. Coverage-guided fuzzing is scripts/fuzz.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/check_layers.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

san="$root/build-asan"
cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DORVA_SANITIZE=address,undefined -DORVA_BUILD_BENCH=OFF -DORVA_PCH=ON -DORVA_TEST_PER_PROGRAM=ON
cmake --build "$san" -j "$jobs"
# GCC 12's leak checker misreads the dynamic TLS of plugins Qt loads under glibc 2.36 and its tracer
# crashes at exit (test_view_cie, depending on where the heap lies); it does not follow __tls_get_addr.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$san" --output-on-failure -j "$jobs" --timeout 600 --no-tests=error

tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DORVA_SANITIZE=thread -DORVA_BUILD_UI=OFF -DORVA_BUILD_BENCH=OFF -DORVA_PCH=ON -DORVA_TEST_PER_PROGRAM=ON
cmake --build "$tsan" -j "$jobs" --target orva_thread_checked_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" ORVA_SIXTEEN_METER_SECONDS=30 \
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" --timeout 600 -L '-threads$' \
  --no-tests=error

# Its own tree, with line tables only (a third less time than full debug information; the
# warnings come from the optimiser, not from -g), so the tree of scripts/run.sh stays as it is.
release="$root/build-release"
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DORVA_PCH=ON
cmake --build "$release" -j "$jobs"
