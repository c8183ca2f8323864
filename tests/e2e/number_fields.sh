# A number typed into a field as a user types it: the value shown is marked
# and the first key replaces it; a text that is not one number beeps on an
# exit key and stays in the field, the cursor on the character at fault.
source "$(dirname "$0")/lib.bash"

# The terminal bells rung so far (the tmux hook below counts them).
bells() { if [ -f "$WORK/bells" ]; then wc -l <"$WORK/bells"; else echo 0; fi; }
wait_bells() {
  local deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    (($(bells) >= $1)) && return 0
    sleep 0.05
  done
  fail "no bell (wanted $1, rang $(bells))"
}
# Row n holds text drawn in reverse video (monochrome: black on white).
marked() {
  tmux -L "$SOCK" capture-pane -p -e -t 0 | sed -n "${1}p" |
    grep -qE $'(\e\\[7m|\e\\[30m\e\\[47m)'"$2" || fail "row $1: \"$2\" not marked"
}
# The cursor at row r, column c (1-based).
cursor_at() {
  local deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    [ "$(pane_var cursor_y)" = $(($1 - 1)) ] && [ "$(pane_var cursor_x)" = $(($2 - 1)) ] && return 0
    sleep 0.05
  done
  fail "cursor at row $(($(pane_var cursor_y) + 1)) column $(($(pane_var cursor_x) + 1)), not $1, $2"
}

start
tmux -L "$SOCK" set-option -g bell-action any
tmux -L "$SOCK" set-hook -g alert-bell "run-shell 'echo >>$WORK/bells'"
to_main_menu
keys r
wait_for "Program VENTARO: Fluid input."
choose_water
wait_row 5 " 101325"
marked 5 " 101325"

# The first digit replaces the value, not appended to it.
keys -l "250000"
wait_row 5 $'250000\xe2\x96\x91'
row 5 | grep -qF "101325" && fail "the typed digits did not replace the value"
keys Enter
wait_row 5 " 250000"
marked 5 " 250000"   # Enter stays on the line, the value marked again

# End keeps the value for editing; a second point makes it no number.
keys Down
cursor_at 6 48
marked 6 " 20"
keys -l "25.5"
keys Enter
wait_row 6 " 25.5"
keys End
keys -l "6.5"
wait_row 6 " 25.56.5"
before=$(bells)
keys Enter
wait_bells $((before + 1))
cursor_at 6 51   # on the second point
sleep 0.3        # beeps closer together ring the terminal once
keys Down        # every exit key but Esc is refused alike
wait_bells $((before + 2))
cursor_at 6 51
row 6 | grep -qF " 25.56.5" || fail "the field did not keep the text as typed"
keys DC DC
wait_row 6 $' 25.56\xe2\x96\x91'
keys Down
cursor_at 7 52   # mended, it is taken
sleep 0.3
(($(bells) == before + 2)) || fail "a number that is one rang the bell"

# Esc with no number leaves the value it had.
keys Up
marked 6 " 25.56"
keys -l "E5"
keys Escape
wait_for "Main Selection"
keys r
wait_for "Program VENTARO: Fluid input."
choose_water
wait_row 6 " 25.56"
wait_row 5 " 250000"
keys Escape
wait_for "Main Selection"
end_program
exit 0
