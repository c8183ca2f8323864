# A --size run ended by a signal: the temporary files of the case files not
# yet in place and of the table are removed, the case files in place are
# whole, a printer command ends with it; a kill -9 leaves the temporary files
# of one batch at most, which the next run removes.
source "$(dirname "$0")/lib.bash"
cd "$WORK"

"$BIN" --list "$DATA/WATER.CAS" >one.csv
row=$(sed -n 2p one.csv)
{
  head -1 one.csv
  for i in $(seq 30000); do echo "W$i${row#WATER}"; done
} >big.csv

temporaries() { find "$@" -maxdepth 1 -name '.ventaro-*' | wc -l; }

# Starts --size of the big list into DIR in the background (the words after
# DIR added), with job control so that SIGINT is not ignored, and waits until
# a batch is in place and the files of the next are being written. Those of
# new names have no name until they are linked; with --replace they are
# temporary files, to be seen.
start_size() {
  local dir=$1
  shift
  set -m
  "$BIN" --size big.csv --into "$dir" --table "$dir.csv" "$@" </dev/null >/dev/null 2>/dev/null &
  size=$!
  set +m
  local i
  for i in $(seq 1000); do
    if [ "$*" = --replace ]; then
      [ -n "$(find "$dir" -maxdepth 1 -name '.ventaro-*' -print -quit)" ] && return 0
    else
      [ -e "$dir/W1.CAS" ] && return 0
    fi
    sleep 0.005
  done
  fail "no case file was put in place in $dir"
}

# The case files in place are whole, each to its last line.
expect_whole() {
  [ "$(find "$1" -maxdepth 1 -name '*.CAS' -exec tail -qn1 {} + | sort -u)" = "$(tail -n1 one-case/W1.CAS)" ] ||
    fail "$2: a case file is not whole"
}
mkdir one-case
head -2 big.csv >one-row.csv
"$BIN" --size one-row.csv --into one-case --table one-case.csv 2>/dev/null || fail "one row: status $?"

# Every case file of the list, for the runs with --replace to replace.
mkdir all
"$BIN" --size big.csv --into all --table all.csv 2>/dev/null || fail "all rows: status $?"

for sig in TERM INT HUP; do
  for replace in "" --replace; do
    out="out-$sig$replace"
    if [ -n "$replace" ]; then cp -al all "$out"; else mkdir "$out"; fi
    start_size "$out" $replace
    kill -"$sig" "$size"
    set +e
    wait "$size"
    status=$?
    set -e
    [ "$status" -gt 128 ] || fail "SIG$sig $replace: the run ended with status $status before the signal"
    [ "$(temporaries "$out" .)" = 0 ] || fail "SIG$sig $replace: temporary files left: $(ls -a "$out" . | grep ventaro | head)"
    [ ! -e "$out.csv" ] || fail "SIG$sig $replace: an incomplete table was put in place"
    expect_whole "$out" "SIG$sig $replace"
  done
done

# kill -9 cannot be caught: at most one batch of case files and the table.
mkdir out-KILL
start_size out-KILL
kill -KILL "$size"
wait "$size" || true
left=$(temporaries out-KILL)
((left <= 2000)) || fail "kill -9: $left temporary case files left"
expect_whole out-KILL "kill -9"
"$BIN" --size one.csv --into out-KILL --table again.csv 2>/dev/null || fail "the run after kill -9: status $?"
[ "$(temporaries out-KILL .)" = 0 ] || fail "the run after kill -9 left the temporary files"

# Two runs into one directory at once: each name is written by one of them;
# the other, without --replace, reports it instead of replacing it.
mkdir both
"$BIN" --size big.csv --into both --table a.csv 2>a.err &
first=$!
"$BIN" --size big.csv --into both --table b.csv 2>b.err || true
wait "$first" || true
[ "$(find both -name '*.CAS' | wc -l)" = 30000 ] || fail "two runs: not one case file per row"
refused=$(cat a.err b.err | grep -c ': W[0-9]*\.CAS exists; not replaced$' || true)
[ "$refused" = 30000 ] || fail "two runs: $refused rows refused, not one for each name the other run wrote"
expect_whole both "two runs"

# A printer command is ended with the run, as --print ends it.
printf '%s\n' '#!/bin/sh' "sleep 600 &" "echo \$! >'$WORK/sleep.pid'" "echo \$\$ >'$WORK/command.pid'" 'wait' \
  >spawner.sh
chmod +x spawner.sh
mkdir printed
"$BIN" --size one.csv --into printed --table printed.csv --printer "|$WORK/spawner.sh" </dev/null >/dev/null 2>&1 &
size=$!
for _ in $(seq 200); do [ -s sleep.pid ] && [ -s command.pid ] && break; sleep 0.05; done
[ -s sleep.pid ] && [ -s command.pid ] || fail "the printer command did not start"
kill -TERM "$size"
set +e
wait "$size"
status=$?
set -e
[ "$status" = 143 ] || fail "--size --printer SIGTERM: status $status"
for pid in "$(cat command.pid)" "$(cat sleep.pid)"; do
  for _ in $(seq 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  ! kill -0 "$pid" 2>/dev/null || fail "--size --printer SIGTERM: process $pid of the command runs on"
done
[ "$(temporaries printed .)" = 0 ] || fail "--size --printer SIGTERM: the table's temporary file was left"
exit 0
