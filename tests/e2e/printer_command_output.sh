# The output of a printer command goes nowhere near the screen.
source "$(dirname "$0")/lib.bash"
cp "$DATA/WATER.CAS" "$WORK/"

start --printer "'|tee $WORK/OUT'"
to_main_menu
print_case WATER
wait_for "Press P to print again, F to eject page, else any key"
sleep 0.3
screen_text | grep -qF "Page 1: Device data" && fail "the command wrote over the screen"
grep -qF "Page 1: Device data" "$WORK/OUT" || fail "the command got no data sheet"
keys x
wait_for "Main Selection"
exit 0
