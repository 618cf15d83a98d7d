#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (build/fuzz: clang's libFuzzer with
# AddressSanitizer and UBSan) and runs every target at once, each for a
# bounded time: fuzz.sh [SECONDS] (default GW_FUZZ_SECONDS, else 60).
# Fails on any crash, hang (an input running past 10 s), sanitizer report,
# leak or runaway memory; the input that did it is kept in
# build/fuzz/findings/TARGET/. Prints each target's executions and corpus.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-${GW_FUZZ_SECONDS:-60}}
build=$root/build/fuzz

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DGW_FUZZ=ON \
  -DGW_BUILD_TESTS=OFF -DGW_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" >/dev/null
cmake --build "$build" --target gw_fuzzers --parallel "$(nproc)"

targets=()
for src in "$root"/tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" _fuzz.cpp)
  targets+=("$name")
done

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
echo "== fuzzing: ${targets[*]} (${seconds} s each, at once)"
pids=()
for t in "${targets[@]}"; do
  # A fresh corpus to grow from the seeds in the tree (which stay as they
  # are), a place for findings, and the only folder the target writes in.
  rm -rf "$build/corpus/$t" "$build/findings/$t" "$build/tmp/$t"
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/tmp/$t" "$build/logs"
  seeds=$root/tests/fuzz/corpus/$t
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096
        -print_final_stats=1 -artifact_prefix="$build/findings/$t/")
  [ -f "$root/tests/fuzz/$t.dict" ] && args+=(-dict="$root/tests/fuzz/$t.dict")
  dirs=("$build/corpus/$t")
  [ -d "$seeds" ] && dirs+=("$seeds")
  TMPDIR=$build/tmp/$t "$build/tests/fuzz/fuzz_$t" "${args[@]}" "${dirs[@]}" >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done

status=0
results=()
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then results+=(ok); else results+=(FAILED); status=1; fi
done

printf '%-16s %12s %8s %14s  %s\n' target executions seeds "corpus (units)" result
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  log=$build/logs/$t.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  seeds=$(find "$root/tests/fuzz/corpus/$t" -type f 2>/dev/null | wc -l)
  corpus=$(grep -oE 'corp: [0-9]+/[0-9]+[a-zA-Z]*' "$log" | tail -1 | sed 's/corp: //')
  printf '%-16s %12s %8s %14s  %s\n' "$t" "${runs:-?}" "$seeds" "${corpus:-?}" "${results[$i]}"
done
for i in "${!targets[@]}"; do
  [ "${results[$i]}" = ok ] && continue
  t=${targets[$i]}
  echo "== fuzz_$t failed (whole log: build/fuzz/logs/$t.log; input kept in build/fuzz/findings/$t/)"
  # From the report's first line (a sanitizer's, libFuzzer's or a broken check's) on.
  awk '/ERROR:|^fuzz: broken|ALARM:|out-of-memory|deadly signal|runtime error/ { on = 1 }
       on && shown++ < 50' "$build/logs/$t.log"
done
rm -rf "$build/tmp"
exit $status
