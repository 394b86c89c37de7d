#!/usr/bin/env bash
# Fails when an #include crosses the layers the wrong way: the instrument library stays free
# of Qt and of everything above it, the signal processing of flicker/ stays free of the device
# layer, the transport stays free of the simulator, and no page or service includes the shell.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
status=0

# forbid FOLDER PATTERN WHY: no source under FOLDER may include a header matching PATTERN.
forbid() {
  local folder="$1" pattern="$2" why="$3" hits
  [ -d "$folder" ] || return 0
  hits="$(grep -rEn --include='*.h' --include='*.cpp' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" || true)"
  if [ -n "$hits" ]; then
    echo "layer check: $why" >&2
    echo "$hits" >&2
    status=1
  fi
}

forbid instrument 'Q[A-Za-z]|Qt|app/|data/|view/|binning/|logging/|reports/|shell/' "instrument/ includes Qt or a folder above it"
forbid instrument/flicker 'instrument/device/' "instrument/flicker/ includes the device layer"
forbid instrument/usb 'instrument/sim/' "the transport includes the simulator"
forbid platform 'instrument/|app/|data/|view/|binning/|logging/|reports/|shell/' "platform/ includes a folder above it"
forbid data 'app/|view/|binning/|logging/|reports/|shell/' "data/ includes a folder above it"
forbid app 'view/|binning/|logging/|reports/|shell/' "app/ includes a page or the shell"
for page in view binning logging reports; do
  forbid "$page" 'shell/' "$page/ includes the shell"
done
exit "$status"
