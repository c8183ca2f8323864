# Gauge pressures, flashing liquids and named corrections through the batch
# modes of the real binary.
source "$(dirname "$0")/lib.bash"

# The value of a column of row n (1 = the first after the header) of a table
# whose cells hold no commas.
cell() {
  local table=$1 row=$2 name=$3 at
  at=$(head -1 "$table" | tr -d '\r' | tr ',' '\n' | grep -nx -- "$name" | cut -d: -f1)
  [ -n "$at" ] || fail "no column '$name' in $table"
  sed -n "$((row + 1))p" "$table" | tr -d '\r' | cut -d, -f"$at"
}

size() {
  set +e
  "$BIN" --size "$1" --table "$2" 2>"$3"
  status=$?
  set -e
}

# Steam meant at 3 bar gauge: in "bar g" it is the meter of 4.01325 bar a,
# not the one of 3 bar a (about 7 % larger a bore).
H="tag,fluid type,inlet pressure [PU],inlet temperature,pipe,pipe diameter [mm],pipe material,device,device material,compute,full-scale flow [t/h],full-scale dp [kPa]"
for p in "G bar g 3" "A bar 4.01325" "B bar 3"; do
  set -- $p
  tag=$1 value=${!#} unit=${p#* }
  unit=${unit% *}
  printf '%s\r\nS-%s,steam,%s,160,general,100,Carbon Steel,Flange taps,304 SS,bore,2,25\r\n' \
    "${H/PU/$unit}" "$tag" "$value" >"steam-$tag.csv"
  size "steam-$tag.csv" "steam-$tag.table" err
  [ "$status" = 0 ] || fail "steam in $unit: status $status: $(cat err)"
done
gauge=$(cell steam-G.table 1 "bore (20 deg C)")
[ "$gauge" = "$(cell steam-A.table 1 "bore (20 deg C)")" ] || fail "3 bar g is not 4.01325 bar: $gauge"
[ "$gauge" != "$(cell steam-B.table 1 "bore (20 deg C)")" ] || fail "3 bar g sized as 3 bar a"
# The case file keeps the gauge unit, and its sheet says what the pressures are.
"$BIN" --print S-G.CAS --printer steam.txt 2>err || fail "--print of a gauge case: $(cat err)"
grep -q "Pressures in bar g are gauge, against 1.01325 bar a." steam.txt || fail "no gauge note on the sheet"
grep -Eq "Inlet pressure +3 +bar g" steam.txt || fail "the inlet pressure is not 3 bar g: $(grep -a 'Inlet pressure' steam.txt)"
grep -Eq "Full sc. pressure loss +[.0-9]+ +bar" steam.txt || fail "the pressure loss is not in bar"

# Water at 1.01325 bar a and 25 deg C asked for a dp of 300 kPa: the dp is
# brought to p1, so p2 is 0; said as a correction (status 1) and as flashing.
H="tag,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,device material,compute,full-scale flow [t/h],full-scale dp [kPa],liquid vapour pressure [bar]"
printf '%s\r\nW-1,water,1.01325,25,general,100,Carbon Steel,Flange taps,304 SS,bore,50,300,\r\n' "$H" >w1.csv
size w1.csv w1.table err
[ "$status" = 1 ] || fail "a corrected dp: status $status"
grep -qx "ventaro: w1.csv:2: corrected full-scale dp 300 -> 101.32 kPa (at most the inlet pressure)" err ||
  fail "the dp correction is not named: $(cat err)"
grep -qx "ventaro: w1.csv:2: Flashing: p2 below vapour pressure  Continue Y/N ? Y" err || fail "no flashing question: $(cat err)"
[ "$(cell w1.table 1 "limits broken")" = flashing ] || fail "w1: limits broken '$(cell w1.table 1 "limits broken")'"
[ "$(cell w1.table 1 corrections)" = "full-scale dp 300 -> 101.32 kPa (at most the inlet pressure)" ] ||
  fail "w1: corrections '$(cell w1.table 1 corrections)'"

# Water at 1.2 bar a and 95 deg C with 80 kPa: p2 .4 bar a below its .845 bar
# vapour pressure. Nothing was corrected; the limit is said, status 0 as for
# every broken limit. Colder water at the same pressures does not flash.
printf '%s\r\nW-2,water,1.2,95,general,100,Carbon Steel,Flange taps,304 SS,bore,20,80,\r\nW-3,water,1.2,20,general,100,Carbon Steel,Flange taps,304 SS,bore,20,80,\r\n' "$H" >w2.csv
size w2.csv w2.table err
[ "$status" = 0 ] || fail "hot water: status $status: $(cat err)"
grep -qx "ventaro: w2.csv:2: Flashing: p2 below vapour pressure  Continue Y/N ? Y" err || fail "no flashing question: $(cat err)"
grep -q "w2.csv:3" err && fail "cold water said something: $(cat err)"
[ "$(cell w2.table 1 "limits broken")" = flashing ] || fail "w2: limits broken '$(cell w2.table 1 "limits broken")'"
[ -z "$(cell w2.table 2 "limits broken")" ] || fail "w3: limits broken '$(cell w2.table 2 "limits broken")'"
"$BIN" --print W-2.CAS --printer w2.txt 2>/dev/null || fail "--print W-2"
grep -Eq "Flashing: p2 below vapour pressure +.84526 +bar" w2.txt || fail "no flashing line on the sheet"
grep -q "ISO 5167 does not support the calculated values" w2.txt || fail "flashing is not unsupported"

# Another liquid flashes only against the vapour pressure its row gives; the
# vapour pressure goes into the case file and back out with --list.
printf '%s\r\nL-1,liquid,2,20,general,100,Carbon Steel,Flange taps,304 SS,bore,20,50,1.6\r\nL-2,liquid,2,20,general,100,Carbon Steel,Flange taps,304 SS,bore,20,50,1.4\r\nL-3,liquid,2,20,general,100,Carbon Steel,Flange taps,304 SS,bore,20,50,\r\n' "$H" >l.csv
size l.csv l.table err
[ "$(cell l.table 1 "limits broken")" = flashing ] || fail "L-1 does not flash: $(cat err)"
[ -z "$(cell l.table 2 "limits broken")" ] || fail "L-2 flashes"
[ -z "$(cell l.table 3 "limits broken")" ] || fail "L-3 without a vapour pressure flashes"
grep -q "^\"VAPOUR-PRESSURE\",160000" L-1.CAS || fail "the case file has no vapour pressure"
grep -q "VAPOUR-PRESSURE" L-3.CAS && fail "a vapour pressure not given was written"
"$BIN" --list L-1.CAS L-3.CAS --output back.csv 2>err || fail "--list: $(cat err)"
head -1 back.csv | grep -q "liquid vapour pressure \[bar\]" || fail "--list has no vapour pressure column"

# A bore asked for more flow than beta .75 carries: the flow used is named
# beside the flow asked, on standard error and in the table; status 1.
H="tag,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,device material,compute,full-scale flow [t/h],full-scale dp [kPa]"
printf '%s\r\nA-1,air,5,20,general,100,Carbon Steel,Flange taps,304 SS,bore,15,25\r\n' "$H" >a.csv
size a.csv a.table err
[ "$status" = 1 ] || fail "a clamped flow: status $status"
line="full-scale flow 15 -> 6.2657 t/h (beta at its limit .75)"
grep -qx "ventaro: a.csv:2: corrected $line" err || fail "the flow correction is not named: $(cat err)"
[ "$(cell a.table 1 corrections)" = "$line" ] || fail "a: corrections '$(cell a.table 1 corrections)'"
[ "$(cell a.table 1 "full-scale flow")" = 6.2657 ] || fail "a: the flow used"

# --table and --print of a case file whose beta the device does not allow.
sed 's/^0,0,0,25000,\.6\r$/0,0,0,25000,.8\r/' "$DATA/WATER.CAS" >B.CAS
set +e
"$BIN" --table B.CAS --output b.table 2>err
status=$?
set -e
[ "$status" = 1 ] || fail "--table of a corrected case: status $status"
grep -qx "ventaro: B.CAS: corrected beta .8 -> .75 (the device's largest)" err || fail "--table: $(cat err)"
# (its case header holds a comma: the corrections column by the end of the row, before the four U95 columns)
sed -n 2p b.table | tr -d '\r' | grep -qE ",beta .8 -> .75 \(the device's largest\)(,[^,]*){4}$" || fail "--table: the column"
set +e
"$BIN" --print B.CAS --printer b.txt 2>err
status=$?
set -e
[ "$status" = 1 ] || fail "--print of a corrected case: status $status"
grep -qx "ventaro: B.CAS: corrected beta .8 -> .75 (the device's largest)" err || fail "--print: $(cat err)"
exit 0
