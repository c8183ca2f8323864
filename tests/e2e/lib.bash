# Shared by the end-to-end tests: the real binary in a detached tmux session
# of 80 x 25, keys typed with send-keys, the screen read with capture-pane.
# Each test sources this with the binary path as $1.
set -euo pipefail

BIN=$(readlink -f "$1")
SOCK="ventaro-e2e-$$-$RANDOM"
WORK=$(mktemp -d)
TIMEOUT=${E2E_TIMEOUT:-20}

cleanup() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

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
  tmux -L "$SOCK" -f /dev/null new-session -d -x 80 -y 25 \
    -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 -e TERM=tmux-256color "sh '$WORK/run.sh' $*"
  tmux -L "$SOCK" set-option -g status off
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
