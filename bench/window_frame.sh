#!/usr/bin/env bash
# Level 5 with its full-budget castle in a real window under a bare X server, drawn by SDL's software renderer
# straight into the X window, the game pinned to two cores: the build view while the world is dragged back
# and forth, then the attack and its end. Prints, for each stretch, the CPU time the game's process used
# (from /proc) per 1/60 s of wall clock, then the game's own timing (--debug) every five seconds: pictures a
# second, and the ms of work of a drawn picture as mean, median, 99th percentile and longest; the peak
# resident memory of the game's process; and, once the game is closed, its timing of each phase (the level
# list, the build view, the attack, the end view, the level-complete screen): the median, 99th percentile and
# longest picture, and how soon its first picture was shown.
#
#   bench/window_frame.sh [BUILD_DIR] [WIDTHxHEIGHT]      (default build/release, 960x640)
#
# Skipped (77) where there is no Xvfb or xdotool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
size=${2:-960x640}
w=${size%x*} h=${size#*x}
source "$root/scripts/lib/bare-x.sh"
needs Xvfb xdotool

# The player's data of the frame benchmark's level 5 scene: every level open, the castle built.
ZORVATH_BENCH_DATA="$work/data" "$build/bench/bench_frame" --benchmark_filter='BM_GameFrame/LevelFiveBuilt/960x640' \
  --benchmark_min_time=0.01 >/dev/null

bare_x 1920x1200x24

# SDL would otherwise present a software-drawn window through OpenGL, which a bare X server renders in
# software too.
SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy \
  taskset -c 0,1 "$build/zorvath" --mute --debug --size "$size" --data-dir "$work/data" \
  2> >(while IFS= read -r line; do echo "$(date +%s.%N) $line"; done >"$work/game.log") &
game=$!
pids+=($game)
start=$(date +%s.%N)
wid=""
for _ in $(seq 100); do
  wid=$(xdotool search --name Zorvath 2>/dev/null | head -1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || { echo "no window"; exit 1; }

at() { xdotool mousemove --window "$wid" $(($1 * w / 960)) $(($2 * h / 640)); }
cpu() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
stretch() {  # NAME COMMAND...: runs the command, then tells the CPU time the game used meanwhile
  local name=$1 c0 t0
  shift
  c0=$(cpu)
  t0=$(date +%s.%N)
  echo "$t0 == $name" >>"$work/marks"
  "$@"
  awk -v n="$name" -v c="$(($(cpu) - c0))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$(date +%s.%N)" \
    'BEGIN { printf "%s: %.1f s, CPU %.2f s, %.1f ms a 1/60 s\n", n, t1 - t0, c / hz, c / hz * 1000 / ((t1 - t0) * 60) }'
}
drag() {  # the world dragged back and forth for $1 seconds
  local end=$((SECONDS + $1)) x
  at 420 470
  xdotool mousedown 1
  while [ $SECONDS -lt $end ]; do
    for x in $(seq 420 8 620) $(seq 620 -8 420); do
      at "$x" 470
      sleep 0.016
    done
  done
  xdotool mouseup 1
}

sleep 3
at 559 401 && xdotool click 1  # level 5
sleep 4                        # the opening camera move and the toolbar
stretch "build view, dragged" drag 11
at 128 42 && xdotool click 1   # start
stretch "attack" sleep 30
stretch "end view and level-complete screen" sleep 6
echo "peak memory: $(awk '/VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$game/status")"
# Closed as the desktop closes it, so that the game tells the phase still shown.
kill -TERM "$game"
wait "$game" || true
sleep 0.5
echo "each phase, from the game's own timing (the build view's first picture is the level shown after the tap):"
grep -E "window, " "$work/game.log" | cut -d' ' -f2-
echo "every five seconds, seconds from the game's start:"
sort -n "$work/marks" "$work/game.log" | grep -E "==|window:" |
  awk -v s="$start" '{ $1 = sprintf("%5.1f", $1 - s); print }'
