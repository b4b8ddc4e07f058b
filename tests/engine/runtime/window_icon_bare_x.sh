#!/usr/bin/env bash
# The window carries the game's icon for the title bar and the task bar: an X server with no window manager
# shows what the game itself set. Skipped (77) where there is no Xvfb.
set -euo pipefail
game=$1
source "$(dirname "$0")/../../../scripts/lib/bare-x.sh"
needs Xvfb xwininfo xprop

bare_x 1024x768x24

SDL_AUDIODRIVER=dummy "$game" --mute --data-dir "$work/data" >"$work/game.log" 2>&1 &
pids+=($!)
# The icon is set just after the window is made: wait for both.
window=""
icon=""
for _ in $(seq 100); do
  window=$(xwininfo -name Zorvath 2>/dev/null | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p') || true
  [ -n "$window" ] && icon=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -c 400) || true
  grep -q "Icon (" <<<"$icon" && break
  sleep 0.1
done
if ! grep -q "Icon (64 x 64)" <<<"$icon"; then
  echo "the window's icon is not the game's 64 x 64 picture: $icon"
  cat "$work/game.log"
  exit 1
fi
