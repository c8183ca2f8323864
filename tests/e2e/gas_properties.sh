#!/bin/bash
# ventaro --gas-properties from the real command line: the six lines on
# standard output, notices and errors on standard error, the exit status.
set -u
bin="$(readlink -f "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"   # nothing outside the test's own directory, so tests run side by side
fail=0

# Methane at 0 deg C and 1 atm, the temperature given with a sign, the
# composition split over two words that do not sum to 100 %.
"$bin" --gas-properties CH4=45 N2=5 101325 -0 >"$work/out" 2>"$work/err" </dev/null
status=$?
if [ $status -ne 0 ] || [ "$(wc -l <"$work/out")" -ne 6 ] ||
   ! grep -q '^molar_mass 17.23955400$' "$work/out" || ! grep -q '^Z 0.99786' "$work/out" || ! grep -q '^viscosity 1.0[0-9]*e-05$' "$work/out" ||
   ! grep -q 'normalised to 100 %' "$work/err"; then
  echo "normalised composition: status $status"; cat "$work/out" "$work/err"; fail=1
fi

# A state below the normal range still prints, says so and exits with 1.
"$bin" --gas-properties 'CH4=100' 1000000 -190 >"$work/out" 2>"$work/err" </dev/null
status=$?
if [ $status -ne 1 ] || [ "$(wc -l <"$work/out")" -ne 6 ] || ! grep -q 'normal range' "$work/err"; then
  echo "outside the normal range: status $status"; cat "$work/out" "$work/err"; fail=1
fi

# Bad input: status 2, nothing on standard output.
for args in "CH4=90 XX=10|101325|0" "CH4=-5 N2=105|101325|0" "CH4=0|101325|0" "CH4=100|abc|0" "CH4=100|101325"; do
  IFS='|' read -r -a words <<<"$args"
  "$bin" --gas-properties "${words[@]}" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  if [ $status -ne 2 ] || [ -s "$work/out" ] || [ ! -s "$work/err" ]; then
    echo "bad input '$args': status $status"; cat "$work/out" "$work/err"; fail=1
  fi
done

exit $fail
