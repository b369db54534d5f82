#!/usr/bin/env bash
# Installs the Debian packages the toolset needs (only those missing), then configures build/
# and builds the two programs there.
#   --tests  also what the tests need; builds the tests in build/ and the clang sanitizer tree
#            build-asan/ (AddressSanitizer, UndefinedBehaviorSanitizer, the fuzz targets)
#   --bench  also the benchmarks and the peers of bench/peers/compare.py; builds them in build/
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake make pkg-config libsdl2-dev libx11-dev libncurses-dev libvterm-dev
          console-setup-linux zlib1g-dev libpng-dev libgsl-dev libplplot-dev plplot-driver-cairo
          libcairo2-dev fonts-dejavu-core libsndfile1-dev)
mode=${1:-}
case "$mode" in
  "") ;;
  --tests) packages+=(libgtest-dev libgmock-dev clang libclang-rt-dev xvfb xauth xdotool x11-utils
                      man-db groff-base python3-scipy python3-sympy librsvg2-bin poppler-utils) ;;
  --bench) packages+=(libbenchmark-dev python3-sympy libginac-dev libflint-dev time) ;;
  *) echo "usage: setup.sh [--tests | --bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root=(env DEBIAN_FRONTEND=noninteractive)
  [ "$(id -u)" -eq 0 ] || as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc)
case "$mode" in
  "")
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j "$jobs" --target pellan korvel ;;
  --tests)
    # The benchmarks stay out of the test run, even in a build/ that had them.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DBUILD_TOOLS=ON \
      -DBUILD_BENCHMARKS=OFF >/dev/null
    cmake --build build -j "$jobs"
    # The sanitizer tree is clang's (the fuzz targets need it); one made by another compiler
    # is made again.
    if [ -f build-asan/CMakeCache.txt ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang' build-asan/CMakeCache.txt; then
      echo "build-asan/ was configured with another compiler than clang: configuring it again"
      rm -rf build-asan
    fi
    CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON \
      -DBUILD_FUZZERS=ON -DBUILD_TESTING=ON >/dev/null
    cmake --build build-asan -j "$jobs" ;;
  --bench)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_BENCHMARKS=ON >/dev/null
    cmake --build build -j "$jobs" ;;
esac
