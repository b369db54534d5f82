#!/bin/sh
# Builds the drawing_screenshots tool and writes PNG pictures of a sample schematic at every
# zoom into a folder.  Usage: scripts/drawing_screenshots.sh [OUTPUT_FOLDER] [BUILD_FOLDER]
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/screenshots/drawing}
build=${2:-$root/build}
cmake -S "$root" -B "$build" -DBUILD_TOOLS=ON >/dev/null
cmake --build "$build" -j6 --target drawing_screenshots
"$build/bin/drawing_screenshots" "$out"
