#!/bin/sh
# Re-makes the example schematics: each key script draws one structure in the editor and saves
# it with F4. A session runs in an empty folder, so the title's question about the missing
# LOGO.PSC is answered "n" and Esc ends the title.
# Usage: examples/scripts/make_examples.sh [PELLAN]   (default: build/bin/pellan of the checkout,
# or the installed one beside these examples)
# Last, the exported picture CASCADE.svg is made again from CASCADE.PSC.
set -e
here=$(cd "$(dirname "$0")" && pwd)
pellan=${1:-$here/../../build/bin/pellan}
# Installed, the examples sit in PREFIX/share/pellan/examples and the program in PREFIX/bin.
[ -n "${1:-}" ] || [ -x "$pellan" ] || pellan=$here/../../../../bin/pellan
pellan=$(cd "$(dirname "$pellan")" && pwd)/$(basename "$pellan")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for keys in "$here"/*.keys; do
  name=$(basename "$keys" .keys | tr a-z A-Z)
  mkdir "$work/$name"
  (cd "$work/$name" && "$pellan" --headless --keys "$keys")
  cp "$work/$name/$name.PSC" "$here/../$name.PSC"
  echo "$name.PSC"
done
# The picture of one example for the README, as the export draws it.
"$pellan" --export "$here/../CASCADE.svg" --labels "$here/../CASCADE.PSC"
echo "CASCADE.svg"
