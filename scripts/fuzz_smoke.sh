#!/usr/bin/env bash
# Builds the libFuzzer targets in the clang sanitizer tree build-asan/ (the one the sanitized
# tests run in) and runs each of them for a while, all at once; fails when one of them finds a
# crash, a leak or a hang.
#
#   scripts/fuzz_smoke.sh [SECONDS] [JOBS]      (default 20 s, nproc build jobs)
#
# Everything they write stays in build-asan/: the corpus in fuzz-corpus/NAME/ (seeded from the
# examples), crash inputs in fuzz-artifacts/, the output in fuzz-logs/NAME.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${2:-$(nproc)}
tree=$(pwd)/build-asan

mapfile -t targets < <(find analyser editor -name '*_fuzz.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
CC=clang CXX=clang++ cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_FUZZERS=ON >/dev/null
cmake --build "$tree" -j "$jobs" --target "${targets[@]}"

# Seeds: each target's input starts with a few bytes of its own before the file.
seed() {  # seed TARGET PREFIX-BYTES FILE...
  local target=$1 prefix=$2
  shift 2
  for file in "$@"; do
    { printf "$prefix"; cat "$file"; } > "$tree/fuzz-corpus/$target/seed-$(basename "$file")"
  done
}
for target in "${targets[@]}"; do mkdir -p "$tree/fuzz-corpus/$target"; done
mkdir -p "$tree/fuzz-artifacts" "$tree/fuzz-logs"
seed netlist_fuzz '' examples/*.PSC tests/fixtures/korvel/*.psc
seed schematic_reader_fuzz '\000\000\000' examples/*.PSC
seed key_script_fuzz '\000' examples/scripts/*.keys
seed session_fuzz '\377\377' examples/*.PSC

# The session runs in two processes at once, as -jobs and -fork runs do: their files must not
# meet.
declare -A extra=([session_fuzz]=-fork=2)
pids=()
for target in "${targets[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 "$tree/bin/$target" ${extra[$target]:-} -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$tree/fuzz-artifacts/$target-" "$tree/fuzz-corpus/$target" \
    > "$tree/fuzz-logs/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${targets[$i]}: $(grep -o 'cov: [0-9]*' "$tree/fuzz-logs/${targets[$i]}.log" | tail -1), no crash in ${seconds} s"
  else
    echo "fuzz ${targets[$i]}: FAILED, see $tree/fuzz-logs/${targets[$i]}.log"
    tail -30 "$tree/fuzz-logs/${targets[$i]}.log"
    status=1
  fi
done
exit $status
