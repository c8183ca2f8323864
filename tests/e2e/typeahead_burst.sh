# Keys typed ahead are all acted on, in order: a whole unit pick and a water
# pressure sent in one burst (as a fast typist or a paste sends them) give
# the same case as the same keys typed one by one. The lists of the unit
# picker open while the keys are already waiting.
source "$(dirname "$0")/lib.bash"

start
to_main_menu

burst=(
  s x                              # Pick units, the units box
  Down Down Down Down Down Down Down Down Enter   # flow: m3/h
  Down Enter                       # pressure: kPa
  Enter                            # differential pressure: Pa
  Down Enter                       # diameter: mm
  Enter Enter Enter                # velocity, density, viscosity
  Down Enter                       # temperature: deg F
  x                                # the units box again, back to the menu
  r q                              # Fluid, Water
  Home DC DC DC DC DC DC DC DC DC DC DC DC DC 2 0 0 Enter
  Escape
)
keys "${burst[@]}"

wait_for "Main Selection"
wait_row 4 "Input fluid properties and working inlet conditions"

keys s
wait_for "[ Press any key ]"
wait_row 8 "Flow ................. m3/h"
wait_row 9 "Pressure ............. kPa"
wait_row 10 "Differential press.... Pa"
wait_row 11 "Diameter ............. mm"
wait_row 15 "Temperature .......... deg F"
keys Escape
wait_for "Main Selection"

keys r q
wait_for "Program VENTARO: Water properties input."
wait_row 5 "kPa       200"
keys Escape
wait_for "Main Selection"
exit 0
