#!/usr/bin/env bash
# Sets up this machine, then builds and runs every test twice: a normal build
# and one with AddressSanitizer and UBSan, each in its own folder; then runs
# every fuzz target for a bounded time (scripts/fuzz.sh, build/fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)

"$root/scripts/build.sh" "$root/build/test"
# Line tables only: enough for sanitizer stack traces, and the web-socket
# code compiles a third faster than with full debug information.
"$root/scripts/build.sh" "$root/build/asan" -DGW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DGW_BUILD_BENCH=OFF

export ASAN_OPTIONS=abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
echo "== tests (normal build)"
ctest --test-dir "$root/build/test" --output-on-failure -j "$jobs" || status=1
echo "== tests (AddressSanitizer + UBSan)"
ctest --test-dir "$root/build/asan" --output-on-failure -j "$jobs" || status=1
"$root/scripts/fuzz.sh" || status=1
exit $status
