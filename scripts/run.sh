#!/usr/bin/env bash
# Installs what is missing, builds, and starts ORVA ONE on two simulated meters
# unless ORVA_BRIDGE says otherwise.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target orva-one
export ORVA_BRIDGE="${ORVA_BRIDGE:-sim:2}"
exec "$build/bin/orva-one" "$@"
