#!/usr/bin/env bash
# Sets everything up and starts the editor in a work folder of the user's: work/ beside the
# checkout, or the folder named with --work FOLDER. A work folder is seeded once, when it is
# new, with LOGO.PSC (the title) and copies of the example schematics; what the user saves
# stays there, and the checkout's examples/ stays untouched.
#   ./run-editor.sh [--work FOLDER] [--no-setup] [PELLAN ARGUMENTS...]
# --no-setup skips the package check and build (the editor must be built already); PELLAN in
# the environment names another editor program than build/bin/pellan.
set -euo pipefail
checkout=$(cd "$(dirname "$0")" && pwd)
work="$checkout/work"
setup=1
while [ $# -gt 0 ]; do
  case "$1" in
    --work) [ $# -ge 2 ] || { echo "run-editor.sh: --work needs a folder" >&2; exit 2; }
            work=$2; shift 2 ;;
    --work=*) work=${1#--work=}; shift ;;
    --no-setup) setup=0; shift ;;
    *) break ;;
  esac
done
pellan=${PELLAN:-$checkout/build/bin/pellan}
[ $setup -eq 0 ] || "$checkout/setup.sh"

seeded="$work/.pellan-seeded"
if [ ! -e "$seeded" ]; then
  mkdir -p "$work"
  # Never over a file of the user's.
  for example in "$checkout"/examples/*.PSC; do
    [ -e "$work/$(basename "$example")" ] || cp "$example" "$work/"
  done
  : > "$seeded"
fi
cd "$work"
exec "$pellan" "$@"
