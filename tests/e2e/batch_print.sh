#!/bin/bash
# ventaro --print on the sample cases: the data sheet on standard output, the
# messages on standard error, no terminal needed.
set -u
bin="$1"
data="$(cd "$(dirname "$0")/../data" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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

exit $fail
