#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace ventaro {

enum class QuantityKind : std::int16_t {
  kNone = 0,
  kFlow = 1,
  kPressure = 2,
  kDiffPressure = 3,
  kLength = 4,
  kVelocity = 5,
  kDensity = 6,
  kViscosity = 7,
  kTemperature = 8,
  kPercent = 9,
};

enum class ConversionDirection : std::int16_t { kToDisplay = 0, kToInternal = 1 };

// The display units of the eight quantities. A negative factor marks a
// volume-flow, specific-volume or kinematic-viscosity unit.
struct UnitSet {
  std::string name;
  std::string flowUnit, pressureUnit, diffPressureUnit, lengthUnit, velocityUnit, densityUnit, viscosityUnit,
      temperatureUnit;
  float flowFactor = 0, pressureFactor = 0, diffPressureFactor = 0, lengthFactor = 0, velocityFactor = 0,
        densityFactor = 0, viscosityFactor = 0;
  bool operator==(const UnitSet&) const = default;
};

// "BASIC-SI": kg/s, Pa, Pa, m, m/s, kg/m3, Pa.s, deg C, all factors 1.
UnitSet BasicSiUnitSet();

struct UnitEntry {
  const char* name;
  float factor;
};

// The built-in tables, in picking order.
std::span<const UnitEntry> FlowUnitTable();
// The pressure table ends with the gauge units, which the differential-pressure
// table (its first entries) has no use for.
std::span<const UnitEntry> PressureUnitTable();
std::span<const UnitEntry> DiffPressureUnitTable();
std::span<const UnitEntry> LengthUnitTable();
std::span<const UnitEntry> VelocityUnitTable();
std::span<const UnitEntry> DensityUnitTable();
std::span<const UnitEntry> ViscosityUnitTable();
std::span<const UnitEntry> TemperatureUnitTable();  // factors unused

// Whether a factor of a quantity can be used by the conversions: finite and
// not 0, and negative only for the kinds whose negative factor marks a volume
// flow, a specific volume or a kinematic viscosity. Empty when it can,
// otherwise what is wrong with it ("factor must be above 0").
std::string FactorProblem(QuantityKind kind, float factor);

// The atmosphere gauge units are read against, Pa (1.01325 bar a).
inline constexpr float kGaugeAtmosphere = 101325;
// What a pressure unit adds to a gauge value to make it absolute, Pa: the
// atmosphere for a gauge unit ("bar g", "kPa g", "psig", "kg/cm2 g", told by
// the name alone), 0 for any other name.
float GaugeOffset(const std::string& pressureUnit);
// The absolute unit of the same factor ("bar" for "bar g"); any other name as it is.
std::string AbsolutePressureUnit(const std::string& pressureUnit);

// The note of the pressure screens and the data sheet that says what the
// pressures are: "Pressures are absolute." or, in a gauge unit, "Pressures in
// bar g are gauge, against 1.01325 bar a."
std::string PressureBasisNote(const std::string& pressureUnit);

// The eight conversions. ConvertPressure converts an absolute pressure: a
// gauge unit's offset comes in here and nowhere else. kToDisplay sets shown from internal, kToInternal the reverse.
void ConvertFlow(const UnitSet& units, float& internal, float baseDensity, float& shown, ConversionDirection dir);
void ConvertPressure(const UnitSet& units, float& internal, float& shown, ConversionDirection dir);
void ConvertDiffPressure(const UnitSet& units, float& internal, float& shown, ConversionDirection dir);
void ConvertLength(const UnitSet& units, float& internal, float& shown, ConversionDirection dir);
void ConvertVelocity(const UnitSet& units, float& internal, float& shown, ConversionDirection dir);
void ConvertDensity(const UnitSet& units, float& internal, float& shown, ConversionDirection dir);
void ConvertViscosity(const UnitSet& units, float& internal, float inletDensity, float& shown, ConversionDirection dir);
void ConvertTemperature(const std::string& unitName, float& internal, float& shown, ConversionDirection dir);

// Value-returning forms by kind. density is the base density for flow and the
// inlet density for viscosity. Kinds 0 and 9 pass the value through.
float ToDisplay(const UnitSet& units, QuantityKind kind, float internal, float density = 0);
float ToInternal(const UnitSet& units, QuantityKind kind, float shown, float density = 0);
// The unit name of a kind ("%" for kind 9, empty for kind 0).
std::string UnitName(const UnitSet& units, QuantityKind kind);

// A pressure difference (a pressure loss) or a per-pressure quantity in the
// pressure unit by its factor alone, without a gauge unit's offset; its unit
// is the pressure unit's AbsolutePressureUnit.
float PressureDifferenceToDisplay(const UnitSet& units, float pascal);
float PressureDifferenceToInternal(const UnitSet& units, float shown);

// A temperature difference (a standard deviation) in the temperature display
// unit: times 1.8 for "deg F" and "deg R", unchanged otherwise.
float TemperatureDifferenceToDisplay(const std::string& unitName, float kelvin);
float TemperatureDifferenceToInternal(const std::string& unitName, float shown);

}  // namespace ventaro
