#!/usr/bin/env bash
# A full-screen window covers the whole screen of an X server that has no window manager to act on the
# full-screen request. Skipped (77) where there is no Xvfb.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../../scripts/lib/bare-x.sh"
needs Xvfb xwininfo

bare_x 1280x800x24

SDL_AUDIODRIVER=dummy "$game" --fullscreen --mute --data-dir "$work/data" >"$work/game.log" 2>&1 &
pids+=($!)
geometry=""
for _ in $(seq 100); do
  if geometry=$(xwininfo -name Zorvath 2>/dev/null) && [ -n "$geometry" ]; then break; fi
  sleep 0.1
done
field() { sed -n "s/^ *$1: *//p" <<<"$geometry"; }
got="$(field 'Absolute upper-left X') $(field 'Absolute upper-left Y') $(field Width) $(field Height)"
if [ "$got" != "0 0 1280 800" ]; then
  echo "the full-screen window is at x y width height \"$got\", not \"0 0 1280 800\""
  cat "$work/game.log"
  exit 1
fi
