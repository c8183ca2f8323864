# A printer command that never takes the printout is, after the time-out,
# "Look after your printer" and the main menu, the command stopped; in batch
# mode the same time-out ends with status 1 and the reason on standard error.
source "$(dirname "$0")/lib.bash"
cp "$DATA/WATER.CAS" "$WORK/"

printf '%s\n' '#!/bin/sh' "echo \$\$ >'$WORK/printer.pid'" 'exec sleep 600' >"$WORK/slow.sh"
chmod +x "$WORK/slow.sh"
start --printer "'|$WORK/slow.sh'" --printer-timeout 1
to_main_menu
print_case WATER
expect_printer_timeout
[ -s "$WORK/printer.pid" ] || fail "the printer command did not run"
kill -0 "$(cat "$WORK/printer.pid")" 2>/dev/null && fail "the printer command was not stopped"
end_program

set +e
started=$SECONDS
"$BIN" --print "$WORK/WATER.CAS" --printer "|$WORK/slow.sh" --printer-timeout 1 </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
set -e
[ "$status" = 1 ] || fail "batch: status $status"
((SECONDS - started <= 5)) || fail "batch: the time-out took $((SECONDS - started)) s"
grep -qF "Look after your printer" "$WORK/err" || fail "batch: no message: $(cat "$WORK/err")"
kill -0 "$(cat "$WORK/printer.pid")" 2>/dev/null && fail "batch: the printer command was not stopped"
exit 0
