# The drive and directory screen on the real terminal: a directory made and
# entered, and the sub-shell, which gets the terminal, survives Ctrl+C and
# gives the screen back on exit.
source "$(dirname "$0")/lib.bash"
export SHELL=/bin/sh
start
to_main_menu
keys q
wait_for "Program VENTARO: Drive and directory"
wait_row 6 "Current drive: /"
wait_row 7 "Current directory: $WORK"

keys e
wait_row 9 "Directory to create"
keys "made here" Enter
keys w
wait_row 9 "Directory selection"
keys "made here" Enter
wait_row 7 "Current directory: $WORK/made here"
[ -d "$WORK/made here" ] || fail "directory not made"

wait_row 19 "I. sh shell"
keys i
wait_for "Type exit to return to VENTARO"
deadline=$((SECONDS + TIMEOUT))
until row 1 | grep -qE '^[#$] ?$'; do
  ((SECONDS < deadline)) || fail "no shell prompt"
  sleep 0.05
done
keys 'echo "in $(pwd) $((6*7))"' Enter
wait_for "in $WORK/made here 42"
keys C-c
sleep 0.3
keys exit Enter
wait_for "Program VENTARO: Drive and directory"
wait_row 7 "Current directory: $WORK/made here"
[ -n "$(program_pid)" ] || fail "the program ended"

# Back from the shell, Ctrl+C is a key of the program again, as Esc.
keys C-c
wait_for "Main Selection"
wait_row 4 "Load an existing case file"
keys C-c
wait_for "Press <Esc> to terminate, any other to continue"
[ -n "$(program_pid)" ] || fail "Ctrl+C after the shell ended the program"
exit 0
