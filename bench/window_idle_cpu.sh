#!/usr/bin/env bash
# The editor's CPU use while it waits for a key in a real window: pellan under an X server of
# its own (Xvfb), the title ended with Esc, then the CPU time (user + system) it takes over a
# stretch of idle seconds, as a share of one core.
#   bench/window_idle_cpu.sh [PELLAN] [SECONDS] [WIDTHxHEIGHT]
set -euo pipefail
pellan=$(realpath "${1:-build/bin/pellan}")
seconds=${2:-10}
size=${3:-}
source "$(dirname "$0")/window_server.sh"

: > "$work/LOGO.PSC"
(cd "$work" && exec "$pellan") &
editor=$!
for _ in $(seq 100); do
  window=$(xdotool search --class '^pellan$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "${window:-}" ] || { echo "no editor window appeared" >&2; exit 1; }
xdotool windowfocus --sync "$window"
xdotool key Escape
[ -n "$size" ] && xdotool windowsize --sync "$window" "${size%x*}" "${size#*x}"
sleep 2

ticks() { awk '{print $14 + $15}' "/proc/$editor/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU: %.2f %% of a core (%d ticks of 1/%d s over %d s)\n", 100 * t / hz / s, t, hz, s }'
