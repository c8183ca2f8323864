# A printer command runs in a process group of its own: what it starts (a
# script's sleep) is stopped with it on time-out, and when a signal ends the
# program, in batch and in the interactive program. Batch output never goes
# into a case file, and never replaces a device or a FIFO.
source "$(dirname "$0")/lib.bash"
cp "$DATA/WATER.CAS" "$WORK/"

# True once the process has ended (gone, or a zombie nobody has reaped).
gone() {
  local i
  for i in $(seq 60); do
    [ -e "/proc/$1" ] || return 0
    sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | grep -q '^Z' && return 0
    sleep 0.05
  done
  return 1
}

# The printer command: starts a sleep, writes its own, its parent's and the
# sleep's ids, then neither reads nor ends.
printf '%s\n' '#!/bin/sh' "sleep 600 &" "echo \$! >'$WORK/sleep.pid'" "echo \$PPID >'$WORK/program.pid'" \
  "echo \$\$ >'$WORK/command.pid'" 'wait' >"$WORK/spawner.sh"
chmod +x "$WORK/spawner.sh"
ids_written() {
  local i
  for i in $(seq 100); do
    [ -s "$WORK/sleep.pid" ] && [ -s "$WORK/command.pid" ] && [ -s "$WORK/program.pid" ] && return 0
    sleep 0.05
  done
  fail "the printer command did not start"
}

# Batch, time-out.
set +e
"$BIN" --print "$WORK/WATER.CAS" --printer "|$WORK/spawner.sh" --printer-timeout 1 </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
set -e
[ "$status" = 1 ] || fail "batch time-out: status $status"
gone "$(cat "$WORK/command.pid")" || fail "batch time-out: the command runs on"
gone "$(cat "$WORK/sleep.pid")" || fail "batch time-out: the command's sleep runs on"
rm -f "$WORK"/*.pid

# Batch, ended by SIGTERM while the command is waited for.
"$BIN" --print "$WORK/WATER.CAS" --printer "|$WORK/spawner.sh" </dev/null >"$WORK/out" 2>"$WORK/err" &
batch=$!
ids_written
kill -TERM "$batch"
set +e
wait "$batch"
status=$?
set -e
[ "$status" = 143 ] || fail "batch SIGTERM: status $status"
gone "$(cat "$WORK/command.pid")" || fail "batch SIGTERM: the command runs on"
gone "$(cat "$WORK/sleep.pid")" || fail "batch SIGTERM: the command's sleep runs on"
rm -f "$WORK"/*.pid

# Interactive, ended by SIGTERM and by a closed terminal (SIGHUP) while the printout waits.
for sig in TERM HUP; do
  fresh_server
  start --printer "'|$WORK/spawner.sh'"
  to_main_menu
  print_case WATER
  ids_written
  kill -"$sig" "$(cat "$WORK/program.pid")"
  gone "$(cat "$WORK/program.pid")" || fail "interactive $sig: the program runs on"
  gone "$(cat "$WORK/command.pid")" || fail "interactive $sig: the command runs on"
  gone "$(cat "$WORK/sleep.pid")" || fail "interactive $sig: the command's sleep runs on"
  rm -f "$WORK"/*.pid
done

# An output that is one of the case files is refused with status 2, the case kept.
cp "$DATA/OIL.CAS" "$WORK/"
cp "$WORK/OIL.CAS" "$WORK/OIL.orig"
for args in "--table $WORK/WATER.CAS $WORK/OIL.CAS --output $WORK/OIL.CAS" \
            "--print $WORK/OIL.CAS --printer $WORK/OIL.CAS"; do
  set +e
  # shellcheck disable=SC2086
  "$BIN" $args </dev/null >"$WORK/out" 2>"$WORK/err"
  status=$?
  set -e
  [ "$status" = 2 ] || fail "$args: status $status"
  grep -qF "OIL.CAS" "$WORK/err" || fail "$args: no message: $(cat "$WORK/err")"
  cmp -s "$WORK/OIL.CAS" "$WORK/OIL.orig" || fail "$args: the case file changed"
done

# Devices and FIFOs are written into, never replaced.
"$BIN" --table "$WORK/WATER.CAS" --output /dev/null </dev/null
[ -c /dev/null ] || fail "/dev/null is no longer a character device"
mkfifo "$WORK/table.csv"
cat "$WORK/table.csv" >"$WORK/got.csv" &
reader=$!
"$BIN" --table "$WORK/WATER.CAS" --output "$WORK/table.csv" </dev/null
wait "$reader"
[ -p "$WORK/table.csv" ] || fail "the FIFO was replaced"
grep -q "^$WORK/WATER.CAS,FT-101," "$WORK/got.csv" || fail "the FIFO's reader got no table"

# A table into a pipe nobody reads ends with the time-out. The pipe is a
# FIFO this script holds open without ever reading it.
mkfifo "$WORK/stalled"
exec 4<>"$WORK/stalled"
cases=()
for i in $(seq 600); do cases+=("$WORK/WATER.CAS"); done
started=$SECONDS
set +e
"$BIN" --table "${cases[@]}" --printer-timeout 1 2>"$WORK/err" </dev/null >"$WORK/stalled"
status=$?
set -e
exec 4<&-
[ "$status" = 1 ] || fail "table into a stalled pipe: status $status"
((SECONDS - started <= 15)) || fail "table into a stalled pipe: took $((SECONDS - started)) s"
grep -qF "took nothing" "$WORK/err" || fail "table into a stalled pipe: no message: $(cat "$WORK/err")"
exit 0
