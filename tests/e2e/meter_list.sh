#!/bin/bash
# ventaro --list and --size through the real binary: the samples listed and
# sized back print the same data sheets, a spreadsheet's list, and the exit
# statuses.
source "$(dirname "$0")/lib.bash"

cd "$WORK"
for name in WATER OIL STEAM AIR GAS; do cp "$DATA/$name.CAS" .; done
"$BIN" --list WATER.CAS OIL.CAS STEAM.CAS AIR.CAS GAS.CAS >plant.csv 2>err || fail "--list: status $?"
[ -s err ] && fail "--list wrote to standard error: $(cat err)"
[ "$(grep -c $'\r$' plant.csv)" = 6 ] || fail "--list: not a header and five CR LF rows"
"$BIN" --list >template.csv || fail "--list without cases: status $?"
[ "$(wc -l <template.csv)" = 1 ] || fail "--list without cases: not the header alone"

mkdir sized
"$BIN" --size plant.csv --into sized >table.csv 2>err || fail "--size: status $? $(cat err)"
[ "$(wc -l <table.csv)" = 6 ] || fail "--size: the table has not a row per case"
for name in WATER OIL STEAM AIR GAS; do
  "$BIN" --print "$name.CAS" >a.prn 2>/dev/null
  "$BIN" --print "sized/$name.CAS" >b.prn 2>/dev/null
  cmp -s a.prn b.prn || fail "$name: the sized case prints another data sheet"
done

# --printer: the data sheets of all rows, as --print prints those case files.
mkdir printed
"$BIN" --size plant.csv --into printed --printer sheets.prn --table printed.csv 2>/dev/null || fail "--printer: status $?"
"$BIN" --print printed/WATER.CAS printed/OIL.CAS printed/STEAM.CAS printed/AIR.CAS printed/GAS.CAS >expected.prn 2>/dev/null
cmp -s sheets.prn expected.prn || fail "--size --printer: not the data sheets of the rows"

# The same under the 2003 equations.
mkdir printed2003
"$BIN" --size plant.csv --into printed2003 --edition 2003 --printer sheets2003.prn --table printed2003.csv 2>/dev/null ||
  fail "--edition 2003 --printer: status $?"
"$BIN" --print --edition 2003 printed2003/WATER.CAS printed2003/OIL.CAS printed2003/STEAM.CAS printed2003/AIR.CAS \
  printed2003/GAS.CAS >expected2003.prn 2>/dev/null
cmp -s sheets2003.prn expected2003.prn || fail "--size --edition 2003 --printer: not the 2003 data sheets of the rows"
grep -q 'ISO 5167:2003' printed2003.csv || fail "--size --edition 2003: the table is not computed by 2003"

# Nothing is replaced without --replace; with it all is.
set +e
"$BIN" --size plant.csv --into sized --table again.csv 2>err
status=$?
set -e
[ "$status" = 1 ] || fail "existing case files: status $status"
[ "$(head -1 err)" = "ventaro: plant.csv:2: WATER.CAS exists; not replaced" ] || fail "existing case file not named: $(cat err)"
"$BIN" --size plant.csv --into sized --replace --table again.csv 2>/dev/null || fail "--replace: status $?"

# A list from a spreadsheet: byte-order mark, semicolons, decimal commas.
printf '\xEF\xBB\xBFTag;Fluid type;Inlet pressure [bar];Pipe;Pipe diameter [mm];Pipe material;Device;Device material;Full-scale dp [kPa];Bore [mm]\r\nFT-7;Water;2,5;general;102,3;Carbon Steel;Flange taps;304 SS;25;61,4\r\n' >sheet.csv
"$BIN" --size sheet.csv --table sheet-table.csv 2>/dev/null || fail "spreadsheet list: status $?"
[ -f FT-7.CAS ] || fail "spreadsheet list: no FT-7.CAS"
grep -q '^FT-7.CAS,FT-7,' sheet-table.csv || fail "spreadsheet list: the table row $(cat sheet-table.csv)"

# A bad row: status 1, the others still sized; an unknown column: status 2, nothing written.
printf 'tag,fluid type,pipe,pipe diameter,pipe material,device,device material,full-scale dp,beta\r\nB-1,water,general,.1,Carbon Steel,Flange taps,304 SS,abc,.6\r\nB-2,water,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n' >bad.csv
set +e
"$BIN" --size bad.csv --table bad-table.csv 2>err
status=$?
set -e
[ "$status" = 1 ] || fail "a bad row: status $status"
[ "$(head -1 err)" = "ventaro: bad.csv:2: column 'full-scale dp': 'abc' is not a number" ] || fail "a bad row: $(cat err)"
[ -f B-2.CAS ] && [ ! -f B-1.CAS ] || fail "a bad row: the wrong case files"
printf 'tag,colour\r\nC-1,red\r\n' >unknown.csv
set +e
"$BIN" --size unknown.csv --table unknown-table.csv 2>err
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown column: status $status"
[ -e unknown-table.csv ] && fail "an unknown column: the table was written"
ls -a | grep -q '^\.ventaro-' && fail "a temporary file was left behind"
exit 0
