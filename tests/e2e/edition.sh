# --edition and VENTARO_EDITION: the 2003 sheet in batch, the option before
# the environment, a wrong value refused, and the mark on the screen after a
# case is loaded.
source "$(dirname "$0")/lib.bash"

sheet_marks() { grep -c "Equations: ISO 5167:2003" "$WORK/out" || true; }

"$BIN" --edition 2003 --print "$DATA/WATER.CAS" >"$WORK/out" 2>/dev/null || fail "--edition 2003 --print failed"
[[ $(sheet_marks) == 2 ]] || fail "the 2003 sheet does not mark both pages"
grep -qE "1980 equations: flow [0-9.E+-]+ kg/s \([+-][0-9]+\.[0-9]{2} %\)" "$WORK/out" || fail "no comparison line"

VENTARO_EDITION=2003 "$BIN" --print "$DATA/WATER.CAS" >"$WORK/out" 2>/dev/null || fail "VENTARO_EDITION=2003 failed"
[[ $(sheet_marks) == 2 ]] || fail "VENTARO_EDITION=2003 is not used"
VENTARO_EDITION=2003 "$BIN" --edition 1980 --print "$DATA/WATER.CAS" >"$WORK/out" 2>/dev/null || fail "--edition 1980 failed"
[[ $(sheet_marks) == 0 ]] || fail "the option does not win over the environment"
VENTARO_EDITION=bogus "$BIN" --edition=2003 --print "$DATA/WATER.CAS" >"$WORK/out" 2>/dev/null || fail "--edition=2003 failed"
[[ $(sheet_marks) == 2 ]] || fail "--edition=2003 is not used"

for bad in "--edition 2022" "--edition" "--edition="; do
  # shellcheck disable=SC2086
  status=0; "$BIN" $bad --print "$DATA/WATER.CAS" >"$WORK/out" 2>"$WORK/err" || status=$?
  [[ $status == 2 && ! -s "$WORK/out" ]] || fail "'$bad': status $status"
  grep -q "edition" "$WORK/err" || fail "'$bad': the message does not say what is wrong"
done
status=0; VENTARO_EDITION=03 "$BIN" --print "$DATA/WATER.CAS" >"$WORK/out" 2>"$WORK/err" || status=$?
[[ $status == 2 ]] && grep -qF "VENTARO_EDITION must be 1980 or 2003, not '03'" "$WORK/err" || fail "a wrong VENTARO_EDITION: status $status"

cp "$DATA/WATER.CAS" "$WORK/WATER.CAS"
start --edition 2003
to_main_menu
load_case WATER
wait_row 25 "[ ISO 5167:2003 ]"
row 25 | grep -qF "[ F1: Help ]" || fail "the help key left the frame"
wait_row 8 "Full scale flow"
keys Escape
wait_for "Main Selection"
exit 0
