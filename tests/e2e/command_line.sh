#!/bin/bash
# The command line of the real binary: a wrong one is one line saying what is
# wrong and a pointer to --help, status 2; the help fits 80 columns; a closed
# standard error gets no file in its place.
set -u
bin="$(readlink -f "$1")"
data="$(cd "$(dirname "$0")/../data" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# Each wrong command line: status 2, standard error exactly the reason and the pointer.
while IFS='|' read -r reason args; do
  eval "set -- $args"
  (cd "$work" && "$bin" "$@" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  [ $status -eq 2 ] || bad "$args: status $status"
  [ -s "$work/out" ] && bad "$args: wrote to standard output"
  printf 'ventaro: %s\nTry '"'"'ventaro --help'"'"'\n' "$reason" | cmp -s - "$work/err" ||
    { bad "$args: standard error is"; cat "$work/err"; }
done <<'CASES'
unknown argument '--bogus'|--bogus
--printer needs a destination, not an empty name|--print "$data/WATER.CAS" --printer ''
--print= needs a case file name|--print=
--printer-timeout needs a whole number of seconds from 1 to 3600, not '0000'|--print "$data/WATER.CAS" --printer-timeout 0000
--output goes with --table or --list|--print "$data/WATER.CAS" --output t.csv
CASES
[ -e "$work/VENTARO.PRN" ] && bad "a refused command line wrote VENTARO.PRN"

# Leading zeros are the number of seconds they spell.
"$bin" --print "$data/WATER.CAS" --printer-timeout 00001 </dev/null >"$work/out" 2>"$work/err" ||
  bad "--printer-timeout 00001 refused: $(cat "$work/err")"
[ -s "$work/out" ] || bad "--printer-timeout 00001: no data sheet"

# --help and -h: the whole text, every line within 80 columns.
"$bin" --help >"$work/help" || bad "--help: status $?"
"$bin" -h | cmp -s - "$work/help" || bad "-h is not --help"
long=$(awk 'length($0) > 80' "$work/help")
[ -z "$long" ] || bad "help lines over 80 columns: $long"
grep -q -- "-h, --help" "$work/help" || bad "-h is not listed"
[ "$("$bin" --version)" = "VENTARO Release 1.02" ] || bad "--version"
# The README's command-line section opens with the usage lines of --help.
readme="$(dirname "$0")/../../README.md"
sed -n '/^    Usage: ventaro/,/^$/p' "$readme" | sed '/^$/d; s/^    //' >"$work/readme_usage"
sed '/^$/q' "$work/help" | sed '/^$/d' | cmp -s - "$work/readme_usage" ||
  { bad "README usage lines differ from --help"; diff <(sed '/^$/q' "$work/help") "$work/readme_usage"; }

# Every option of the help is in the manual page.
man="$(dirname "$0")/../../doc/ventaro.1"
for option in $(grep -oE '^  (-h, )?--[a-z-]*' "$work/help" | sed 's/^  //; s/^-h, //'); do
  grep -qF -- "${option//-/\\-}" "$man" || bad "the manual page lacks $option"
done

# With standard error closed, the messages of the calculation (WATER has
# two) must not land in the printer file, which would have become descriptor 2.
(cd "$work" && "$bin" --print "$data/WATER.CAS" --printer sheet.prn </dev/null >/dev/null 2>&-)
status=$?
[ $status -eq 0 ] || bad "2>&-: status $status"
grep -qa "Minimum permitted Re used" "$work/sheet.prn" && bad "2>&-: messages went into the printer file"
"$bin" --print "$data/WATER.CAS" --printer "$work/expected.prn" </dev/null >/dev/null 2>/dev/null
cmp -s "$work/sheet.prn" "$work/expected.prn" || bad "2>&-: the printer file differs from the one printed with standard error open"

# A closed standard output takes no file either, and data sheets or a table
# written there are still a failure, not lost without a word.
"$bin" --print "$data/WATER.CAS" </dev/null >&- 2>"$work/err"
status=$?
[ $status -eq 1 ] || bad ">&-: --print status $status"
grep -q "standard output" "$work/err" || bad ">&-: --print does not say what failed"
"$bin" --table "$data/WATER.CAS" </dev/null >&- 2>"$work/err"
status=$?
[ $status -eq 1 ] || bad ">&-: --table status $status"
grep -q "standard output" "$work/err" || bad ">&-: --table does not say what failed"

exit $fail
