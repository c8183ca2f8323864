# Shared by the end-to-end tests: the real binary in a detached tmux session
# of 80 x 25, keys typed with send-keys, the screen read with capture-pane.
# Each test sources this with the binary path as $1.
#
# Every test is on its own, so that they run side by side: its own tmux
# servers (sockets named after the test's process), its own temporary
# directory as the current one, no file outside it.
set -euo pipefail

BIN=$(readlink -f "$1")
DATA=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)
SOCK_BASE="ventaro-e2e-$$-$RANDOM"
SOCK=$SOCK_BASE
SOCKS=()
WORK=$(mktemp -d)
TIMEOUT=${E2E_TIMEOUT:-20}
unset TMUX   # a test run from inside tmux still gets servers of its own
export TMUX_TMPDIR=$WORK   # and their sockets go with the directory
export XDG_CONFIG_HOME=$WORK/config   # the user's own sheet settings stay out of the tests

cleanup() {
  local s
  for s in "${SOCKS[@]}"; do tmux -L "$s" kill-server 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
cd "$WORK"

# A test that cannot run here tells so and ends with 77, which ctest counts
# as skipped.
skip() {
  echo "skipped: $*"
  exit 77
}

# Ends the tmux server and takes a fresh one for the next start: a new server
# on the old socket may meet the old one still shutting down.
fresh_server() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  SOCK="$SOCK_BASE-${#SOCKS[@]}"
}

# Starts a tmux session running the shell command $1, 80 x 25 or $2 x $3,
# on a server of its own ($SOCK).
new_session() {
  command -v tmux >/dev/null || skip "tmux is not installed (Debian: tmux)"
  SOCKS+=("$SOCK")
  tmux -L "$SOCK" -f /dev/null new-session -d -x "${2:-80}" -y "${3:-25}" \
    -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=tmux-256color "$1"
  tmux -L "$SOCK" set-option -g status off
}

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen:" >&2
  screen_text >&2 || true
  exit 1
}

# Starts the program; afterwards the pane stays with the exit status line.
# $PRELUDE, when set, is a shell command run first (such as a ulimit).
start() {
  # After the program: its status and whether the terminal is back in canonical mode.
  # The shell outlives a Ctrl+C or Ctrl+\ meant for the program; the program
  # still gets the default disposition, as trapped signals are reset on exec.
  printf '%s\n' "#!/bin/sh" "trap : INT QUIT" "cd '$WORK'" "${PRELUDE:-}" "'$BIN' \"\$@\"" 'echo "EXIT=$?"' \
    'stty -a | tr " ;" "\n\n" | grep -x -- "-*icanon" | sed "s/^/MODE=/"' 'sleep 60' >"$WORK/run.sh"
  new_session "sh '$WORK/run.sh' $*"
}

screen_text() { tmux -L "$SOCK" capture-pane -p -t 0 2>/dev/null || echo "(the tmux session is gone)"; }

# Row n (1..25) of the screen.
row() { screen_text | sed -n "${1}p"; }

# Waits until the screen shows the text (a fixed string) or fails.
wait_for() {
  local text=$1 deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $text"
}

# Waits until row n contains the text.
wait_row() {
  local n=$1 text=$2 deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    row "$n" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "timed out waiting for row $n to show: $text"
}

# A pane variable of tmux, such as alternate_on or cursor_flag.
pane_var() { tmux -L "$SOCK" display-message -p -t 0 "#{$1}"; }

# The process id of the program (the child of the pane's shell).
program_pid() { ps -o pid= --ppid "$(pane_var pane_pid)" | tr -d ' '; }

keys() { tmux -L "$SOCK" send-keys -t 0 "$@"; }

# Whether cell (row, col) of the pane is drawn in reverse video (the
# positive-monochrome highlight).
reverse_at() {
  tmux -L "$SOCK" capture-pane -p -e -t 0 | sed -n "${1}p" | grep -q $'\e\[7m'
}

# The program in full-screen mode: the alternate screen or the cursor hidden.
expect_full_screen() {
  [ "$(pane_var alternate_on)" = 1 ] || [ "$(pane_var cursor_flag)" = 0 ] || fail "$1: not in full-screen mode"
}

# The program has ended (see start) with the terminal restored: normal
# screen, cursor shown, canonical mode.
expect_restored() {
  wait_for "EXIT="
  wait_for "MODE="
  screen_text | grep -qx "MODE=icanon" || fail "$1: terminal left in raw mode"
  [ "$(pane_var alternate_on)" = 0 ] || fail "$1: alternate screen not left"
  [ "$(pane_var cursor_flag)" = 1 ] || fail "$1: cursor left hidden"
}

# Sequences of keys that several tests share. Each starts where its first
# line says and waits until the screen it leads to is drawn.

# From the banner to the main menu in positive monochrome.
to_main_menu() {
  wait_for "P r o g r a m   V E N T A R O"
  keys Escape
  wait_for "These are the basic SI units which"
  keys a
  wait_for "[ Press any key ]"
  sleep 0.1
  keys b
  wait_for "Main Selection"
}

# Main menu: ends the program with Esc, Esc; waits for its exit status 0.
end_program() {
  keys Escape
  wait_for "Press <Esc> to terminate, any other to continue"
  keys Escape
  wait_for "EXIT=0"
}

# Main menu: Load case, the file NAME.CAS chosen from the list; waits until
# the list has gone.
choose_case() {
  keys w
  wait_for "Program VENTARO: Load a case file."
  wait_for "$1.CAS"
  sleep 0.2   # the list throws away keys typed before it waits
  keys Enter
}

# Main menu: loads NAME.CAS (in the current directory) into the main
# calculation screen.
load_case() {
  choose_case "$1"
  wait_for "Program VENTARO: Main calculation.   Case file: $1.CAS"
}

# Main menu: Printout, P to print the data sheet.
print_sheet() {
  keys o
  wait_for "Prepare the printer and press P to print"
  keys p
}

# Main menu: loads NAME.CAS and asks for its data sheet.
print_case() {
  load_case "$1"
  keys Escape
  wait_for "Main Selection"
  print_sheet
}

# Right after the data sheet was asked for, with --printer-timeout 1: the
# printer that does not answer is "Look after your printer" within a few
# seconds, then the main menu, the program still running and no printer
# command left behind.
expect_printer_timeout() {
  local started=$SECONDS pid
  wait_for "Look after your printer"
  ((SECONDS - started <= 5)) || fail "the time-out took $((SECONDS - started)) s"
  wait_for "Main Selection"
  pid=$(program_pid)
  [ -n "$pid" ] || fail "the program ended"
  [ -z "$(ps -o pid= --ppid "$pid")" ] || fail "the printer command still runs"
}

# Fluid input: water, on to its properties screen.
choose_water() {
  keys Enter
  wait_for "Program VENTARO: Water properties input."
}

# Pipe type selection: carbon steel, ASA standard, Sch 80, 10 IN, on to the
# pipe data.
choose_pipe_10in_sch80() {
  keys Enter   # Carbon Steel
  keys w       # ASA standard
  wait_for "Sch 80"
  keys w       # Sch 80
  wait_for "10 IN"
  keys y       # 10 IN
  wait_for "Program VENTARO: Pipe data input."
}

# Measuring device input: carbon steel, flange taps, on to the standard
# deviations.
choose_flange_taps() {
  keys Enter   # Carbon Steel
  wait_for "Flange taps"
  keys Enter   # Flange taps
  wait_for "Program VENTARO: Standard deviation input."
}

# Main menu: a water case with the defaults through the chain Fluid, Pipe,
# Device into the main calculation screen.
water_case_to_main_calculation() {
  keys r   # Fluid
  wait_for "Program VENTARO: Fluid input."
  choose_water
  keys PgDn
  wait_for "Program VENTARO: Pipe type selection."
  choose_pipe_10in_sch80
  keys PgDn
  wait_for "Program VENTARO: Measuring device input."
  choose_flange_taps
  keys PgDn
  wait_for "Program VENTARO: Main calculation."
}

# Save dialog: "New name", NAME typed and entered.
save_as_new_name() {
  keys e
  wait_for "Filename (without drive or ext.)"
  keys -l "$1"
  keys Enter
}

# A numeric field: its text replaced by TEXT (not yet entered).
type_value() {
  keys Home
  for _ in $(seq 13); do keys DC; done
  keys -l "$1"
}
