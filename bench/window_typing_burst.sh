#!/usr/bin/env bash
# How fast the editor takes keys typed in a burst in a real window: pellan under an X server of
# its own (Xvfb), F3's name prompt waiting, then 12 keys (an 11-letter name and Return) typed
# by xdotool with a small delay between them. Measured: from the first key until the window's
# title names the schematic read, and xdotool's own time for the typing.
#   bench/window_typing_burst.sh [PELLAN] [DELAY_MS] [RUNS]
set -euo pipefail
pellan=$(realpath "${1:-build/bin/pellan}")
delay=${2:-20}
runs=${3:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/window_server.sh"

name=burstkeysab
: > "$work/LOGO.PSC"
cp "$source_dir/examples/FIRST.PSC" "$work/${name^^}.PSC"
now() { date +%s.%N; }
for run in $(seq "$runs"); do
  (cd "$work" && exec "$pellan") &
  editor=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --class '^pellan$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no editor window appeared" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  xdotool key --delay 300 Escape F3
  sleep 1  # the name prompt blinks, idle
  start=$(now)
  xdotool type --delay "$delay" "$name"
  xdotool key Return
  typed=$(now)
  until xdotool getwindowname "$window" | grep -qi "$name"; do sleep 0.005; done
  done_at=$(now)
  awk -v s="$start" -v t="$typed" -v d="$done_at" -v r="$run" \
    'BEGIN { printf "run %d: 12 keys typed in %.3f s, handled %.3f s after the first\n", r, t - s, d - s }'
  xdotool key --delay 200 ctrl+q y >/dev/null
  wait "$editor" 2>/dev/null || true
  editor=
done
