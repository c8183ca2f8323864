# Under `ulimit -f 0` no write gets a byte out: every save is "Disk full",
# the old file stays, no temporary file is left and the program goes on. A
# case still loads, with a word that DATA.TMP could not be written.
source "$(dirname "$0")/lib.bash"
cp "$DATA/WATER.CAS" "$WORK/"
printf 'the old unit file\r\n' >"$WORK/UNITS.UNI"
PRELUDE="ulimit -f 0" start
to_main_menu

choose_case WATER   # the carry-over file cannot be written
wait_for "DATA.TMP could not be written here; the case is loaded"
wait_for "Full scale flow"
keys Escape
wait_for "Main Selection"

keys d   # Save units under the name of an existing file
wait_for "Program VENTARO: Save a file."
save_as_new_name UNITS
wait_for "Disk full"
wait_for "Main Selection"

[ "$(cat "$WORK/UNITS.UNI")" = $'the old unit file\r' ] || fail "the old unit file changed"
cmp -s "$WORK/WATER.CAS" "$DATA/WATER.CAS" || fail "the case file changed"
[ ! -e "$WORK/DATA.TMP" ] || fail "a carry-over file was written"
leftovers=$(find "$WORK" -name '.ventaro-*')
[ -z "$leftovers" ] || fail "temporary files left: $leftovers"

end_program
wait_for "MODE="
screen_text | grep -qx "MODE=icanon" || fail "terminal left in raw mode"
exit 0
