#!/usr/bin/env bash
# Sets up this machine, builds the client alone (no tests, no benchmarks)
# and runs it; arguments go to gushwell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DGW_BUILD_TESTS=OFF -DGW_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target gushwell --parallel "$(nproc)"
exec "$root/build/release/app/gushwell" "$@"
