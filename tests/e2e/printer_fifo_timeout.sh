# A printer FIFO that nobody reads is, after the time-out, "Look after your
# printer" and the main menu.
source "$(dirname "$0")/lib.bash"
cp "$DATA/WATER.CAS" "$WORK/"

mkfifo "$WORK/printer.fifo"
start --printer "'$WORK/printer.fifo'" --printer-timeout 1
to_main_menu
print_case WATER
expect_printer_timeout
end_program
exit 0
