# The description screen: typing, F6, Esc back to the menu, and the edits kept.
source "$(dirname "$0")/lib.bash"
start
to_main_menu
keys e   # Description
wait_for "Program VENTARO: Case description.   Case file: none"
wait_row 5 "To set the date of today, press   < F6 >"
today=$(date +%m-%d-%Y)
wait_row 7 "$today"
keys Down Down
keys -l "Plant 4"
wait_row 9 "Plant 4"
keys Down Down
keys -l "B2"
keys F6
wait_row 11 "B2"
keys Escape
wait_row 4 "Input printer header and fluid name etc."
keys Enter
wait_for "Case description"
wait_row 9 "Plant 4"
wait_row 11 "B2"
exit 0
