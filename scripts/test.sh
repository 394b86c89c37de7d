#!/usr/bin/env bash
# Installs what is missing, builds and runs every test; then builds the library, data and
# application tests again under AddressSanitizer (with leak detection) and
# UndefinedBehaviorSanitizer and runs them, and the instrument library's, measurement tasks' and
# periodic engine's tests under ThreadSanitizer (the hot-plug thread, meters driven from several
# threads); last, builds the fuzz targets of tests/fuzz with clang and runs each for a short
# fixed time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/check_layers.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

san="$root/build-asan"
cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_SANITIZE=address,undefined \
  -DORVA_BUILD_BENCH=OFF
cmake --build "$san" -j "$jobs" --target orva_sanitized_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$san" --output-on-failure -j "$jobs" --timeout 600 -L '^(instrument|data|platform|app|shell|fuzz)$' \
  --no-tests=error

tsan="$root/build-tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_SANITIZE=thread \
  -DORVA_BUILD_BENCH=OFF
cmake --build "$tsan" -j "$jobs" --target orva_thread_checked_tests
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
ctest --test-dir "$tsan" --output-on-failure -j "$jobs" --timeout 600 -L '^instrument$' --no-tests=error
ORVA_SIXTEEN_METER_SECONDS=30 "$tsan/tests/test_app_periodic"
"$tsan/tests/test_app_tasks"

# Each reader of outside bytes under libFuzzer with AddressSanitizer and UBSan, from its seeds and
# stored regression inputs, for ORVA_FUZZ_SECONDS each; a finding fails the run and is kept in
# build-fuzz/tests/fuzz/findings/.
fuzz="$root/build-fuzz"
cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVA_FUZZ=ON -DORVA_SANITIZE=address,undefined -DORVA_BUILD_BENCH=OFF -DORVA_WERROR=OFF
cmake --build "$fuzz" -j "$jobs" --target orva_fuzz_targets
ctest --test-dir "$fuzz" --output-on-failure -j "$jobs" -L '^fuzz_run$' --no-tests=error
