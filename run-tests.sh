#!/usr/bin/env bash
# Sets everything up and runs every test: once in the normal build, once with
# AddressSanitizer and UndefinedBehaviorSanitizer; with clang also a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --tests
jobs=$(nproc)
status=0
echo "== tests (build/)"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 300 || status=1
echo "== tests with sanitizers (build-asan/)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --output-on-failure --timeout 600 || status=1
if command -v clang++ >/dev/null; then
  echo "== fuzz targets, 20 s each (build-fuzz/)"
  scripts/fuzz_smoke.sh 20 "$jobs" || status=1
fi
exit $status
