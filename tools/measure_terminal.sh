#!/bin/bash
# Measures the program in a real terminal (tmux, 80 x 25): bytes sent for the
# first full frame (the banner) and for one Down key in the main menu, time
# from start to the banner on screen, and peak memory.
# Usage: tools/measure_terminal.sh [path/to/ventaro]
set -euo pipefail

BIN=$(readlink -f "${1:-build/ventaro}")
SOCK="ventaro-measure-$$"
WORK=$(mktemp -d)
OUT="$WORK/pane.bytes"
cleanup() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

screen() { tmux -L "$SOCK" capture-pane -p -t 0 2>/dev/null; }
size() { stat -c %s "$OUT" 2>/dev/null || echo 0; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
wait_for() {
  local deadline=$((SECONDS + 20))
  until screen | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || { echo "timed out waiting for: $1" >&2; exit 1; }
    sleep 0.005
  done
}
# Waits until no byte has arrived for 300 ms.
settle() {
  local last=-1 cur
  while cur=$(size); [ "$cur" != "$last" ]; do
    last=$cur
    sleep 0.3
  done
}

# The program waits for the go file, so the recording is in place before its first byte.
cat >"$WORK/run.sh" <<RUN
#!/bin/sh
cd '$WORK'
while [ ! -e '$WORK/go' ]; do sleep 0.01; done
exec '$BIN'
RUN
tmux -L "$SOCK" -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 -e TERM=tmux-256color "sh '$WORK/run.sh'"
tmux -L "$SOCK" set-option -g status off
tmux -L "$SOCK" set-option -g remain-on-exit on  # keeps the end screen readable
tmux -L "$SOCK" pipe-pane -o -t 0 "cat >> '$OUT'"
sleep 0.2
pid=$(tmux -L "$SOCK" display-message -p -t 0 '#{pane_pid}')

t0=$(now_ms)
touch "$WORK/go"
wait_for "P r o g r a m   V E N T A R O"
t1=$(now_ms)
settle
first_frame=$(size)

tmux -L "$SOCK" send-keys -t 0 Escape
wait_for "These are the basic SI units which"
tmux -L "$SOCK" send-keys -t 0 a
sleep 0.2
tmux -L "$SOCK" send-keys -t 0 b
wait_for "Main Selection"
settle
before=$(size)
tmux -L "$SOCK" send-keys -t 0 Down
wait_for "Load an existing case file"
settle
down_bytes=$(($(size) - before))

peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
tmux -L "$SOCK" send-keys -t 0 Escape
wait_for "Press <Esc> to terminate"
tmux -L "$SOCK" send-keys -t 0 Escape
wait_for "normally terminated"

echo "first full frame (banner, terminal set-up included): $first_frame bytes"
echo "one Down key in the main menu:                       $down_bytes bytes"
echo "start to banner on screen:                           $((t1 - t0)) ms (polled every 5 ms, includes the 10 ms start poll)"
echo "peak memory (VmHWM):                                 ${peak_kb} kB"
