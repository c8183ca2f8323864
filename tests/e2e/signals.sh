# SIGINT, SIGTERM and SIGHUP end the program with the terminal restored:
# normal screen, cursor shown, canonical mode.
source "$(dirname "$0")/lib.bash"
base=$SOCK
for sig in INT TERM HUP; do
  SOCK="$base-$sig"  # a fresh server each round: a dying one cannot take the next session
  start
  wait_for "P r o g r a m   V E N T A R O"
  [ "$(pane_var alternate_on)" = 1 ] || [ "$(pane_var cursor_flag)" = 0 ] || fail "$sig: not in full-screen mode"
  if [ "$sig" = INT ]; then keys C-c; else kill -"$sig" "$(program_pid)"; fi
  wait_for "EXIT="
  wait_for "MODE="
  screen_text | grep -qx "MODE=icanon" || fail "$sig: terminal left in raw mode"
  [ "$(pane_var alternate_on)" = 0 ] || fail "$sig: alternate screen not left"
  [ "$(pane_var cursor_flag)" = 1 ] || fail "$sig: cursor left hidden"
  screen_text | grep -q "EXIT=1[0-9][0-9]" || fail "$sig: unexpected status"
  tmux -L "$SOCK" kill-server 2>/dev/null || true
done
exit 0
