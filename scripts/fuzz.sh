#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang under AddressSanitizer and UBSan and runs
# each from its seeds and stored regression inputs for ORVA_FUZZ_SECONDS (30 unless set); a
# finding fails the run and is kept in build-fuzz/tests/fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
fuzz="$root/build-fuzz"
cmake -S "$root" -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVA_FUZZ=ON -DORVA_SANITIZE=address,undefined -DORVA_BUILD_BENCH=OFF -DORVA_WERROR=OFF \
  -DORVA_PCH=ON -DORVA_FUZZ_SECONDS="${ORVA_FUZZ_SECONDS:-30}"
cmake --build "$fuzz" -j "$jobs" --target orva_fuzz_targets
ctest --test-dir "$fuzz" --output-on-failure -j "$jobs" -L '^fuzz_run$' --no-tests=error
