# Sourced by the window benchmarks: checks for Xvfb and xdotool, makes the work folder $work,
# starts an X server of its own and exports DISPLAY; on exit it ends $editor (when set), the
# server and removes $work.
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done

work=$(mktemp -d)
cleanup() {
  if [ -n "${editor:-}" ]; then kill "$editor" 2>/dev/null || true; wait "$editor" 2>/dev/null || true; fi
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

rm -f "$work/display"; mkfifo "$work/display"
Xvfb -displayfd 4 -screen 0 1920x1080x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
server=$!
read -r number < "$work/display"
export DISPLAY=":$number" SDL_VIDEODRIVER=x11 XDG_STATE_HOME="$work/state"
