# The main menu and a move of its bar.
source "$(dirname "$0")/lib.bash"
start
to_main_menu
wait_row 6 "Q. Drive/dir"
wait_row 19 "F. Colors"
wait_row 20 "G. Steam tables"
wait_row 4 "Drive selection. Directory operations. Delete files."
wait_row 19 "Press <Esc> to end the program."
keys Down
wait_row 4 "Load an existing case file"
keys Up Up
wait_row 4 "Water and steam by IFC-67 or IAPWS-IF97"
keys Up
wait_row 4 "Select color, positive mono or negative mono"
exit 0
