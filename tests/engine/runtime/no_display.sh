#!/usr/bin/env bash
# Started with no display and without --headless, the game says so in one line on standard error, names
# --headless, and ends at once with a failure, having taken no lock on the player's data. The run's log
# file holds the version and the same error.
set -euo pipefail
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
# The bound only catches a game that runs on unseen: the start itself takes a fraction of it.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$work/state" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  timeout 20 "$game" --data-dir "$work/data" >"$work/out" 2>"$work/err" || status=$?

fail() { echo "$1"; echo "--- standard error:"; cat "$work/err"; exit 1; }
[ "$status" -ne 124 ] || fail "the game still ran without a display"
[ "$status" -ne 0 ] || fail "the game ended with success without a display"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
grep -q "no display" "$work/err" || fail "standard error does not say that there is no display"
grep -q -- "--headless" "$work/err" || fail "standard error does not name --headless"
[ ! -e "$work/data/zorvath.lock" ] || fail "the failed start made the data folder's lock"
log="$work/state/zorvath/zorvath.log"
[ -f "$log" ] || fail "no log file in \$XDG_STATE_HOME/zorvath"
grep -q "note: zorvath " "$log" || fail "the log does not give the version"
grep -qF "$(sed 's/^zorvath: //' "$work/err")" "$log" || fail "the log does not hold the error"
echo ok
