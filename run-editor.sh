#!/usr/bin/env bash
# Sets everything up and starts the editor in examples/, where its title logo and the
# example schematics are. Arguments go to pellan (for example a schematic's file name).
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh
cd examples
exec ../build/bin/pellan "$@"
