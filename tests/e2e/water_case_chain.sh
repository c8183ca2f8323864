# A water case entered through the whole forward chain with PgDn:
# Description, Fluid, Pipe, Device and on into Compute.
source "$(dirname "$0")/lib.bash"

start
to_main_menu
keys e   # Description
wait_for "Program VENTARO: Case description.   Case file: none"
keys Down Down
keys -l "Chain test"
keys PgDn

wait_for "Program VENTARO: Fluid input."
wait_row 4 "Water and sufficiently waterlike fluids. IFC Subregion 1"
choose_water
wait_row 5 "101325"
wait_row 9 "998.323"
wait_row 11 ".00100265"
wait_row 21 "Base pressure and temperature are the conditions at which you want"
keys Down
type_value 150
keys Enter
wait_for "High temperature corrected"
wait_row 6 "99.9"
keys PgDn

wait_for "Program VENTARO: Pipe type selection."
choose_pipe_10in_sch80
wait_row 6 ".2429"
keys Down Down
keys -l ".00005"
keys Enter
wait_row 10 "4858"
keys PgDn

wait_for "Program VENTARO: Measuring device input."
choose_flange_taps
wait_row 5 ".05"
wait_row 6 ".5"
keys PgDn

wait_for "Program VENTARO: Main calculation."
keys Escape
# Water at its boiling point, 1.01325 bar a and 99.9 deg C, flashes behind
# the default dp of a tenth of p1; leaving asks about it.
wait_for "Flashing: p2 below vapour pressure"
keys y
wait_for "Main Selection"
exit 0
