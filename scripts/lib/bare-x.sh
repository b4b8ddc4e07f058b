# Sourced by the scripts that run the game in a real window on an X server of their own, with no window
# manager. Gives a scratch folder $work and a list $pids, both cleaned up at exit.

# Skips the caller (77) where a tool it needs is missing.
needs() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
  done
}

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A killed server or game may still be writing its log into the folder.
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the X server with one screen of the geometry given (WxHxDEPTH) and points DISPLAY at it.
bare_x() {
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
}
