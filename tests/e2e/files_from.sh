# --files-from through the real binary: many case files named in a file or on
# standard input give one table, one printout and one list, as the same names
# on the command line; and --table beside --size never names a case file.
source "$(dirname "$0")/lib.bash"
cd "$WORK"
cp "$DATA/WATER.CAS" "$DATA/OIL.CAS" .

# 3000 names: the command line of the same run would be needed 3000 times over.
for i in $(seq 1500); do printf 'WATER.CAS\r\nOIL.CAS\n'; done >names.txt
echo >>names.txt
"$BIN" --table --files-from names.txt --output table.csv 2>err || fail "--table --files-from: status $?"
[ "$(wc -l <table.csv)" = 3001 ] || fail "--table --files-from: $(wc -l <table.csv) lines, not a header and 3000 rows"
[ "$(grep -c '^file,' table.csv)" = 1 ] || fail "--table --files-from: the header more than once"
"$BIN" --table WATER.CAS OIL.CAS >direct.csv 2>/dev/null
[ "$(head -3 table.csv)" = "$(cat direct.csv)" ] || fail "--table --files-from: not the rows of the names"

printf 'WATER.CAS\nOIL.CAS\n' | "$BIN" --print --files-from - >piped.prn 2>/dev/null || fail "--print --files-from -: status $?"
"$BIN" --print WATER.CAS OIL.CAS >direct.prn 2>/dev/null
cmp -s piped.prn direct.prn || fail "--print --files-from -: not the data sheets of the names"

printf 'OIL.CAS\n' | "$BIN" --list WATER.CAS --files-from - >list.csv || fail "--list --files-from: status $?"
"$BIN" --list WATER.CAS OIL.CAS >direct-list.csv
cmp -s list.csv direct-list.csv || fail "--list --files-from: not the names after those given"

expect_refused() {
  local what=$1 text=$2
  shift 2
  set +e
  "$BIN" "$@" </dev/null >out 2>err
  local status=$?
  set -e
  [ "$status" = 2 ] || fail "$what: status $status"
  grep -qF -- "$text" err || fail "$what: $(cat err)"
}
expect_refused "a missing names file" "--files-from missing.txt: cannot read missing.txt" --table --files-from missing.txt
: >empty.txt
expect_refused "no names" "names no case file" --print --files-from empty.txt
expect_refused "with --size" "--files-from goes with" --size plant.csv --files-from names.txt

# Beside --size, --table names the table's file: never a case file.
"$BIN" --list WATER.CAS >plant.csv
cp WATER.CAS WATER.orig
mkdir sized
expect_refused "--table onto a case file" "--table WATER.CAS: a case file name" --table WATER.CAS --size plant.csv --into sized
cmp -s WATER.CAS WATER.orig || fail "--table WATER.CAS --size: the case file changed"
[ -z "$(ls -A sized)" ] || fail "--table WATER.CAS --size: something was written"
exit 0
