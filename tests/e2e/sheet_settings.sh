#!/bin/bash
# The sheets' own heading through the real program: the usual settings file,
# --sheet-settings, a bad line said as FILE:LINE, a named file that is missing.
set -u
bin="$(readlink -f "$1")"
data="$(cd "$(dirname "$0")/../data" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
bad() { echo "FAIL: $*"; fail=1; }

mkdir -p "$work/xdg/ventaro" "$work/home/.config/ventaro"
printf 'company = Northfield Engineering\naddress = 12 Weir Road\ndate-format = iso\ncolour = blue\n' \
  >"$work/xdg/ventaro/sheet.conf"
printf 'company = Home Company\n' >"$work/home/.config/ventaro/sheet.conf"

# The XDG file: both pages carry it, the print date is ISO, the bad line is said.
XDG_CONFIG_HOME="$work/xdg" HOME="$work/home" "$bin" --print "$data/WATER.CAS" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 0 ] || bad "XDG settings: exit status $status"
[ "$(grep -c '^         Northfield Engineering' "$work/out")" -eq 2 ] || bad "the company is not on both pages"
[ "$(grep -c '^         12 Weir Road' "$work/out")" -eq 2 ] || bad "the address is not on both pages"
grep -q "Ventaro Instrument Software" "$work/out" && bad "the program's heading is still printed"
grep -q "Program VENTARO   $(date +%Y-%m-%d)" "$work/out" || bad "the print date is not ISO"
grep -qxF "ventaro: $work/xdg/ventaro/sheet.conf:4: unknown key \"colour\"" "$work/err" ||
  { bad "the bad line is not said as FILE:LINE"; cat "$work/err"; }

# Without XDG_CONFIG_HOME, the home's file.
env -u XDG_CONFIG_HOME HOME="$work/home" "$bin" --print "$data/WATER.CAS" >"$work/out" 2>/dev/null
grep -q '^         Home Company' "$work/out" || bad "~/.config/ventaro/sheet.conf is not read"

# --sheet-settings wins over both.
printf 'company = Named Ltd\n' >"$work/named.conf"
XDG_CONFIG_HOME="$work/xdg" "$bin" --print "$data/WATER.CAS" --sheet-settings "$work/named.conf" >"$work/out" 2>"$work/err"
grep -q '^         Named Ltd' "$work/out" || bad "--sheet-settings is not read"
cmp -s "$work/err" "$data/WATER.messages" || bad "a good named file said something: $(cat "$work/err")"

# No file anywhere: the sheet as it always was.
XDG_CONFIG_HOME="$work/none" HOME="$work/none" "$bin" --print "$data/WATER.CAS" >"$work/out" 2>/dev/null
sed "s/Program VENTARO   09-25-1990/Program VENTARO   $(date +%m-%d-%Y)/" "$data/WATER.sheet" | cmp -s - "$work/out" ||
  bad "without a settings file the sheet changed"

# A named file that is missing: status 2, said, nothing printed.
"$bin" --print "$data/WATER.CAS" --sheet-settings "$work/missing.conf" >"$work/out" 2>"$work/err"
status=$?
[ $status -eq 2 ] || bad "missing --sheet-settings file: status $status"
[ -s "$work/out" ] && bad "a sheet was printed without its settings file"
grep -q "missing.conf" "$work/err" || bad "the missing file is not named"

# --sheet-settings does not go with --table.
"$bin" --table "$data/WATER.CAS" --sheet-settings "$work/named.conf" >/dev/null 2>"$work/err"
[ $? -eq 2 ] || bad "--sheet-settings with --table was accepted"
exit $fail
