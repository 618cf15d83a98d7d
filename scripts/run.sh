#!/usr/bin/env bash
# Sets up this machine, builds the client and runs it; arguments go to gushwell.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" -DGW_BUILD_TESTS=ON
exec "$root/build/release/app/gushwell" "$@"
