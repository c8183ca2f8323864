# Esc, another key, Esc Esc: the end screen stays on the terminal, status 0.
source "$(dirname "$0")/lib.bash"
start
to_main_menu
keys Escape
wait_for "Press <Esc> to terminate, any other to continue"
keys x
wait_row 4 "Input fluid properties and working inlet conditions"
keys Escape
wait_for "Press <Esc> to terminate, any other to continue"
keys Escape
wait_for "EXIT="
screen_text | grep -qF "Program VENTARO normally terminated." || fail "end text 1 gone"
screen_text | grep -qF "Remember to back up your data files!" || fail "end text 2 gone"
screen_text | grep -qF "EXIT=0" || fail "exit status not 0"
exit 0
