#!/bin/sh
# Draws pellan's icon from the title screen's logo: examples/LOGO.PSC as `pellan --export`
# draws it, on a square white sheet (the export crops to the drawing, which is not square),
# with strokes thick enough to read at the small sizes of a menu.
# Usage: desktop/make_icon.sh [PELLAN]   (default: build/bin/pellan)
set -e
here=$(cd "$(dirname "$0")" && pwd)
pellan=${1:-$here/../build/bin/pellan}
drawing=$(mktemp --suffix=.svg)
trap 'rm -f "$drawing"' EXIT
"$pellan" --export "$drawing" "$here/../examples/LOGO.PSC"
python3 - "$drawing" "$here/pellan.svg" <<'SQUARE'
import re, sys
svg = open(sys.argv[1]).read()
width, height = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', svg).groups())
side = max(width, height)
x, y = (width - side) / 2, (height - side) / 2
svg = re.sub(r'width="[\d.]+pt" height="[\d.]+pt" viewBox="[^"]*"',
             f'width="{side:g}pt" height="{side:g}pt" viewBox="{x:g} {y:g} {side:g} {side:g}"', svg, count=1)
svg = re.sub(r'<rect x="0" y="0" width="[\d.]+" height="[\d.]+"',
             f'<rect x="{x:g}" y="{y:g}" width="{side:g}" height="{side:g}"', svg, count=1)
svg = svg.replace("stroke-width:0.75;", "stroke-width:2;")
open(sys.argv[2], "w").write(svg)
SQUARE
echo "$here/pellan.svg"
