#!/usr/bin/env bash
# Installs the Debian packages the toolset needs (only those missing), then configures and
# builds into build/. With --tests it also installs what the tests need and builds the
# sanitizer twin in build-asan/. With --bench it adds the peers of bench/peers/compare.py.
set -euo pipefail
cd "$(dirname "$0")"

packages=(g++ cmake make pkg-config libsdl2-dev libx11-dev libncurses-dev libvterm-dev
          console-setup-linux zlib1g-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
          libgsl-dev libplplot-dev plplot-driver-cairo libcairo2-dev fonts-dejavu-core
          libsndfile1-dev)
with_tests=0
if [ "${1:-}" = "--tests" ]; then
  with_tests=1
  packages+=(xvfb xauth xdotool x11-utils man-db groff-base python3-scipy python3-sympy
             librsvg2-bin poppler-utils)
fi
[ "${1:-}" = "--bench" ] && packages+=(python3-sympy libginac-dev time)  # the peer comparison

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
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
if [ $with_tests -eq 1 ]; then
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
fi
