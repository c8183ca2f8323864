# Every signal that would end the program ends it with the terminal restored:
# normal screen, cursor shown, canonical mode. The Ctrl+C key is no such
# signal: it acts as Esc. The write signals are ignored.
source "$(dirname "$0")/lib.bash"

# A signal sent from outside, and Ctrl+\ (SIGQUIT from the terminal).
for sig in INT TERM HUP QUIT USR1 USR2 ALRM XCPU VTALRM PROF IO PWR RTMIN RTMAX KEY-C-\\; do
  fresh_server
  start
  wait_for "P r o g r a m   V E N T A R O"
  expect_full_screen "$sig"
  if [ "$sig" = 'KEY-C-\' ]; then keys 'C-\'; else kill -s "$sig" "$(program_pid)"; fi
  expect_restored "$sig"
  screen_text | grep -q "EXIT=1[0-9][0-9]" || fail "$sig: unexpected status"
done

# Ctrl+C leaves a screen as Esc does and in the main menu asks whether to
# end; the write signals change nothing.
fresh_server
start
to_main_menu
pid=$(program_pid)
kill -s PIPE "$pid"
kill -s XFSZ "$pid"
keys r
wait_for "Program VENTARO: Fluid input."
keys C-c
wait_for "Main Selection"
keys C-c
wait_for "Press <Esc> to terminate, any other to continue"
keys x
wait_row 4 "Input fluid properties and working inlet conditions"
kill -0 "$pid" || fail "the program ended"
keys C-c
wait_for "Press <Esc> to terminate, any other to continue"
keys C-c
expect_restored "Ctrl+C"
screen_text | grep -qF "Program VENTARO normally terminated." || fail "Ctrl+C Ctrl+C: no end screen"
screen_text | grep -qF "EXIT=0" || fail "Ctrl+C Ctrl+C: exit status not 0"
exit 0
