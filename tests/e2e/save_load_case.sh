# A water case entered, saved under a new name, and loaded again after a
# restart: the main calculation shows the same values.
source "$(dirname "$0")/lib.bash"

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
water_case_to_main_calculation
wait_row 8 "Full scale flow"
before=$(values)
echo "$before" | grep -q "Full scale diff.press. *Pa *[0-9]" || fail "no values on the screen"
keys PgDn
wait_for "Program VENTARO: Save a file."
wait_for "E. New name"
screen_text | grep -qF "R. Save this" && fail "a case without a name offers Save this"
save_as_new_name "e2e.dat"
wait_for "Program VENTARO: Printing section.   Case file: e2e.CAS"
[[ -f "$WORK/e2e.CAS" ]] || fail "no case file written"
head -c 34 "$WORK/e2e.CAS" | grep -qF '"BASIC-SI","kg/s","Pa","Pa","m"' || fail "unexpected first line"
keys x
wait_for "Main Selection"
end_program
wait_for "Program VENTARO normally terminated."

fresh_server
start
to_main_menu
load_case e2e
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
