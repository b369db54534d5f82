#!/bin/sh
# Re-makes the plot in plots/: DF2.PSC with the values of DF2.values, sampled at 8 kHz.
# Usage: examples/scripts/make_plots.sh [KORVEL]   (default: build/bin/korvel of the checkout,
# or the installed one beside these examples)
set -e
here=$(cd "$(dirname "$0")" && pwd)
korvel=${1:-$here/../../build/bin/korvel}
# Installed, the examples sit in PREFIX/share/pellan/examples and the program in PREFIX/bin.
[ -n "${1:-}" ] || [ -x "$korvel" ] || korvel=$here/../../../../bin/korvel
korvel=$(cd "$(dirname "$korvel")" && pwd)/$(basename "$korvel")
cd "$here/.."
"$korvel" --values DF2.values --plot plots/DF2.png --fs 8000 DF2.PSC >/dev/null
echo plots/DF2.png
