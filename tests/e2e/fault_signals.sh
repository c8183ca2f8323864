# SIGTRAP and SIGSTKFLT end the program as the other ending signals do: with
# the terminal restored (normal screen, cursor shown, canonical mode), SIGTRAP
# by its default action after the restore.
source "$(dirname "$0")/lib.bash"
base=$SOCK

restored() {
  local what=$1
  wait_for "EXIT="
  wait_for "MODE="
  screen_text | grep -qx "MODE=icanon" || fail "$what: terminal left in raw mode"
  [ "$(pane_var alternate_on)" = 0 ] || fail "$what: alternate screen not left"
  [ "$(pane_var cursor_flag)" = 1 ] || fail "$what: cursor left hidden"
}

for sig in TRAP STKFLT; do
  SOCK="$base-$sig"  # a fresh server each round: a dying one cannot take the next session
  start
  wait_for "P r o g r a m   V E N T A R O"
  [ "$(pane_var alternate_on)" = 1 ] || [ "$(pane_var cursor_flag)" = 0 ] || fail "$sig: not in full-screen mode"
  kill -s "$sig" "$(program_pid)"
  restored "$sig"
  screen_text | grep -q "EXIT=1[0-9][0-9]" || fail "$sig: unexpected status"
  tmux -L "$SOCK" kill-server 2>/dev/null || true
done
exit 0
