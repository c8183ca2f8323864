#include "sizing/fluid_kinds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "case/item_names.h"
#include "sizing/fluid_physics.h"
#include "sizing/gas_composition.h"

namespace ventaro {

namespace {

using C = CaseRecord;
using enum FluidUnit;
using enum FluidLineUse;
using Q = QuantityKind;

constexpr float kAtmosphere = 101325;

// --- Screen lines -------------------------------------------------------------

constexpr FluidLine kWaterLines[] = {
    {"Inlet pressure", &C::inletPressure, kPressure},
    {"Inlet temperature", &C::inletTemperature, kTemperature},
    {"Base pressure", &C::basePressure, kPressure},
    {"Base temperature", &C::baseTemperature, kTemperature},
    {"Inlet density or sp.v.", &C::inletDensity, kDensity, kShown},
    {"Base density or sp.v.", &C::baseDensity, kDensity, kShown},
    {"Inlet viscosity", &C::inletViscosity, kViscosity, kShown},
};

constexpr FluidLine kLiquidLines[] = {
    {"Inlet pressure", &C::inletPressure, kPressure},
    {"Inlet temperature", &C::inletTemperature, kTemperature},
    {"Inlet density or sp.v.", &C::inletDensity, kDensity, kTyped, "", AcceptableDensity, kDensityRefusedText},
    {"Inlet viscosity", &C::inletViscosity, kViscosity},
    {"Base pressure", &C::basePressure, kPressure},
    {"Base temperature", &C::baseTemperature, kTemperature},
    {"Base density or sp.v.", &C::baseDensity, kDensity, kTyped, "", AcceptableDensity, kDensityRefusedText},
    {"Base dens. standard dev.", &C::baseDensitySdev, kFixed, kTyped, "%"},
    {"Inlet vapour pressure", &C::liquidVapourPressure, kPressure},
};

constexpr FluidLine kSteamLines[] = {
    {"Inlet pressure", &C::inletPressure, kPressure},
    {"Inlet temperature ", &C::inletTemperature, kTemperature},
    {"Inlet density or sp.v.", &C::inletDensity, kDensity, kShown},
    {"Inlet viscosity", &C::inletViscosity, kViscosity, kShown},
    {"Isentropic exponent", &C::isentropicExponent, kNone, kShown},
};

constexpr FluidLine kAirLines[] = {
    {"Inlet pressure", &C::inletPressure, kPressure},
    {"Inlet temperature", &C::inletTemperature, kTemperature},
    {"Base pressure", &C::basePressure, kPressure},
    {"Base temperature", &C::baseTemperature, kTemperature},
    {"Dewpoint temperature", &C::dewpointTemperature, kTemperature},
    {"Air humidity  kg/kg dry air", &C::airHumidity, kNone},
    {"Inlet compressibility", &C::inletCompressibility, kNone, kShown},
    {"Base compressibility", &C::baseCompressibility, kNone, kShown},
    {"Inlet density or sp.v.", &C::inletDensity, kDensity, kShown},
    {"Base density or sp.v.", &C::baseDensity, kDensity, kShown},
    {"Molecular mass", &C::molecularMass, kFixed, kShown, "kg/kmol"},
    {"Inlet viscosity", &C::inletViscosity, kViscosity, kShown},
    {"Isentropic exponent", &C::isentropicExponent, kNone, kShown},
    {"Vapor pressure", &C::vapourPressure, kPressure, kShown},
};

// A gas's lines; with a composition the equation gives the properties, which
// are then shown, not typed.
constexpr std::array<FluidLine, 12> GasLines(FluidLineUse property, FluidLineUse viscosity = kTyped) {
  return {{
      {"Base pressure", &C::basePressure, kPressure},
      {"Base temperature", &C::baseTemperature, kTemperature},
      {"Base compressibility", &C::baseCompressibility, kNone, property},
      {"Base density or sp.v.", &C::baseDensity, kDensity, property, "", AcceptableDensity, kDensityRefusedText},
      {"Inlet pressure", &C::inletPressure, kPressure},
      {"Inlet temperature", &C::inletTemperature, kTemperature},
      {"Inlet compressibility", &C::inletCompressibility, kNone, property},
      {"Inlet density or sp.v.", &C::inletDensity, kDensity, property, "", AcceptableDensity, kDensityRefusedText},
      {"Molecular mass", &C::molecularMass, kFixed, property, "kg/kmol"},
      {"Inlet viscosity", &C::inletViscosity, kViscosity, viscosity},
      {"Isentropic exponent", &C::isentropicExponent, kNone, property},
      {"Base density standard dev", &C::baseDensitySdev, kFixed, kTyped, "%"},
  }};
}
constexpr auto kTypedGasLines = GasLines(kTyped);
// With a composition the base density's deviation is asked with the other uncertainties.
constexpr auto kComposedGasLineArray = GasLines(kShown);
constexpr auto kComposedGasViscosityLineArray = GasLines(kShown, kShown);
constexpr std::span<const FluidLine> kComposedGasLines = std::span(kComposedGasLineArray).first(11);
constexpr std::span<const FluidLine> kComposedGasViscosityLines = std::span(kComposedGasViscosityLineArray).first(11);

constexpr FluidLine kUncertaintyLines[] = {
    {"Inlet pressure", &C::inletPressure, kPressure, kShownOnce},
    {"Inlet temperature", &C::inletTemperature, kTemperature, kShownOnce},
    {"Abs. press. standard dev.", &C::inletPressureSdev, kFixed, kTyped, "%"},
    {"Temperature standard dev.", &C::inletTemperatureSdev, kTemperatureDifference},
};
constexpr FluidLine kComposedGasUncertaintyLines[] = {
    kUncertaintyLines[0],
    kUncertaintyLines[1],
    kUncertaintyLines[2],
    kUncertaintyLines[3],
    {"Gas analysis standard dev", &C::gasAnalysisSdev, kFixed, kTyped, "%"},
    {"Base dens. standard dev.", &C::baseDensitySdev, kFixed, kTyped, "%"},
};

// --- Computed properties --------------------------------------------------------

constexpr FluidMember kWaterComputed[] = {&C::inletDensity, &C::inletViscosity, &C::baseDensity,
                                          &C::densityTemperatureCoefficient};
constexpr FluidMember kSteamComputed[] = {&C::inletDensity, &C::inletViscosity, &C::isentropicExponent,
                                          &C::densityTemperatureCoefficient, &C::densityPressureCoefficient};
// The moisture side that does not drive is computed from the one that does.
constexpr FluidMember kAirComputed[] = {&C::airHumidity,
                                        &C::dewpointTemperature,
                                        &C::vapourPressure,
                                        &C::baseCompressibility,
                                        &C::inletCompressibility,
                                        &C::molecularMass,
                                        &C::baseDensity,
                                        &C::inletDensity,
                                        &C::inletViscosity,
                                        &C::isentropicExponent,
                                        &C::densityTemperatureCoefficient,
                                        &C::densityPressureCoefficient};
// Two of the three from the one typed last.
constexpr FluidMember kTypedGasComputed[] = {&C::molecularMass, &C::baseDensity, &C::inletDensity,
                                             &C::densityTemperatureCoefficient, &C::densityPressureCoefficient};
constexpr FluidMember kComposedGasComputed[] = {
    &C::molecularMass, &C::baseCompressibility, &C::inletCompressibility,          &C::baseDensity,
    &C::inletDensity,  &C::isentropicExponent,  &C::densityTemperatureCoefficient, &C::densityPressureCoefficient};
constexpr FluidMember kComposedGasViscosityComputed[] = {&C::molecularMass,
                                                         &C::baseCompressibility,
                                                         &C::inletCompressibility,
                                                         &C::baseDensity,
                                                         &C::inletDensity,
                                                         &C::inletViscosity,
                                                         &C::isentropicExponent,
                                                         &C::densityTemperatureCoefficient,
                                                         &C::densityPressureCoefficient};

// --- Defaults and resets ----------------------------------------------------------

constexpr FluidDefault kWaterDefaults[] = {
    {&C::inletPressure, kAtmosphere, &C::inletPressure},
    {&C::inletTemperature, 20, &C::inletPressure},
    {&C::basePressure, kAtmosphere, &C::basePressure},
    {&C::baseTemperature, 20, &C::basePressure},
};
constexpr FluidDefault kLiquidDefaults[] = {
    {&C::inletPressure, kAtmosphere, &C::inletPressure},
    {&C::inletTemperature, 20, &C::inletPressure},
    {&C::inletDensity, 1000, &C::inletDensity},
    {&C::inletViscosity, 0.001f, &C::inletViscosity},
    {&C::basePressure, kAtmosphere, &C::basePressure},
    {&C::baseTemperature, 20, &C::basePressure},
    {&C::baseDensity, 1000, &C::baseDensity},
    {&C::baseDensitySdev, 1, &C::baseDensitySdev},
};
constexpr FluidDefault kSteamDefaults[] = {
    {&C::inletPressure, 400000, &C::inletPressure},
    {&C::inletTemperature, 160, &C::inletPressure},
};
constexpr FluidDefault kAirDefaults[] = {
    {&C::inletPressure, kAtmosphere, &C::inletPressure},
    {&C::basePressure, kAtmosphere, &C::basePressure},
};
constexpr FluidDefault kGasDefaults[] = {
    {&C::basePressure, kAtmosphere, &C::basePressure},      {&C::baseCompressibility, 1, &C::baseCompressibility},
    {&C::inletPressure, kAtmosphere, &C::inletPressure},    {&C::inletCompressibility, 1, &C::inletCompressibility},
    {&C::molecularMass, 28.96f, &C::molecularMass},         {&C::inletViscosity, 1.7E-5f, &C::inletViscosity},
    {&C::isentropicExponent, 1.4f, &C::isentropicExponent},
};
constexpr FluidDefault kUncertaintyDefaults[] = {
    {&C::inletTemperatureSdev, 1, &C::inletTemperatureSdev},
    {&C::inletPressureSdev, 0.5f, &C::inletPressureSdev},
};

constexpr FluidMember kWaterResets[] = {&C::inletPressureSdev, &C::inletTemperatureSdev, &C::baseDensitySdev};
constexpr FluidMember kLiquidResets[] = {&C::inletPressureSdev, &C::inletTemperatureSdev};
// Steam and air have no typed base density.
constexpr FluidMember kBaseDensityReset[] = {&C::baseDensitySdev};

// --- Checks -------------------------------------------------------------------------

constexpr const char* kCompressibilityMessage = "Compressibility must be above 0";
constexpr const char* kTemperatureMessage = "Temperature below absolute zero";
constexpr const char* kAbsoluteZeroProblem = "must be above absolute zero";

// An exponent of 1 or less leaves the expansion factor undefined; a
// compressibility of 0 or less or a temperature at or below absolute zero
// makes the densities infinite.
constexpr FluidValueCheck kTypedGasChecks[] = {
    {&C::isentropicExponent, AcceptableIsentropicExponent, "Isentropic exponent must be above 1", "must be above 1",
     1.4f},
    {&C::baseCompressibility, AcceptableCompressibility, kCompressibilityMessage, "must be above 0", 1},
    {&C::inletCompressibility, AcceptableCompressibility, kCompressibilityMessage, "must be above 0", 1},
    {&C::baseTemperature, AcceptableTemperature, kTemperatureMessage, kAbsoluteZeroProblem, 0},
    {&C::inletTemperature, AcceptableTemperature, kTemperatureMessage, kAbsoluteZeroProblem, 0},
};
// The equation gives the rest.
constexpr std::span<const FluidValueCheck> kComposedGasChecks = std::span(kTypedGasChecks).last(2);

// --- Data sheet -----------------------------------------------------------------------

constexpr FluidSheetLine kLiquidSheet[] = {
    {"Base pressure", &C::basePressure, Q::kPressure},
    {"Base temperature", &C::baseTemperature, Q::kTemperature},
    {"Base density or sp.v.", &C::baseDensity, Q::kDensity},
    {"Inlet pressure", &C::inletPressure, Q::kPressure},
    {"Inlet temperature", &C::inletTemperature, Q::kTemperature},
    {"Inlet density or sp.v.", &C::inletDensity, Q::kDensity},
    {"Inlet viscosity", &C::inletViscosity, Q::kViscosity},
    {"Inlet vapour pressure", &C::liquidVapourPressure, Q::kPressure, nullptr, true},
};
constexpr FluidSheetLine kSteamSheet[] = {
    {"Inlet pressure", &C::inletPressure, Q::kPressure},
    {"Inlet temperature ", &C::inletTemperature, Q::kTemperature},
    {"Inlet density or sp.v.", &C::inletDensity, Q::kDensity},
    {"Inlet viscosity", &C::inletViscosity, Q::kViscosity},
    {"Isentropic exponent", &C::isentropicExponent, Q::kNone},
};
// Air's are a gas's and its moisture.
constexpr FluidSheetLine kAirSheet[] = {
    {"Base pressure", &C::basePressure, Q::kPressure},
    {"Base temperature", &C::baseTemperature, Q::kTemperature},
    {"Base compressibility Zn", &C::baseCompressibility, Q::kNone},
    {"Base density or sp.v.", &C::baseDensity, Q::kDensity},
    {"Molecular mass", &C::molecularMass, Q::kNone, "kg/kmol"},
    {"Inlet pressure", &C::inletPressure, Q::kPressure},
    {"Inlet temperature", &C::inletTemperature, Q::kTemperature},
    {"Inlet compressibility Zw", &C::inletCompressibility, Q::kNone},
    {"Inlet density or sp.v.", &C::inletDensity, Q::kDensity},
    {"Inlet viscosity", &C::inletViscosity, Q::kViscosity},
    {"Isentropic exponent", &C::isentropicExponent, Q::kNone},
    {"Dewpoint temperature", &C::dewpointTemperature, Q::kTemperature},
    {"Air humidity  (kg/kg dry air)", &C::airHumidity, Q::kNone},
    {"Vapor pressure", &C::vapourPressure, Q::kPressure},
};
constexpr std::span<const FluidSheetLine> kGasSheet = std::span(kAirSheet).first(11);

// --- Computations ----------------------------------------------------------------------

Status AsTypedProperties(C&, const GivenInputs&, MessageSink&) { return {}; }

Status SteamTablesWaterProperties(C& c, const GivenInputs&, MessageSink& messages) {
  ComputeWater(c, messages);
  return {};
}

Status SteamTablesSteamProperties(C& c, const GivenInputs&, MessageSink& messages) {
  ComputeSteam(c, messages);
  return {};
}

// The moisture follows the side given (the dewpoint when both are, whose
// humidity is then kept as a case file holds it, when it is in range).
Status HumidAirProperties(C& c, const GivenInputs& given, MessageSink& messages) {
  constexpr float kMostHumidity = 0.1f;
  const bool dewpoint = given.Gives(&C::dewpointTemperature);
  const MoistureInput driver =
      given.Gives(&C::airHumidity) && !dewpoint ? MoistureInput::kHumidity : MoistureInput::kDewpoint;
  ComputeAir(c, driver, messages);
  if (const std::optional<float> humidity = given.Value(&C::airHumidity);
      dewpoint && humidity && *humidity >= 0 && *humidity <= kMostHumidity)
    c.airHumidity = *humidity;
  return {};
}

// The screen opens with the molecular mass as the driver; given a density
// instead, that drives. What is given is kept.
Status IdealGasTypedProperties(C& c, const GivenInputs& given, MessageSink& messages) {
  const GasDriver driver = given.Gives(&C::molecularMass)  ? GasDriver::kMolecularMass
                           : given.Gives(&C::baseDensity)  ? GasDriver::kBaseDensity
                           : given.Gives(&C::inletDensity) ? GasDriver::kInletDensity
                                                           : GasDriver::kMolecularMass;
  CorrectGasPressures(c, &messages);
  ComputeGas(c, driver, messages);
  for (FluidMember m : {&C::molecularMass, &C::baseDensity, &C::inletDensity})
    if (const std::optional<float> value = given.Value(m)) c.*m = *value;
  return {};
}

// The states corrected as the gas screen corrects them, then the equation.
Status Gerg2008Properties(C& c, const GivenInputs&, MessageSink& messages) {
  CorrectGasPressures(c, &messages);
  const Status gas = UpdateGasFromComposition(c, messages);
  if (!gas.ok() || !AcceptableDensity(c.inletDensity) || !AcceptableDensity(c.baseDensity))
    return Status::Refused("the composition gives no properties" + (gas.ok() ? std::string() : ": " + gas.reason()));
  return {};
}

// --- Base density uncertainty -------------------------------------------------------

float TypedGasBaseDensitySdev(const C&) { return 2; }

float GergBaseDensitySdev(const C& c) {
  return GergStatesBaseDensity(c) ? kGergDensitySdev + c.gasAnalysisSdev : TypedGasBaseDensitySdev(c);
}

// --- The table ----------------------------------------------------------------------

using K = FluidKind;
using M = FluidFormulation;
using E = FluidExpansion;

constexpr const char* NameOf(FluidKind kind) { return kFluidNames[static_cast<std::size_t>(FluidCode(kind) - 1)].name; }

constexpr std::array<FluidKindRow, 7> kFluidTable = {{
    {K::kWater,
     false,
     NameOf(K::kWater),
     M::kSteamTablesWater,
     SteamTablesWaterProperties,
     nullptr,
     false,
     kWaterLines,
     kWaterComputed,
     kWaterDefaults,
     false,
     kWaterResets,
     {},
     WaterExitCoefficients,
     kLiquidSheet,
     false,
     E::kIncompressible},
    {K::kLiquid,
     false,
     NameOf(K::kLiquid),
     M::kAsTyped,
     AsTypedProperties,
     nullptr,
     false,
     kLiquidLines,
     {},
     kLiquidDefaults,
     false,
     kLiquidResets,
     {},
     nullptr,
     kLiquidSheet,
     false,
     E::kIncompressible},
    {K::kSteam,
     false,
     NameOf(K::kSteam),
     M::kSteamTablesSteam,
     SteamTablesSteamProperties,
     nullptr,
     true,
     kSteamLines,
     kSteamComputed,
     kSteamDefaults,
     true,
     kBaseDensityReset,
     {},
     SteamExitCoefficients,
     kSteamSheet,
     false,
     E::kIsentropic},
    {K::kAir,
     false,
     NameOf(K::kAir),
     M::kHumidAir,
     HumidAirProperties,
     nullptr,
     false,
     kAirLines,
     kAirComputed,
     kAirDefaults,
     true,
     kBaseDensityReset,
     {},
     AirExitCoefficients,
     kAirSheet,
     false,
     E::kIsentropic},
    {K::kGas,
     false,
     NameOf(K::kGas),
     M::kIdealGasTyped,
     IdealGasTypedProperties,
     nullptr,
     false,
     kTypedGasLines,
     kTypedGasComputed,
     kGasDefaults,
     true,
     {},
     kTypedGasChecks,
     GasExitCoefficients,
     kGasSheet,
     false,
     E::kIsentropic,
     {},
     TypedGasBaseDensitySdev},
    {K::kGas,
     true,
     NameOf(K::kGas),
     M::kGerg2008,
     Gerg2008Properties,
     "the composition",
     false,
     kComposedGasLines,
     kComposedGasComputed,
     kGasDefaults,
     true,
     {},
     kComposedGasChecks,
     GasExitCoefficients,
     kGasSheet,
     true,
     E::kIsentropic,
     kComposedGasUncertaintyLines,
     GergBaseDensitySdev},
    {K::kGas,
     true,
     NameOf(K::kGas),
     M::kGerg2008Viscosity,
     Gerg2008Properties,
     "the composition",
     false,
     kComposedGasViscosityLines,
     kComposedGasViscosityComputed,
     kGasDefaults,
     true,
     {},
     kComposedGasChecks,
     GasExitCoefficients,
     kGasSheet,
     true,
     E::kIsentropic,
     kComposedGasUncertaintyLines,
     GergBaseDensitySdev},
}};

// The rows of the kinds stand in the order of their numbers, the composed gas last: its
// viscosity typed, then computed.
constexpr std::size_t kComposedGasRow = 5;
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < kComposedGasRow; ++i)
    if (FluidCode(kFluidTable[i].kind) != static_cast<int>(i) + 1 || kFluidTable[i].composed) return false;
  for (std::size_t i = kComposedGasRow; i < kFluidTable.size(); ++i)
    if (kFluidTable[i].kind != K::kGas || !kFluidTable[i].composed) return false;
  return kFluidTable[kComposedGasRow].formulation == M::kGerg2008 &&
         kFluidTable[kComposedGasRow + 1].formulation == M::kGerg2008Viscosity;
}
static_assert(RowsInOrder());

constexpr bool EveryRowComputes() {
  return std::all_of(kFluidTable.begin(), kFluidTable.end(),
                     [](const FluidKindRow& row) { return row.computeFrom != nullptr; });
}
static_assert(EveryRowComputes());

constexpr bool Contains(std::span<const FluidMember> members, FluidMember m) {
  return std::find(members.begin(), members.end(), m) != members.end();
}

// Epsilon is 1 for exactly the kinds the engine takes as liquids.
constexpr bool ExpansionAsTheEngineTakesIt() {
  for (const FluidKindRow& row : kFluidTable)
    if ((row.expansion == E::kIncompressible) != IsLiquid(row.kind) || IsCompressible(row.kind) == IsLiquid(row.kind))
      return false;
  return true;
}
static_assert(ExpansionAsTheEngineTakesIt());

// A kind without the uncertainty screen keeps no pressure or temperature
// deviation from an earlier kind, and one with it keeps its own.
constexpr bool UncertaintiesAskedOrReset() {
  for (const FluidKindRow& row : kFluidTable) {
    for (FluidMember m : {&C::inletPressureSdev, &C::inletTemperatureSdev})
      if (Contains(row.resets, m) == row.asksUncertainties) return false;
  }
  return true;
}
static_assert(UncertaintiesAskedOrReset());

// The checks are of inputs: a computed value is the formulation's to keep in range.
constexpr bool ChecksAreOfInputs() {
  for (const FluidKindRow& row : kFluidTable)
    for (const FluidValueCheck& check : row.checks)
      if (std::none_of(row.lines.begin(), row.lines.end(),
                       [&](const FluidLine& l) { return l.member == check.member && l.use == kTyped; }))
        return false;
  return true;
}
static_assert(ChecksAreOfInputs());

constexpr std::size_t kMostDefaults = 8;
constexpr bool FewDefaults() {
  for (const FluidKindRow& row : kFluidTable)
    if (row.defaults.size() > kMostDefaults) return false;
  return std::size(kUncertaintyDefaults) <= kMostDefaults;
}
static_assert(FewDefaults());

void ApplyDefaults(std::span<const FluidDefault> defaults, CaseRecord& c, std::span<const FluidMember> given) {
  // A condition may name a member another default sets (a pressure sets its temperature).
  std::array<bool, kMostDefaults> apply{};
  for (std::size_t i = 0; i < defaults.size(); ++i) apply[i] = c.*defaults[i].when == 0;
  for (std::size_t i = 0; i < defaults.size(); ++i)
    if (apply[i] && !Contains(given, defaults[i].member)) c.*defaults[i].member = defaults[i].value;
}

}  // namespace

const FluidKindRow* FindFluidRow(FluidKind kind, bool composed, GasViscosity viscosity) {
  if (!IsKnownFluid(kind)) return nullptr;
  if (composed && kind == K::kGas)
    return &kFluidTable[kComposedGasRow + (viscosity == GasViscosity::kLeeGonzalezEakin ? 1 : 0)];
  return &kFluidTable[static_cast<std::size_t>(FluidCode(kind) - 1)];
}

const FluidKindRow* FluidRowOf(const CaseRecord& c) {
  return FindFluidRow(c.fluidType, HasGasComposition(c), c.gasViscosity);
}

const char* FluidName(FluidKind kind) {
  const FluidKindRow* row = FindFluidRow(kind);
  return row ? row->name : "";
}

std::span<const FluidLine> FluidUncertaintyLines() { return kUncertaintyLines; }

std::span<const FluidLine> FluidUncertaintyLines(const FluidKindRow& row) {
  return row.uncertaintyLines.empty() ? std::span<const FluidLine>(kUncertaintyLines) : row.uncertaintyLines;
}

void ApplyNewCaseDefaults(const FluidKindRow& row, CaseRecord& c, std::span<const FluidMember> given) {
  ApplyDefaults(row.defaults, c, given);
  // After the base state's defaults, which it may depend on.
  ApplyBaseDensitySdevDefault(row, c, given);
}

void ApplyUncertaintyDefaults(CaseRecord& c, std::span<const FluidMember> given) {
  ApplyDefaults(kUncertaintyDefaults, c, given);
  if (const FluidKindRow* row = FluidRowOf(c)) ApplyBaseDensitySdevDefault(*row, c, given);
}

void ApplyBaseDensitySdevDefault(const FluidKindRow& row, CaseRecord& c, std::span<const FluidMember> given) {
  if (!row.baseDensitySdevDefault || Contains(given, &C::baseDensitySdev)) return;
  if (c.baseDensitySdev != 0 && c.baseDensitySdev != c.baseDensitySdevDefault) return;
  c.baseDensitySdev = c.baseDensitySdevDefault = row.baseDensitySdevDefault(c);
}

void ResetFluidUncertainties(const FluidKindRow& row, CaseRecord& c) {
  for (FluidMember m : row.resets) c.*m = 0;
}

std::optional<FluidRefusal> CheckFluidValues(const FluidKindRow& row, const CaseRecord& c,
                                             std::span<const FluidMember> given) {
  for (const FluidValueCheck& check : row.checks)
    if (!check.acceptable(c.*check.member)) return FluidRefusal{check.member, check.message, check.problem};
  for (const FluidLine& line : row.lines)
    if (line.use == kTyped && line.acceptable && Contains(given, line.member) && !line.acceptable(c.*line.member))
      return FluidRefusal{line.member, line.refusedText, line.refusedText};
  return std::nullopt;
}

}  // namespace ventaro
