#!/usr/bin/env bash
# Builds the five fuzzers with clang and runs each for SECONDS (default 60):
#   scripts/fuzz.sh [SECONDS]
# New inputs collect in build/fuzz/tests/fuzz/corpus/<kind>; a crash, hang or
# leak leaves its input in build/fuzz/findings and ends this script with a failure.
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
jobs=${JOBS:-2}

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDRIVE_BUILD_TESTS=ON -DDRIVE_BUILD_BENCH=OFF -DDRIVE_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -fno-omit-frame-pointer"
cmake --build "$build" -j"$jobs" --target fuzz_level_file fuzz_scenario_script fuzz_pref_store \
  fuzz_pref_store_with_wal fuzz_vehicle_file

mkdir -p "$build/findings"
status=0
run() {
  local target=$1 kind=$2 dict=${3:-$2}
  local found="$build/tests/fuzz/corpus/$kind"
  mkdir -p "$found"
  echo "== $target for ${seconds} s"
  "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -print_final_stats=1 \
    -dict="$root/tests/fuzz/$dict.dict" -artifact_prefix="$build/findings/$target-" \
    "$found" "$root/tests/fuzz/corpus/$kind" || status=1
}
run fuzz_level_file level
run fuzz_scenario_script scenario
run fuzz_pref_store store
run fuzz_pref_store_with_wal store_with_wal store
run fuzz_vehicle_file vehicles level
exit $status
