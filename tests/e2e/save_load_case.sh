# A water case entered, saved under a new name, and loaded again after a
# restart: the main calculation shows the same values.
source "$(dirname "$0")/lib.bash"

# One key at a time for the lists, which drop keys typed ahead.
list_key() { keys "$1"; sleep 0.2; }

# Rows 5 to 21 once two looks a moment apart agree (the screen is drawn out).
values() {
  local a b deadline=$((SECONDS + TIMEOUT))
  a=$(screen_text | sed -n 5,21p)
  while ((SECONDS < deadline)); do
    sleep 0.2
    b=$(screen_text | sed -n 5,21p)
    [[ "$a" == "$b" ]] && { printf '%s\n' "$a"; return 0; }
    a=$b
  done
  fail "the screen does not settle"
}

start
to_main_menu
keys r   # Fluid
wait_for "Program VENTARO: Fluid input."
keys Enter   # Water
wait_for "Program VENTARO: Water properties input."
keys PgDn
wait_for "Program VENTARO: Pipe type selection."
keys Enter   # Carbon Steel
keys w       # ASA standard
wait_for "Sch 80"
keys w       # Sch 80
wait_for "10 IN"
keys y       # 10 IN
wait_for "Program VENTARO: Pipe data input."
keys PgDn
wait_for "Program VENTARO: Measuring device input."
keys Enter   # Carbon Steel
wait_for "Flange taps"
keys Enter   # Flange taps
wait_for "Program VENTARO: Standard deviation input."
keys PgDn
wait_for "Program VENTARO: Main calculation."
wait_row 8 "Full scale flow"
before=$(values)
echo "$before" | grep -q "Full scale diff.press. *Pa *[0-9]" || fail "no values on the screen"
keys PgDn
wait_for "Program VENTARO: Save a file."
wait_for "E. New name"
screen_text | grep -qF "R. Save this" && fail "a case without a name offers Save this"
keys e
wait_for "Filename (without drive or ext.)"
keys -l "e2e.dat"
keys Enter
wait_for "Program VENTARO: Printing section.   Case file: e2e.CAS"
[[ -f "$WORK/e2e.CAS" ]] || fail "no case file written"
head -c 34 "$WORK/e2e.CAS" | grep -qF '"BASIC-SI","kg/s","Pa","Pa","m"' || fail "unexpected first line"
keys x
wait_for "Main Selection"
keys Escape
wait_for "Press <Esc> to terminate"
keys Escape
wait_for "Program VENTARO normally terminated."

# A fresh server for the second run: a new one on the old socket may meet the
# old one still shutting down.
tmux -L "$SOCK" kill-server
SOCK="$SOCK-again"
start
to_main_menu
keys w   # Load case
wait_for "Program VENTARO: Load a case file."
wait_for "e2e.CAS"
list_key Enter
wait_for "Program VENTARO: Main calculation.   Case file: e2e.CAS"
wait_row 8 "Full scale flow"
after=$(values)
[[ "$before" == "$after" ]] || fail "values differ after the load:
$before
---
$after"
[[ -f "$WORK/DATA.TMP" ]] || fail "no carry-over file"
keys Escape
wait_for "Main Selection"
exit 0
