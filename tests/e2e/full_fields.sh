# A field that is full takes no more: a character that does not fit beeps
# and changes nothing (14 digits typed into the 13 cells of a number gave
# another number, with no word). The own-material multiplier is a number
# field: a text that is not one number beeps and stays.
source "$(dirname "$0")/lib.bash"

bells() { if [ -f "$WORK/bells" ]; then wc -l <"$WORK/bells"; else echo 0; fi; }
wait_bells() {
  local deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    (($(bells) >= $1)) && return 0
    sleep 0.05
  done
  fail "no bell (wanted $1, rang $(bells))"
}
cursor_at() {
  local deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    [ "$(pane_var cursor_y)" = $(($1 - 1)) ] && [ "$(pane_var cursor_x)" = $(($2 - 1)) ] && return 0
    sleep 0.05
  done
  fail "cursor at row $(($(pane_var cursor_y) + 1)) column $(($(pane_var cursor_x) + 1)), not $1, $2"
}
# Beeps closer together ring the terminal once.
pause() { sleep 0.6; }

start
tmux -L "$SOCK" set-option -g bell-action any
tmux -L "$SOCK" set-hook -g alert-bell "run-shell 'echo >>$WORK/bells'"
to_main_menu
keys r
wait_for "Program VENTARO: Fluid input."
choose_water
wait_row 5 " 101325"

# The fourteenth digit beeps; the thirteen typed stay as typed.
before=$(bells)
keys -l "12345678901234"
wait_bells $((before + 1))
wait_row 5 "Pa       1234567890123 "
cursor_at 5 57
pause
# Inserted into the full field: a beep, the last digit is not pushed out.
keys Insert Home 9
wait_bells $((before + 2))
row 5 | grep -qF "1234567890123 " || fail "insert changed the full field"
pause
# Behind the last cell Backspace takes the digit typed last.
keys Insert End BSpace
wait_row 5 $'123456789012\xe2\x96\x91 '
for _ in $(seq 12); do keys BSpace; done
keys -l "250000"
keys Enter
wait_row 5 " 250000"
pause
(($(bells) == before + 2)) || fail "a field with room rang the bell"

# The own-material box: a name too long beeps, the multiplier is a number.
keys PgDn
wait_for "Program VENTARO: Pipe type selection."
keys i
wait_for "Name of this material:"
keys -l "Monel metal 400X"
wait_bells $((before + 3))
wait_row 21 "Monel metal 400 "
pause
keys Enter
keys -l "1.01.5"
keys Enter
wait_bells $((before + 4))
cursor_at 22 49   # on the second point
row 22 | grep -qF "1.01.5" || fail "the multiplier did not keep the text as typed"
pause
keys DC DC
keys Enter
wait_for "General pipe"
pause
(($(bells) == before + 4)) || fail "a multiplier that is one number rang the bell"
keys Escape
wait_for "Main Selection"

# Remembered as entered: the box shows it again, marked.
keys t
wait_for "Program VENTARO: Pipe type selection."
keys i
wait_row 21 "Monel metal 400 "
keys Enter
wait_row 22 $'with:       1.01\xe2\x96\x91'
tmux -L "$SOCK" capture-pane -p -e -t 0 | sed -n 22p | grep -qE $'(\e\\[7m|\e\\[30m\e\\[47m)1.01' ||
  fail "the multiplier is not marked"
keys Escape
wait_for "Main Selection"
end_program
exit 0
