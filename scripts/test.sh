#!/usr/bin/env bash
# Sets up this machine, then builds and runs every test twice: a normal build
# and one with AddressSanitizer and UBSan, each in its own folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build/test"
"$root/scripts/build.sh" "$root/build/asan" -DGW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DGW_BUILD_BENCH=OFF

export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== tests (normal build)"
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" || status=1
echo "== tests (AddressSanitizer + UBSan)"
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" || status=1
exit $status
