#!/usr/bin/env bash
# The exit dialog in a real window on an X server: Escape asks, Escape answers "No", Enter "Yes"; a click on
# "No" keeps the game, a click on "Yes" ends it. Skipped (77) where there is no Xvfb or xdotool.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../scripts/lib/bare-x.sh"
needs Xvfb xdotool

bare_x 1280x800x24

# Where the dialog's buttons are in the 960 x 640 window: "Yes" and "No" side by side below the question.
yes=(381 440)
no=(579 440)

started=""
window=""
# Leaks are the headless tests' to find. Here the window's system libraries (D-Bus, the X and GL
# drivers' threads) keep buffers to the end, and the leak checker's own tracer at times crashes on them,
# which would fail a run whose keys and clicks all did what they should.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

start_game() {
  SDL_AUDIODRIVER=dummy "$game" --mute --data-dir "$work/data" >"$work/game.log" 2>&1 &
  started=$!
  pids+=("$started")
  window=""
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Zorvath$' 2>/dev/null | head -n1) && [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window"; cat "$work/game.log"; exit 1; }
  # Without a window manager the keys go to the window under the pointer.
  xdotool mousemove --window "$window" 480 60
  sleep 2
}
# A loaded machine runs a sanitised build slowly: each step gets time to reach the screen.
settle() { sleep 1.2; }
expect_running() {
  kill -0 "$started" 2>/dev/null || { echo "the game ended after $1"; cat "$work/game.log"; exit 1; }
}
expect_ended() {
  for _ in $(seq 150); do kill -0 "$started" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$started" 2>/dev/null; then echo "the game still runs after $1"; exit 1; fi
  local status=0
  wait "$started" || status=$?
  [ "$status" -eq 0 ] || { echo "exit status $status after $1"; cat "$work/game.log"; exit 1; }
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

start_game
# The first start's help window: Escape closes it, and asks nothing yet.
xdotool key Escape; settle
expect_running "Escape on the help"
xdotool key Escape; settle
xdotool key Escape; settle
expect_running "Escape on the dialog"
xdotool key Escape; settle
xdotool key Return
expect_ended "Enter on the dialog"

start_game
xdotool key Escape; settle
click "${no[@]}"; settle
expect_running "a click on No"
xdotool key Escape; settle
click "${yes[@]}"
expect_ended "a click on Yes"
echo ok
