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
# composition split over two words that sum to 50 %, normalised as asked.
"$bin" --normalise --gas-properties CH4=45 N2=5 101325 -0 >"$work/out" 2>"$work/err" </dev/null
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

# A state that is not a stable gas prints the equation's numbers, says so and
# exits with 1: propane liquid at 10 bar and 20 deg C, a rich gas below its dew
# point at 51 bar a and -60 deg C.
rich='CH4=85.4 C2H6=8 C3H8=3.5 iC4H10=.75 nC4H10=.75 iC5H12=.25 nC5H12=.25 nC6H14=.1 N2=1'
for args in "C3H8=100|1000000|20|liquid-like, not a gas" "$rich|5100000|-60|two-phase (below the dew point)"; do
  IFS='|' read -r -a words <<<"$args"
  "$bin" --gas-properties "${words[@]:0:3}" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  if [ $status -ne 1 ] || [ "$(wc -l <"$work/out")" -ne 6 ] || ! grep -qxF "ventaro: ${words[3]}" "$work/err"; then
    echo "not a gas '$args': status $status"; cat "$work/out" "$work/err"; fail=1
  fi
done
# The same rich gas at 15 deg C and 50 bar is a gas; CO2 next to its critical
# point converges (only outside the normal composition range).
"$bin" --gas-properties "$rich" 5000000 15 >"$work/out" 2>"$work/err" </dev/null
if [ $? -ne 0 ] || [ -s "$work/err" ]; then echo "rich gas at 15 deg C"; cat "$work/err"; fail=1; fi
"$bin" --gas-properties CO2=100 7393098 31.078 >"$work/out" 2>"$work/err" </dev/null
status=$?
if [ $status -ne 1 ] || ! grep -q '^density 434\.' "$work/out" || grep -q 'converged' "$work/err"; then
  echo "near-critical CO2: status $status"; cat "$work/out" "$work/err"; fail=1
fi

# Bad input: status 2, nothing on standard output; a sum far from 100 % is one.
for args in "CH4=100 N2=50|101325|0" "CH4=1e308 N2=1e308|101325|0" "CH4=90 XX=10|101325|0" "CH4=-5 N2=105|101325|0" "CH4=0|101325|0" "CH4=100|abc|0" "CH4=100|101325"; do
  IFS='|' read -r -a words <<<"$args"
  "$bin" --gas-properties "${words[@]}" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  if [ $status -ne 2 ] || [ -s "$work/out" ] || [ ! -s "$work/err" ]; then
    echo "bad input '$args': status $status"; cat "$work/out" "$work/err"; fail=1
  fi
done

# A lost standard output, full or closed, is said with its reason: status 1,
# as --list does.
for how in full closed; do
  if [ $how = full ]; then
    [ -w /dev/full ] || continue
    "$bin" --gas-properties CH4=100 1e5 20 >/dev/full 2>"$work/err" </dev/null
  else
    "$bin" --gas-properties CH4=100 1e5 20 >&- 2>"$work/err" </dev/null
  fi
  status=$?
  if [ $status -ne 1 ] || ! grep -q 'cannot write the gas properties to standard output' "$work/err" ||
     { [ $how = full ] && ! grep -q 'No space left on device' "$work/err"; }; then
    echo "standard output $how: status $status"; cat "$work/err"; fail=1
  fi
done

exit $fail
