# A printer that does not take the printout in time is "Look after your
# printer" and the main menu; a printer command never writes on the screen.
source "$(dirname "$0")/lib.bash"
cp "$DATA/WATER.CAS" "$WORK/"

# Loads WATER.CAS and asks for the data sheet.
print_water() {
  to_main_menu
  load_case WATER
  keys Escape
  wait_for "Main Selection"
  print_sheet
}

# A command that never ends, and a FIFO nobody reads, with a time-out of 1 s.
mkfifo "$WORK/printer.fifo"
printf '%s\n' '#!/bin/sh' "echo \$\$ >'$WORK/printer.pid'" 'exec sleep 600' >"$WORK/slow.sh"
chmod +x "$WORK/slow.sh"
for dest in "|$WORK/slow.sh" "$WORK/printer.fifo"; do
  fresh_server
  start --printer "'$dest'" --printer-timeout 1
  print_water
  started=$SECONDS
  wait_for "Look after your printer"
  ((SECONDS - started <= 5)) || fail "$dest: the time-out took $((SECONDS - started)) s"
  wait_for "Main Selection"
  pid=$(program_pid)
  [ -n "$pid" ] || fail "$dest: the program ended"
  [ -z "$(ps -o pid= --ppid "$pid")" ] || fail "$dest: the printer command still runs"
  if [ "$dest" != "$WORK/printer.fifo" ]; then
    [ -s "$WORK/printer.pid" ] || fail "the printer command did not run"
    kill -0 "$(cat "$WORK/printer.pid")" 2>/dev/null && fail "the printer command was not stopped"
  fi
  end_program
done

# Batch mode: the same time-out, exit status 1 and the reason on standard error.
set +e
started=$SECONDS
"$BIN" --print "$WORK/WATER.CAS" --printer "|$WORK/slow.sh" --printer-timeout 1 </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
set -e
[ "$status" = 1 ] || fail "batch: status $status"
((SECONDS - started <= 5)) || fail "batch: the time-out took $((SECONDS - started)) s"
grep -qF "Look after your printer" "$WORK/err" || fail "batch: no message: $(cat "$WORK/err")"
kill -0 "$(cat "$WORK/printer.pid")" 2>/dev/null && fail "batch: the printer command was not stopped"

# The output of a printer command goes nowhere near the screen.
fresh_server
start --printer "'|tee $WORK/OUT'"
print_water
wait_for "Press P to print again, F to eject page, else any key"
sleep 0.3
screen_text | grep -qF "Page 1: Device data" && fail "the command wrote over the screen"
grep -qF "Page 1: Device data" "$WORK/OUT" || fail "the command got no data sheet"
keys x
wait_for "Main Selection"
exit 0
