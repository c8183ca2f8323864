#!/bin/bash
# ventaro --table: the CSV summary on standard output or in a file, and the
# progress line that shows only on a terminal.
source "$(dirname "$0")/lib.bash"
for name in WATER OIL STEAM AIR GAS; do cp "$DATA/$name.CAS" .; done
"$BIN" --table WATER.CAS OIL.CAS STEAM.CAS AIR.CAS GAS.CAS >out.csv 2>err || fail "--table: status $?"
[ -s err ] && fail "--table wrote to standard error: $(cat err)"
[ "$(wc -l <out.csv)" = 6 ] || fail "--table: not a header and five rows"
[ "$(grep -c $'\r$' out.csv)" = 6 ] || fail "--table: records do not end with CR LF"
head -1 out.csv | grep -q '^file,tag,case header,' || fail "--table: header row"
grep -q '^WATER.CAS,FT-101,"Cooling water, unit 3",' out.csv || fail "--table: the water row"

# --output: the same table, replaced whole.
echo "old" >table.csv
"$BIN" --table --output table.csv WATER.CAS OIL.CAS STEAM.CAS AIR.CAS GAS.CAS 2>err || fail "--output: status $?"
cmp -s table.csv out.csv || fail "--output differs from standard output"
ls -a | grep -q '^\.ventaro-' && fail "--output left a temporary file"

# Many cases, standard error not a terminal: no progress line, the failure named.
for i in $(seq -w 1 59); do cp WATER.CAS "C$i.CAS"; done
set +e
"$BIN" --table C*.CAS MISSING.CAS --output many.csv 2>err
status=$?
set -e
[ "$status" = 1 ] || fail "a missing case: status $status"
[ "$(cat err)" = "ventaro: MISSING.CAS: cannot read: No such file or directory" ] || fail "standard error: $(cat err)"
[ "$(wc -l <many.csv)" = 61 ] || fail "many cases: $(wc -l <many.csv) records"

# On a terminal the progress line rewrites itself and ends complete.
start --table --output tty.csv C*.CAS MISSING.CAS
wait_for "EXIT=1"
wait_for "ventaro: 60/60 cases, 1 failed"
[ "$(screen_text | grep -c 'cases, ')" = 1 ] || fail "more than one progress line"
screen_text | grep -qx "ventaro: MISSING.CAS: cannot read: No such file or directory" || fail "failure not on its own line"
cmp -s tty.csv many.csv || fail "the table on a terminal differs"

# A table that goes to the same terminal gets no progress line in between.
fresh_server
start --table C*.CAS MISSING.CAS
wait_for "EXIT=1"
tmux -L "$SOCK" capture-pane -p -S - -t 0 | grep -q "cases, " && fail "a progress line over the table"
screen_text | grep -q '^C59.CAS,FT-101,' || fail "the table is not on the terminal"
exit 0
