# Without a terminal, or in one that is too small, the program refuses with status 2.
source "$(dirname "$0")/lib.bash"
set +e
"$BIN" </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
set -e
[ "$status" = 2 ] || fail "no terminal: status $status"
grep -q "terminal" "$WORK/err" || fail "no terminal: message missing"

"$BIN" --version | grep -q "1.02" || fail "--version"
"$BIN" --help | grep -q -- "--print" || fail "--help"
set +e
"$BIN" --bogus >/dev/null 2>&1
status=$?
set -e
[ "$status" = 2 ] || fail "unknown option: status $status"

for bad in 0 -1 abc 1.5 3601 ""; do
  set +e
  "$BIN" --printer-timeout "$bad" </dev/null >/dev/null 2>"$WORK/err"
  status=$?
  set -e
  [ "$status" = 2 ] || fail "--printer-timeout '$bad': status $status"
  grep -q "whole number of seconds" "$WORK/err" || fail "--printer-timeout '$bad': message missing"
done

# Standard output is the screen of the interactive program.
for how in "--printer -" "VENTARO_PRINTER=-"; do
  set +e
  if [ "$how" = "--printer -" ]; then "$BIN" --printer - >/dev/null 2>"$WORK/err"
  else VENTARO_PRINTER=- "$BIN" >/dev/null 2>"$WORK/err"; fi
  status=$?
  set -e
  [ "$status" = 2 ] || fail "$how: status $status"
  grep -qF -- "$how (standard output) is for --print only" "$WORK/err" || fail "$how: message missing"
done

new_session "sh -c '\"$BIN\"; echo EXIT=\$?; sleep 60'" 70 20
wait_for "EXIT=2"
wait_for "at least 80 x 25"

# 80 x 24, as most terminals open: refused, saying how to get the 25th row;
# the way it names for tmux then starts the program.
fresh_server
new_session "sh -c '\"$BIN\"; echo EXIT=\$?; exec sh'" 80 24
wait_for "EXIT=2"
wait_for "(it is 80 x 24)"
wait_for "resize -s 25 80"
wait_for "tmux resize-window -x 80 -y 25"
tmux -L "$SOCK" resize-window -x 80 -y 25
tmux -L "$SOCK" send-keys "clear; \"$BIN\"" Enter
wait_for "P r o g r a m   V E N T A R O"

# A terminal that cannot place the cursor, or of a type nobody knows, is refused.
for term in dumb nosuchterminal; do
  fresh_server
  new_session "env TERM=$term '$BIN'; echo EXIT=\$?; sleep 60"
  wait_for "EXIT=2"
  case $term in
    dumb) wait_for "the terminal type 'dumb' cannot place the cursor" ;;
    *) wait_for "unknown terminal type 'nosuchterminal'" ;;
  esac
done
exit 0
