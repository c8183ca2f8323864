# The terminal goes away while the Drive/dir shell has it. Started from a
# non-interactive sh, the program is not in the group the terminal hangs up,
# so no SIGHUP comes; the end of its input is the hang-up: it ends at once
# (status 129, as for SIGHUP) instead of reading a dead terminal for ever.
# Before that, with the terminal still there: a shell killed while it held the
# terminal never hands it back; the program takes its foreground back and
# the keys reach it.
source "$(dirname "$0")/lib.bash"
SHELL=$(command -v bash || echo /bin/sh)
export SHELL
shell_name=$(basename "$SHELL")

open_shell() {
  keys q
  wait_for "Program VENTARO: Drive and directory"
  wait_row 19 "I. $shell_name shell"
  keys i
  wait_for "Type exit to return to VENTARO"
  local deadline=$((SECONDS + TIMEOUT))
  until row 1 | grep -qE '[#$] ?$'; do
    ((SECONDS < deadline)) || fail "no shell prompt"
    sleep 0.05
  done
  keys 'echo "shell $((6*7))"' Enter
  wait_for "shell 42"
}

start
to_main_menu
open_shell
keys 'kill -KILL $$' Enter
wait_for "Program VENTARO: Drive and directory"
[ "$(ps -o tpgid= -p "$(program_pid)" | tr -d ' ')" = "$(ps -o pgid= -p "$(program_pid)" | tr -d ' ')" ] ||
  fail "the program's group is not the terminal's foreground group after the shell"
keys Escape
wait_for "Main Selection"

# The terminal closed under the shell.
fresh_server
start
to_main_menu
open_shell
pid=$(program_pid)
[ -n "$pid" ] || fail "no program"
tmux -L "$SOCK" kill-server
deadline=$((SECONDS + 10))
while kill -0 "$pid" 2>/dev/null; do
  if ((SECONDS >= deadline)); then
    cpu=$(ps -o time=,stat= -p "$pid")
    kill -KILL "$pid"
    echo "FAIL: the program outlived its terminal by 10 s ($cpu)" >&2
    exit 1
  fi
  sleep 0.1
done
exit 0
