#!/usr/bin/env bash
# The window on an X server without a window manager: resized, a click lands on the button where it is now
# drawn, on the level list and on the game screen's toolbar; the next start opens the window at the size it was left at; the run's log names the video driver
# and the renderer. Skipped (77) where there is no Xvfb, xdotool or xwininfo.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../../scripts/lib/bare-x.sh"
needs Xvfb xdotool xwininfo

bare_x 1920x1200x24
export XDG_STATE_HOME="$work/state"
# The window's system libraries keep buffers to the end; leaks are the headless tests' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

started=""
window=""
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
  sleep 2
}
settle() { sleep 1.2; }
size_of() {
  local geometry
  geometry=$(xwininfo -id "$window")
  echo "$(sed -n 's/^ *Width: *//p' <<<"$geometry")x$(sed -n 's/^ *Height: *//p' <<<"$geometry")"
}
expect_ended() {
  for _ in $(seq 150); do kill -0 "$started" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$started" 2>/dev/null; then echo "the game still runs after $1"; cat "$work/game.log"; exit 1; fi
  local status=0
  wait "$started" || status=$?
  [ "$status" -eq 0 ] || { echo "exit status $status after $1"; cat "$work/game.log"; exit 1; }
}

start_game
# One and a half times as large. The first start's help pages go by their next button (835, 320 of
# 960 x 640, now 1252, 480); then the close button (48, 592, now 72, 888) asks whether to leave.
xdotool windowsize "$window" 1440 960
sleep 0.5
for _ in $(seq 7); do
  xdotool mousemove --window "$window" 1252 480 click 1
  sleep 0.4
done
xdotool mousemove --window "$window" 72 888 click 1
settle
xdotool mousemove --window "$window" 720 90
xdotool key Return
expect_ended "a click on the close button at its new place and Enter"

start_game
got=$(size_of)
[ "$got" = "1440x960" ] || { echo "the window reopened at $got, not at the 1440x960 it was left at"; exit 1; }
# The game screen lays out at the new size too: level 1 (277, 250, now 416, 375) opens, and once its toolbar
# is up the start button (129, 43, now 194, 64) starts the attack, which writes the run's record. Where it was
# drawn at 960 x 640 (86 to 172 across) the click would miss it.
xdotool mousemove --window "$window" 416 375 click 1
sleep 6
xdotool mousemove --window "$window" 200 64 click 1
sleep 1
kill -TERM "$started"
expect_ended "the session's end"
echo dump | SDL_AUDIODRIVER=dummy "$game" --headless --script - --data-dir "$work/data" >"$work/dump.json"
grep -q '"temp_level1":{' "$work/dump.json" || { echo "the start button was not where the click landed"; exit 1; }

log="$XDG_STATE_HOME/zorvath/zorvath.log.1"
grep -q "note: video driver x11, renderer " "$log" || { echo "the log names no driver and renderer:"; cat "$log"; exit 1; }
echo ok
