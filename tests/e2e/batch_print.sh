#!/bin/bash
# ventaro --print on the sample cases: the data sheets on standard output, the
# messages on standard error, no terminal needed.
set -u
bin="$(readlink -f "$1")"
data="$(cd "$(dirname "$0")/../data" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config   # the user's own sheet settings stay out of the tests
# Nothing is written outside the test's own directory, so tests run side by side.
cd "$work"
today="$(date +%m-%d-%Y)"
fail=0

for name in WATER OIL STEAM AIR GAS; do
  # The sheets were derived for 09-25-1990; the program prints today's date.
  sed "s/Program VENTARO   09-25-1990/Program VENTARO   $today/" "$data/$name.sheet" >"$work/expected"
  (cd "$work" && "$bin" --print "$data/$name.CAS" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  if [ $status -ne 0 ]; then echo "$name: exit status $status"; cat "$work/err"; fail=1; continue; fi
  if ! cmp -s "$work/out" "$work/expected"; then
    echo "$name: data sheet differs"; diff <(tr -d '\r' <"$work/expected") <(tr -d '\r' <"$work/out") | head -20
    fail=1
  fi
  if ! cmp -s "$work/err" "$data/$name.messages"; then
    echo "$name: messages differ"; diff "$data/$name.messages" "$work/err"; fail=1
  fi
done
[ -e "$work/VENTARO.PRN" ] && { echo "batch mode wrote the printer file"; fail=1; }

# --printer sends the sheet elsewhere; standard output stays empty.
"$bin" --print "$data/WATER.CAS" --printer "$work/sheet.prn" >"$work/out" 2>/dev/null
if [ $? -ne 0 ] || [ -s "$work/out" ] || [ ! -s "$work/sheet.prn" ]; then echo "--printer FILE failed"; fail=1; fi

# A file that cannot be read: status 1, one clear line, nothing printed.
"$bin" --print "$work/MISSING.CAS" >"$work/out" 2>"$work/err"
status=$?
if [ $status -ne 1 ] || [ -s "$work/out" ] || ! grep -q "MISSING.CAS" "$work/err" || [ "$(wc -l <"$work/err")" -ne 1 ]; then
  echo "missing case file: status $status"; cat "$work/err"; fail=1
fi

# Many cases: every sheet in order; one that cannot be read is named and skipped, status 1.
for name in WATER GAS; do
  sed "s/Program VENTARO   09-25-1990/Program VENTARO   $today/" "$data/$name.sheet"
done >"$work/expected"
(cd "$work" && "$bin" --print "$data/WATER.CAS" NOPE.CAS "$data/GAS.CAS" </dev/null >"$work/out" 2>"$work/err")
status=$?
if [ $status -ne 1 ] || ! cmp -s "$work/out" "$work/expected"; then echo "many cases: status $status"; fail=1; fi
grep -qx "ventaro: NOPE.CAS: cannot read: No such file or directory; not printed" "$work/err" ||
  { echo "many cases: the failure is not named"; cat "$work/err"; fail=1; }
grep -qx "$data/WATER.CAS: ReD low" "$work/err" || { echo "many cases: messages without their file"; fail=1; }

# A pipe without a writer and an endless device end at once with status 1.
mkfifo "$work/F.CAS"
for target in "$work/F.CAS" /dev/zero; do
  for mode in --print --table; do
    timeout 5 "$bin" $mode "$target" >"$work/out" 2>"$work/err"
    status=$?
    if [ $status -ne 1 ] || ! grep -q "not a regular file" "$work/err"; then
      echo "$mode $target: status $status"; cat "$work/err"; fail=1
    fi
  done
done

# The batch forms on a wrong command line: status 2 and a word on what is wrong.
cp "$data/WATER.CAS" "$data/OIL.CAS" "$work/"
while IFS='|' read -r expect args; do
  # shellcheck disable=SC2086
  "$bin" $args >"$work/out" 2>"$work/err"
  status=$?
  if [ $status -ne 2 ] || ! grep -qF -- "$expect" "$work/err"; then
    echo "'$args': status $status"; cat "$work/err"; fail=1
  fi
done <<'EOF_ARGS'
needs at least one case file|--print
needs at least one case file|--table --output t.csv
cannot be used together|--print WATER.CAS --table OIL.CAS
--output goes with --table|--print WATER.CAS --output t.csv
--printer does not go with --table|--table WATER.CAS --printer x.prn
case files go with --print or --table|WATER.CAS
EOF_ARGS

# "--" ends the options: a case file may start with a dash.
cp "$data/WATER.CAS" "$work/-W.CAS"
(cd "$work" && "$bin" --print -- -W.CAS >"$work/out" 2>/dev/null) || { echo "-- did not end the options"; fail=1; }

# VENTARO_PRINTER is the interactive program's: --print still writes to standard output.
(cd "$work" && VENTARO_PRINTER="$work/env.prn" "$bin" --print "$data/WATER.CAS" >"$work/out" 2>/dev/null)
if [ ! -s "$work/out" ] || [ -e "$work/env.prn" ]; then echo "--print followed VENTARO_PRINTER"; fail=1; fi
"$bin" --help | grep -q "not read VENTARO_PRINTER" || { echo "--help does not say so"; fail=1; }

exit $fail
