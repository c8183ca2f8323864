#include "formats/unit_file.h"

#include "formats/item_text.h"

namespace ventaro {

namespace {

struct UnitLine {
  const char* nameField;
  const char* factorField;
  std::string UnitSet::*name;
  float UnitSet::*factor;
};

constexpr UnitLine kLines[] = {
    {"flow unit", "flow factor", &UnitSet::flowUnit, &UnitSet::flowFactor},
    {"pressure unit", "pressure factor", &UnitSet::pressureUnit, &UnitSet::pressureFactor},
    {"diff. pressure unit", "diff. pressure factor", &UnitSet::diffPressureUnit, &UnitSet::diffPressureFactor},
    {"length unit", "length factor", &UnitSet::lengthUnit, &UnitSet::lengthFactor},
    {"velocity unit", "velocity factor", &UnitSet::velocityUnit, &UnitSet::velocityFactor},
    {"density unit", "density factor", &UnitSet::densityUnit, &UnitSet::densityFactor},
    {"viscosity unit", "viscosity factor", &UnitSet::viscosityUnit, &UnitSet::viscosityFactor},
};

}  // namespace

std::string WriteUnitFile(const UnitSet& units) {
  ItemWriter w;
  for (const UnitLine& l : kLines) {
    w.Text(units.*l.name);
    w.Real(units.*l.factor);
    w.EndLine();
  }
  w.Text(units.temperatureUnit);
  w.EndLine();
  return w.Take();
}

UnitFileRead ReadUnitFile(std::string_view text) {
  UnitFileRead out;
  ItemReader r(text);
  bool ok = true;
  for (const UnitLine& l : kLines) {
    ok = r.Text(out.units.*l.name, l.nameField) && r.Real(out.units.*l.factor, l.factorField);
    if (!ok) break;
  }
  // Whatever follows the temperature unit is ignored.
  if (ok) ok = r.Text(out.units.temperatureUnit, "temperature unit");
  if (!ok) {
    UnitFileRead failed;
    failed.error = r.error();
    return failed;
  }
  out.ok = true;
  return out;
}

}  // namespace ventaro
