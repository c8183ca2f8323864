#!/bin/bash
# Printing to a PDF document from the screens: the data sheet from Printout,
# then a flow table from the calculator, each adding its pages to the document.
source "$(dirname "$0")/lib.bash"

command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || skip "poppler-utils not installed"
"$BIN" --print "$DATA/STEAM.CAS" --printer "$WORK/probe.pdf" >/dev/null 2>&1 || skip "built without PDF output"
rm -f "$WORK/probe.pdf"

cp "$DATA/STEAM.CAS" "$WORK/STEAM.CAS"
pages() { pdfinfo "$WORK/sheet.pdf" | sed -n 's/^Pages: *//p'; }
# Waits until the document holds n pages (it is complete once renamed into place).
wait_pages() {
  local deadline=$((SECONDS + TIMEOUT))
  while ((SECONDS < deadline)); do
    [[ -f "$WORK/sheet.pdf" && "$(pages 2>/dev/null)" == "$1" ]] && return 0
    sleep 0.05
  done
  fail "sheet.pdf does not hold $1 pages"
}

start --printer sheet.pdf
to_main_menu
print_case STEAM
wait_for "Press P to print again, F to eject page, else any key"
wait_pages 3
text=$(pdftotext -layout "$WORK/sheet.pdf" -)
grep -q "FLOW ELEMENT DATA FORM" <<<"$text" || fail "no flow element form in the PDF"
grep -q "Page 1: Device data" <<<"$text" || fail "no page 1 in the PDF"
grep -q "Page 2: Performance" <<<"$text" || fail "no page 2 in the PDF"
keys f   # eject: no blank sheet in the document
wait_for "Main Selection"
sleep 0.2
[[ "$(pages)" == 3 ]] || fail "ejecting the page changed the document: $(pages) pages"

keys p   # Flow/dP
wait_for "Press F8 to print header, F9 to print row, F10 to eject page"
keys F8
sleep 0.2
keys F9
sleep 0.2
keys F10   # the page is complete: the flow table follows the data sheet
wait_pages 4
order=$(pdftotext -layout "$WORK/sheet.pdf" - |
  grep -o "FLOW ELEMENT DATA FORM\|Page 1: Device data\|Page 2: Performance\|Flow table" | tr '\n' '/')
[[ "$order" == "FLOW ELEMENT DATA FORM/Page 1: Device data/Page 2: Performance/Flow table/" ]] ||
  fail "pages out of order: $order"
# Every sheet numbered in the whole document, the printout added last included.
for n in 1 2 3 4; do
  pdftotext -layout -f $n -l $n "$WORK/sheet.pdf" - | grep -q "Page $n of 4" || fail "sheet $n is not numbered $n of 4"
done
keys Escape
wait_for "Main Selection"
ls -A "$WORK" | grep -q '\.tmp$' && fail "a temporary file was left: $(ls -A "$WORK")"
exit 0
