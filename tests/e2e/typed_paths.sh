# Typed paths and names on the real terminal: '\' as the separator of a typed
# directory, Delete file with a wildcard, and a case list of more than 100
# files sorted before it is cut.
source "$(dirname "$0")/lib.bash"
mkdir -p "$WORK/one/two"
touch "$WORK/one/two/A1.TXT" "$WORK/one/two/A2.TXT" "$WORK/one/two/KEEP.DAT"
for i in $(seq 0 119); do printf 'x' >"$WORK/one/two/C$((1000 + (i * 37) % 120)).CAS"; done
start
to_main_menu
keys q
wait_for "Program VENTARO: Drive and directory"
keys w
wait_row 9 "Directory selection"
keys -l 'one\two'
keys Enter
wait_row 7 "Current directory: $WORK/one/two"

keys u
wait_row 9 "File to delete:"
keys -l 'A?.TXT'
keys Enter
wait_row 10 "2 file(s) deleted"
[[ ! -e "$WORK/one/two/A1.TXT" && ! -e "$WORK/one/two/A2.TXT" ]] || fail "matching files left"
[[ -e "$WORK/one/two/KEEP.DAT" ]] || fail "a file the pattern does not match went"

wait_for "Select a new existing drive"
keys Escape
wait_for "Main Selection"
keys w
wait_for "Program VENTARO: Load a case file."
wait_row 6 "C1000.CAS"
wait_row 23 "Only the first 100 of 120 files are listed"
keys Escape
wait_for "Main Selection"
exit 0
