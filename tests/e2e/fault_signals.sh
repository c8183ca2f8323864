# SIGTRAP and SIGSTKFLT end the program as the other ending signals do: with
# the terminal restored (normal screen, cursor shown, canonical mode), SIGTRAP
# by its default action after the restore.
source "$(dirname "$0")/lib.bash"

for sig in TRAP STKFLT; do
  fresh_server
  start
  wait_for "P r o g r a m   V E N T A R O"
  expect_full_screen "$sig"
  kill -s "$sig" "$(program_pid)"
  expect_restored "$sig"
  screen_text | grep -q "EXIT=1[0-9][0-9]" || fail "$sig: unexpected status"
done
exit 0
