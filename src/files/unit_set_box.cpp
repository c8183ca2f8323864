#include "files/unit_set_box.h"

#include <string>

namespace ventaro {

void ShowUnitSet(Tui& tui, const UnitSet& units) {
  tui.WriteText("Actual unit file: " + units.name, 0, 6, 5);
  const std::string* names[] = {&units.flowUnit,     &units.pressureUnit, &units.diffPressureUnit,
                                &units.lengthUnit,   &units.velocityUnit, &units.densityUnit,
                                &units.viscosityUnit, &units.temperatureUnit};
  static constexpr const char* kLabels[] = {
      "Flow ................. ", "Pressure ............. ", "Differential press.... ",
      "Diameter ............. ", "Velocity ............. ", "Density or sp.v. ..... ",
      "Viscosity ............ ", "Temperature .......... "};
  for (int i = 0; i < 8; ++i) tui.WriteText(std::string(kLabels[i]) + *names[i], 0, 8 + i, 5);
}

int UnitSetBox(Tui& tui, const UnitSet& units) {
  PopupHandle handle = tui.OpenPopup(5, 3, 17, 36);
  int attr = tui.state().normalAttr;
  tui.DrawBox(attr, 2, attr, 0, 5, 3, 17, 36);
  tui.WriteText("[ Press any key ]", 0, 17, 8);
  ShowUnitSet(tui, units);
  KeyCode key = tui.ReadKey();
  tui.ClosePopup(5, 3, 17, 36, handle);
  return key < 0 ? 0 : key;
}

}  // namespace ventaro
