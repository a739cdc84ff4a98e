#!/usr/bin/env bash
# The click that focuses the game's window reaches the game: under a bare X server (Xvfb, no window
# manager), the focus is taken away from the window and handed back just before each click, as a
# desktop does when the player clicks an unfocused window; the recording must hold both clicks.
# Skipped (exit code 77) where Xvfb or xdotool is missing.
#   focus-click.sh CAROM_KEEP ASSETS_DIR
set -uo pipefail
game=$(realpath "$1")
assets=$2
if [ -z "${FOCUS_CLICK_INNER:-}" ]; then
  for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  FOCUS_CLICK_INNER=1 exec xvfb-run -a -s '-screen 0 800x1100x24' bash "$0" "$@"
fi

work=$(mktemp -d)
unset SDL_VIDEODRIVER
SDL_AUDIODRIVER=dummy "$game" --assets "$assets" --data-dir "$work/data" --level 1 --record "$work/run.rec" \
  >"$work/out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$work"' EXIT
window=
for _ in $(seq 100); do
  window=$(xdotool search --name 'Carom Keep' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: the game's window did not open: $(tail -3 "$work/out")"; exit 1; }
sleep 1
root=$(xdotool search --maxdepth 0 --name '' | head -1)
for y in 600 500; do
  xdotool windowfocus "$root"
  sleep 0.3
  xdotool mousemove --window "$window" 270 "$y" windowfocus "$window" click 1
  sleep 0.5
done
kill $pid
wait $pid 2>/dev/null
downs=$(grep -c ' -1 down ' "$work/run.rec")
if [ "$downs" != 2 ]; then
  echo "FAIL: $downs of the 2 clicks that focused the window reached the game"
  exit 1
fi
echo "both focusing clicks reached the game"
