#!/usr/bin/env bash
# Sets everything up and runs every test: once in the normal build (build/), once in the clang
# tree with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), then a short run of
# every fuzz target of that same tree.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh --tests
jobs=$(nproc)
# Many tests spend most of their time waiting for a program they started or for the X server:
# twice as many tests as cores keep the cores busy.
test_jobs=$((2 * jobs))
status=0
# The tests' scratch folders stay inside the tree, apart from any other run on the machine.
scratch() {  # scratch TREE: an empty folder for GoogleTest's TempDir()
  rm -rf "$1/test-tmp"
  mkdir -p "$1/test-tmp"
  echo "$PWD/$1/test-tmp"
}
echo "== tests (build/)"
TEST_TMPDIR=$(scratch build) \
  ctest --test-dir build -j "$test_jobs" --output-on-failure --timeout 300 || status=1
echo "== tests with sanitizers (build-asan/)"
# ctest starts the longest tests first when it knows their times: a tree that has not run yet
# takes those of build/ (the same tests).
if [ ! -f build-asan/Testing/Temporary/CTestCostData.txt ] && [ -f build/Testing/Temporary/CTestCostData.txt ]; then
  mkdir -p build-asan/Testing/Temporary
  cp build/Testing/Temporary/CTestCostData.txt build-asan/Testing/Temporary/
fi
TEST_TMPDIR=$(scratch build-asan) \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$test_jobs" --output-on-failure --timeout 600 || status=1
echo "== fuzz targets, 20 s each (build-asan/)"
scripts/fuzz_smoke.sh 20 "$jobs" || status=1
exit $status
