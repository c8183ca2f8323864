# The banner, a colour choice, and the two start-up screens.
source "$(dirname "$0")/lib.bash"
start
wait_for "P r o g r a m   V E N T A R O"
wait_row 6 "Release 1.02   September 1990"
wait_row 11 "If you want colors,  press      C"
wait_row 12 "Positive monochrome, press      P"
wait_row 15 "When ready,          press  <Esc>"
row 1 | grep -q '╔' || fail "frame missing on row 1"

keys c
keys Escape
wait_for "These are the basic SI units which"
wait_row 14 "Field Engineers"
wait_row 6 "Actual unit file: BASIC-SI"

keys x
wait_row 10 "1. Loading a 'unit file' from disk."
wait_row 8 "Flow ................. kg/s"
row 14 | grep -qF "Field Engineers" && fail "dedication still shown"
keys y
wait_for "Main Selection"
exit 0
