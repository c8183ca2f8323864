#include "units/unit_set.h"

#include <cfloat>
#include <cmath>

#include "core/finite.h"

namespace ventaro {

namespace {

constexpr UnitEntry kFlowUnits[] = {
    {"kg/s", 1.0f},         {"kg/min", 0.0166667f},  {"kg/h", 2.77778E-4f}, {"t/h", 2.77778E-1f},
    {"lbs/hr", 1.26E-4f},   {"tons/hr", 0.2519958f}, {"m3/s", -1.0f},       {"m3/min", -0.0166667f},
    {"m3/h", -2.77778E-4f}, {"l/min", -1.66667E-5f}, {"USGPM", -6.309E-5f}, {"CFM", -4.7195E-4f},
    {"CFH", -7.865833E-6f},
};

// The pressure table holds the differential-pressure table and, after it,
// the gauge units; new units go after the old ones, so that a position keeps
// its unit.
constexpr UnitEntry kPressureUnits[] = {
    {"Pa", 1.0f},
    {"kPa", 1E+3f},
    {"MPa", 1E+6f},
    {"bar", 1E+5f},
    {"kgf/cm2", 9.80665E+4f},
    {"m wg", 9.80665E+3f},
    {"mm wg", 9.80665f},
    {"psi", 6.894757E+3f},
    {"in wg", 2.4884E+2f},
    {"mbar", 1E+2f},
    {"bar g", 1E+5f},
    {"kPa g", 1E+3f},
    {"psig", 6.894757E+3f},
    {"kg/cm2 g", 9.80665E+4f},
};
constexpr std::size_t kDiffPressureUnitCount = 10;

// A gauge unit is a gauge unit by its name, as a temperature unit is.
struct GaugeUnit {
  const char* name;
  const char* absolute;  // the absolute unit of the same factor
};
constexpr GaugeUnit kGaugeUnits[] = {{"bar g", "bar"}, {"kPa g", "kPa"}, {"psig", "psi"}, {"kg/cm2 g", "kgf/cm2"}};

const GaugeUnit* FindGaugeUnit(const std::string& name) {
  for (const GaugeUnit& g : kGaugeUnits)
    if (name == g.name) return &g;
  return nullptr;
}

constexpr UnitEntry kLengthUnits[] = {{"m", 1.0f}, {"mm", 1E-3f}, {"in", 0.0254f}, {"ft", 0.3048f}};

constexpr UnitEntry kVelocityUnits[] = {{"m/s", 1.0f}, {"ft/s", 0.3048f}};

constexpr UnitEntry kDensityUnits[] = {
    {"kg/m3", 1.0f},      {"kg/dm3", 1000.0f}, {"lb/ft3", 16.01846f},  {"sp.gr.w", 999.0f},
    {"sp.gr.a", 1.2928f}, {"m3/kg", -1.0f},    {"ft3/lb", -16.01846f},
};

constexpr UnitEntry kViscosityUnits[] = {{"Pa.s", 1.0f}, {"cP", 1E-3f}, {"m2/s", -1.0f}, {"cSt", -1E-6f}};

// The zeros are only placeholders, since ConvertTemperature chooses its formula by name. A name
// added here also needs a branch there, spelled exactly the same.
constexpr UnitEntry kTemperatureUnits[] = {{"deg C", 0.0f}, {"deg F", 0.0f}, {"K", 0.0f}, {"deg R", 0.0f}};

// Scale conversion with the internal value of one display unit k. A zero k
// (a zero factor from a unit file, or a volume unit with a zero density) has
// no inverse: the shown value is then 0 rather than a division by zero.
void Scale(float k, float& internal, float& shown, ConversionDirection dir) {
  // Only the target of the chosen direction is written; the other reference is just read.
  if (dir == ConversionDirection::kToDisplay) {
    shown = k == 0 ? 0.0f : Finite(internal / k);
  } else {
    internal = Finite(shown * k);
  }
}

}  // namespace

UnitSet BasicSiUnitSet() {
  // Designated initializers must follow the order in which UnitSet declares its fields, so moving
  // a field there means moving it here.
  return UnitSet{.name = "BASIC-SI",
                 .flowUnit = "kg/s",
                 .pressureUnit = "Pa",
                 .diffPressureUnit = "Pa",
                 .lengthUnit = "m",
                 .velocityUnit = "m/s",
                 .densityUnit = "kg/m3",
                 .viscosityUnit = "Pa.s",
                 .temperatureUnit = "deg C",
                 .flowFactor = 1,
                 .pressureFactor = 1,
                 .diffPressureFactor = 1,
                 .lengthFactor = 1,
                 .velocityFactor = 1,
                 .densityFactor = 1,
                 .viscosityFactor = 1};
}

std::span<const UnitEntry> FlowUnitTable() { return kFlowUnits; }
std::span<const UnitEntry> PressureUnitTable() { return kPressureUnits; }
std::span<const UnitEntry> DiffPressureUnitTable() {
  return std::span<const UnitEntry>(kPressureUnits).first(kDiffPressureUnitCount);
}
std::span<const UnitEntry> LengthUnitTable() { return kLengthUnits; }
std::span<const UnitEntry> VelocityUnitTable() { return kVelocityUnits; }
std::span<const UnitEntry> DensityUnitTable() { return kDensityUnits; }
std::span<const UnitEntry> ViscosityUnitTable() { return kViscosityUnits; }
std::span<const UnitEntry> TemperatureUnitTable() { return kTemperatureUnits; }

void ConvertFlow(const UnitSet& units, float& internal, float baseDensity, float& shown, ConversionDirection dir) {
  const float f = units.flowFactor;
  const float k = f >= 0 ? f : Finite(std::fabs(f * baseDensity));
  Scale(k, internal, shown, dir);
}

float GaugeOffset(const std::string& pressureUnit) { return FindGaugeUnit(pressureUnit) ? kGaugeAtmosphere : 0; }

std::string AbsolutePressureUnit(const std::string& pressureUnit) {
  const GaugeUnit* g = FindGaugeUnit(pressureUnit);
  return g ? g->absolute : pressureUnit;
}

std::string PressureBasisNote(const std::string& pressureUnit) {
  if (!FindGaugeUnit(pressureUnit)) return "Pressures are absolute.";
  return "Pressures in " + pressureUnit + " are gauge, against 1.01325 bar a.";
}

void ConvertPressure(const UnitSet& units, float& internal, float& shown, ConversionDirection dir) {
  const float offset = GaugeOffset(units.pressureUnit);
  if (offset == 0) {
    Scale(units.pressureFactor, internal, shown, dir);
  } else if (dir == ConversionDirection::kToDisplay) {
    float above = Finite(internal - offset);
    Scale(units.pressureFactor, above, shown, dir);
  } else {
    float above = 0;
    Scale(units.pressureFactor, above, shown, dir);
    internal = Finite(above + offset);
  }
}

float PressureDifferenceToDisplay(const UnitSet& units, float pascal) {
  float shown = 0;
  Scale(units.pressureFactor, pascal, shown, ConversionDirection::kToDisplay);
  return shown;
}

float PressureDifferenceToInternal(const UnitSet& units, float shown) {
  float internal = 0;
  Scale(units.pressureFactor, internal, shown, ConversionDirection::kToInternal);
  return internal;
}

void ConvertDiffPressure(const UnitSet& units, float& internal, float& shown, ConversionDirection dir) {
  Scale(units.diffPressureFactor, internal, shown, dir);
}

void ConvertLength(const UnitSet& units, float& internal, float& shown, ConversionDirection dir) {
  Scale(units.lengthFactor, internal, shown, dir);
}

void ConvertVelocity(const UnitSet& units, float& internal, float& shown, ConversionDirection dir) {
  Scale(units.velocityFactor, internal, shown, dir);
}

void ConvertDensity(const UnitSet& units, float& internal, float& shown, ConversionDirection dir) {
  const float f = units.densityFactor;
  // A factor of 0 also takes the reciprocal path below, where it gives 0 in both directions.
  if (f > 0) {
    Scale(f, internal, shown, dir);
    return;
  }
  // Specific volume: the conversion is its own inverse. A zero density or a
  // zero specific volume has no counterpart and gives 0.
  const float a = std::fabs(f);
  // With ft3/lb, 8.00923 kg/m3 is shown as 16.01846 / 8.00923 = 2, and entering 2 gives 8.00923
  // back.
  if (dir == ConversionDirection::kToDisplay) {
    shown = internal == 0 ? 0.0f : Finite(a / internal);
  } else {
    internal = shown == 0 ? 0.0f : Finite(a / shown);
  }
}

void ConvertViscosity(const UnitSet& units, float& internal, float inletDensity, float& shown,
                      ConversionDirection dir) {
  const float f = units.viscosityFactor;
  // Kinematic viscosity times density is dynamic viscosity: for 5 cSt at 800 kg/m3, k is 1E-6 *
  // 800 = 8E-4 and the internal value 0.004 Pa.s.
  const float k = f > 0 ? f : Finite(std::fabs(f) * inletDensity);
  Scale(k, internal, shown, dir);
}

void ConvertTemperature(const std::string& unitName, float& internal, float& shown, ConversionDirection dir) {
  const bool toDisplay = dir == ConversionDirection::kToDisplay;
  if (unitName == "deg C") {
    if (toDisplay)
      shown = internal;
    else
      internal = shown;
  } else if (unitName == "deg F") {
    if (toDisplay)
      shown = Finite(internal * 1.8f + 32.0f);
    else
      internal = Finite((shown - 32.0f) / 1.8f);
  } else if (unitName == "K") {
    if (toDisplay)
      shown = Finite(internal + 273.15f);
    else
      internal = Finite(shown - 273.15f);
  } else if (unitName == "deg R") {
    if (toDisplay)
      shown = Finite(internal * 1.8f + 491.67f);
    else
      internal = Finite(shown / 1.8f - 273.15f);
  }
  // Any other name converts nothing.
}

namespace {

// One conversion by kind in either direction; kinds 0 and 9 pass through.
void ConvertByKind(const UnitSet& units, QuantityKind kind, float& internal, float& shown, float density,
                   ConversionDirection d) {
  switch (kind) {
    case QuantityKind::kFlow:
      ConvertFlow(units, internal, density, shown, d);
      break;
    case QuantityKind::kPressure:
      ConvertPressure(units, internal, shown, d);
      break;
    case QuantityKind::kDiffPressure:
      ConvertDiffPressure(units, internal, shown, d);
      break;
    case QuantityKind::kLength:
      ConvertLength(units, internal, shown, d);
      break;
    case QuantityKind::kVelocity:
      ConvertVelocity(units, internal, shown, d);
      break;
    case QuantityKind::kDensity:
      ConvertDensity(units, internal, shown, d);
      break;
    case QuantityKind::kViscosity:
      ConvertViscosity(units, internal, density, shown, d);
      break;
    case QuantityKind::kTemperature:
      ConvertTemperature(units.temperatureUnit, internal, shown, d);
      break;
    case QuantityKind::kNone:
    case QuantityKind::kPercent:
      break;
  }
}

}  // namespace

float ToDisplay(const UnitSet& units, QuantityKind kind, float internal, float density) {
  // An unknown temperature unit leaves the value as it is.
  float shown = internal;
  // The parameter is this function's own copy, so handing it on by reference cannot change the
  // caller's value.
  ConvertByKind(units, kind, internal, shown, density, ConversionDirection::kToDisplay);
  return shown;
}

float ToInternal(const UnitSet& units, QuantityKind kind, float shown, float density) {
  float internal = shown;
  ConvertByKind(units, kind, internal, shown, density, ConversionDirection::kToInternal);
  return internal;
}

std::string FactorProblem(QuantityKind kind, float factor) {
  const bool signedKind =
      kind == QuantityKind::kFlow || kind == QuantityKind::kDensity || kind == QuantityKind::kViscosity;
  // The finite test comes first because NaN also compares as different from 0. A density factor of
  // -1 passes here, while a length factor of -1 fails the stricter test below; NaN and infinity
  // get the same messages as a bad sign or zero.
  if (signedKind) return std::isfinite(factor) && factor != 0 ? "" : "factor must not be 0";
  return std::isfinite(factor) && factor > 0 ? "" : "factor must be above 0";
}

std::string UnitName(const UnitSet& units, QuantityKind kind) {
  switch (kind) {
    case QuantityKind::kFlow:
      return units.flowUnit;
    case QuantityKind::kPressure:
      return units.pressureUnit;
    case QuantityKind::kDiffPressure:
      return units.diffPressureUnit;
    case QuantityKind::kLength:
      return units.lengthUnit;
    case QuantityKind::kVelocity:
      return units.velocityUnit;
    case QuantityKind::kDensity:
      return units.densityUnit;
    case QuantityKind::kViscosity:
      return units.viscosityUnit;
    case QuantityKind::kTemperature:
      return units.temperatureUnit;
    case QuantityKind::kPercent:
      return "%";
    case QuantityKind::kNone:
      break;
  }
  return "";
}

float TemperatureDifferenceToDisplay(const std::string& unitName, float kelvin) {
  // A difference has no zero point, so only the degree size counts: 10 K is 18 deg F, where
  // ToDisplay would turn a temperature of 10 into 50. Names other than these two keep the value.
  if (unitName == "deg F" || unitName == "deg R") return Finite(kelvin * 1.8f);
  return kelvin;
}

float TemperatureDifferenceToInternal(const std::string& unitName, float shown) {
  // The inverse of the function above: 18 deg F becomes 10 K.
  if (unitName == "deg F" || unitName == "deg R") return shown / 1.8f;
  return shown;
}

}  // namespace ventaro
