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
printf '\xEF\xBB\xBFTag;Fluid type;Inlet pressure [bar];Inlet temperature;Pipe;Pipe diameter [mm];Pipe material;Device;Device material;Full-scale dp [kPa];Bore [mm]\r\nFT-7;Water;2,5;20;general;102,3;Carbon Steel;Flange taps;304 SS;25;61,4\r\n' >sheet.csv
"$BIN" --size sheet.csv --table sheet-table.csv 2>/dev/null || fail "spreadsheet list: status $?"
[ -f FT-7.CAS ] || fail "spreadsheet list: no FT-7.CAS"
grep -q '^FT-7.CAS,FT-7,' sheet-table.csv || fail "spreadsheet list: the table row $(cat sheet-table.csv)"

# A bad row: status 1, the others still sized; an unknown column: status 2, nothing written.
printf 'tag,fluid type,inlet pressure,inlet temperature,pipe,pipe diameter,pipe material,device,device material,full-scale dp,beta\r\nB-1,water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,abc,.6\r\nB-2,\033]0;title\007water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\nB-3,water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n' >bad.csv
set +e
"$BIN" --size bad.csv --table bad-table.csv 2>err
status=$?
set -e
[ "$status" = 1 ] || fail "a bad row: status $status"
[ "$(head -1 err)" = "ventaro: bad.csv:2: column 'full-scale dp': 'abc' is not a number" ] || fail "a bad row: $(cat err)"
[ -f B-3.CAS ] && [ ! -f B-1.CAS ] || fail "a bad row: the wrong case files"
# A cell's control characters are shown, never sent to the terminal.
grep -qF "bad.csv:3: column 'fluid type': '\\x1b]0;title\\x07water' is not a fluid type" err ||
  fail "a control character not shown escaped: $(cat -v err)"
grep -q "$(printf '\033')" err bad-table.csv && fail "a control character reached stderr or the table"
printf 'tag,colour\r\nC-1,red\r\n' >unknown.csv
set +e
"$BIN" --size unknown.csv --table unknown-table.csv 2>err
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown column: status $status"
[ -e unknown-table.csv ] && fail "an unknown column: the table was written"
# The semicolon dialect: decimal commas, and the list sizes as the comma list.
"$BIN" --list "$DATA"/WATER.CAS "$DATA"/STEAM.CAS --csv semicolon --output semi.csv || fail "--list --csv semicolon: status $?"
head -1 semi.csv | grep -q '^file;tag;header;' || fail "--csv semicolon: not semicolons: $(head -1 semi.csv)"
grep -q ';0,1;' semi.csv || fail "--csv semicolon: no decimal comma"
grep -q 'E[+-]' semi.csv && fail "--list: a number with an exponent"
mkdir semi && "$BIN" --size semi.csv --into semi --table semi-table.csv --csv semicolon 2>/dev/null || fail "semicolon list: status $?"
cmp -s semi/WATER.CAS sized/WATER.CAS || fail "semicolon list: WATER.CAS differs from the comma list's"
head -1 semi-table.csv | grep -q '^file;' || fail "--size --csv semicolon: the table is not in semicolons"
# A list that is not UTF-8 text: status 2, said once, nothing written.
printf '\xff\xfet\000a\000g\000\r\000\n\000' >utf16.csv
set +e
"$BIN" --size utf16.csv --into sized --table utf16-table.csv 2>err
status=$?
set -e
[ "$status" = 2 ] || fail "a UTF-16 list: status $status"
[ "$(cat err)" = "ventaro: utf16.csv: the list is UTF-16: save it as CSV UTF-8" ] || fail "a UTF-16 list: $(cat -v err)"
[ -e utf16-table.csv ] && fail "a UTF-16 list: the table was written"
ls -a | grep -q '^\.ventaro-' && fail "a temporary file was left behind"
exit 0
