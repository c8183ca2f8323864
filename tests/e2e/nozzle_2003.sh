# The two nozzles of ISO 5167-3 under both editions through --print: the
# expansion factor's uncertainty is 2 dp/p1 in both (halved on the sheet),
# and the long-radius nozzle's ReD goes up to 1e7 under 2003 (2e6 in 1980).
# A gas at 1 MPa with a full-scale dp of 100 kPa, beta 0.7, D 0.2 m: dp/p1 is
# 0.1 at full scale and ReD about 9e6.
source "$(dirname "$0")/lib.bash"

cat >"$WORK/ISA.CAS" <<'EOF'
"BASIC-SI","kg/s","Pa","Pa","m"
"m/s","kg/m3","Pa.s","deg C"
1,1,1,1
1,1,1
"Repro","01-02-2027","QA","FE-1","A","Gas"
5,"Gas",1000000,20,11.5,1.8E-05,1.4
101325,15,1.2,1E-06,-.0034
1,1,20,0,0,0
.5,1,.5
"Carbon Steel","General pipe","",""
1,1,0,0,1,500
.2,.2,.00002,.5
4,"ISA nozzle",1,"Carbon Steel"
.05,.1,1,500
0,0,0,100000,.7
EOF
sed 's/^4,"ISA nozzle",1,/5,"L.R. nozzle",1,/' "$WORK/ISA.CAS" >"$WORK/LR.CAS"
grep -q '^5,"L.R. nozzle"' "$WORK/LR.CAS" || fail "the long-radius case was not made"

print() {  # edition case
  "$BIN" --edition "$1" --print "$WORK/$2.CAS" </dev/null >"$WORK/out" 2>"$WORK/err" || fail "$2 under $1: status $?"
}
# The four points: full scale, half, a quarter and a tenth of the flow.
eps_line() { grep -F "Sdev Eps.  %" "$WORK/out" | tr -d '\r' | tr -s ' '; }

for nozzle in ISA LR; do
  print 2003 "$nozzle"
  [[ $(eps_line) == " Sdev Eps. % .1 .05 .025 .00625 " ]] || fail "$nozzle 2003: $(eps_line)"
  if [[ $nozzle == LR ]]; then
    # ReD 9e6 lies within the 2003 limit: no question, no unsupported value.
    grep -q "Continue" "$WORK/err" && fail "LR 2003 asks: $(cat "$WORK/err")"
    grep -qF "Maximum Reynolds' number" "$WORK/out" && fail "LR 2003 prints the 1980 ReD limit"
    grep -qF "ISO 5167 does not support" "$WORK/out" && fail "LR 2003 says it is not supported"
  fi
  print 1980 "$nozzle"
  [[ $(eps_line) == " Sdev Eps. % .2 .1 .05 .0125 " ]] || fail "$nozzle 1980: $(eps_line)"
done
# ... and under 1980 the same long-radius case stays above its 2e6.
grep -qF "Max Reynolds' number =  2000000  Continue Y/N ? Y" "$WORK/err" || fail "LR 1980 does not ask: $(cat "$WORK/err")"
grep -qF "Maximum Reynolds' number                 2000000" "$WORK/out" || fail "LR 1980 does not print its limit"
exit 0
