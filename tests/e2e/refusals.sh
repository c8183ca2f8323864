# Without a terminal, or in one that is too small, the program refuses with status 2.
source "$(dirname "$0")/lib.bash"
set +e
"$BIN" </dev/null >"$WORK/out" 2>"$WORK/err"
status=$?
set -e
[ "$status" = 2 ] || fail "no terminal: status $status"
grep -q "terminal" "$WORK/err" || fail "no terminal: message missing"

"$BIN" --version | grep -q "1.02" || fail "--version"
"$BIN" --help | grep -q -- "--print" || fail "--help"
set +e
"$BIN" --bogus >/dev/null 2>&1
status=$?
set -e
[ "$status" = 2 ] || fail "unknown option: status $status"

tmux -L "$SOCK" -f /dev/null new-session -d -x 70 -y 20 -e LANG=C.UTF-8 \
  "sh -c '\"$BIN\"; echo EXIT=\$?; sleep 60'"
wait_for "EXIT=2"
wait_for "at least 80 x 25"
exit 0
