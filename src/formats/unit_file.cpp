#include "formats/unit_file.h"

#include "formats/item_text.h"

#include <iterator>
#include <string>

namespace ventaro {

namespace {

struct UnitLine {
  const char* nameField;
  const char* factorField;
  std::string UnitSet::*name;
  float UnitSet::*factor;
  QuantityKind kind;
};

constexpr UnitLine kLines[] = {
    {"flow unit", "flow factor", &UnitSet::flowUnit, &UnitSet::flowFactor, QuantityKind::kFlow},
    {"pressure unit", "pressure factor", &UnitSet::pressureUnit, &UnitSet::pressureFactor, QuantityKind::kPressure},
    {"diff. pressure unit", "diff. pressure factor", &UnitSet::diffPressureUnit, &UnitSet::diffPressureFactor, QuantityKind::kDiffPressure},
    {"length unit", "length factor", &UnitSet::lengthUnit, &UnitSet::lengthFactor, QuantityKind::kLength},
    {"velocity unit", "velocity factor", &UnitSet::velocityUnit, &UnitSet::velocityFactor, QuantityKind::kVelocity},
    {"density unit", "density factor", &UnitSet::densityUnit, &UnitSet::densityFactor, QuantityKind::kDensity},
    {"viscosity unit", "viscosity factor", &UnitSet::viscosityUnit, &UnitSet::viscosityFactor, QuantityKind::kViscosity},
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
  if (text.size() > kMaxUnitFileBytes) {
    out.error = "the file is too large (more than 1 MiB)";
    return out;
  }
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
  // A factor of 0 would show every value of its quantity as 0 and write 0
  // back into the case.
  for (std::size_t i = 0; i < std::size(kLines); ++i) {
    const std::string problem = FactorProblem(kLines[i].kind, out.units.*kLines[i].factor);
    if (!problem.empty()) {
      UnitFileRead failed;
      failed.error = "Line " + std::to_string(i + 1) + ": " + problem;
      return failed;
    }
  }
  out.ok = true;
  return out;
}

}  // namespace ventaro
