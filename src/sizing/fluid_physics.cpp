#include "sizing/fluid_physics.h"

#include <cmath>
#include <string>

#include "core/finite.h"
#include "fluids/air_gas.h"
#include "fluids/if97_water_steam.h"
#include "fluids/water_steam.h"
#include "sizing/fluid_kinds.h"
#include "sizing/gas_composition.h"

namespace ventaro {
namespace {

// Added to a Celsius temperature to give kelvin. It is positive, so absolute zero in Celsius is
// -kAbsoluteZero.
constexpr float kAbsoluteZero = 273.15f;

// The range corrections of one state, inlet or base, named with the values
// asked and used: the range functions say their texts, the state before and
// after says the values.
template <class Correct>
void CorrectState(const char* state, float& p, float& t, MessageSink& messages, const char* range, Correct correct) {
  const float p0 = p, t0 = t;
  CollectingSink said;
  correct(p, t, said);
  for (std::size_t i = 0; i < said.messages.size(); ++i) {
    const std::string& text = said.messages[i];
    if (said.kinds[i] != MessageKind::kCorrection) {
      messages.ShowMessage(text, said.kinds[i]);
      continue;
    }
    const bool pressure = text.find("ressure") != std::string::npos;
    const QuantityKind kind = pressure ? QuantityKind::kPressure : QuantityKind::kTemperature;
    messages.ShowCorrection(text, {std::string(state) + (pressure ? " pressure" : " temperature"),
                                   static_cast<std::int16_t>(kind), pressure ? p0 : t0, pressure ? p : t, range});
  }
}

// Pressure and temperature limits of the air correlations.
constexpr float kAirMaxPressure = 5E6f;
// In Pa; also the floor that CorrectGasPressures applies to gas pressures.
constexpr float kMinPressure = 1000.0f;
constexpr float kAirMaxTemperature = 500.0f;
constexpr float kAirMinTemperature = -100.0f;
constexpr float kMaxHumidity = 0.1f;
constexpr float kMinDewpoint = -100.0f;

// A NaN pressure or temperature counts as too low.
void CorrectAirState(float& p, float& t, MessageSink& messages) {
  if (p > kAirMaxPressure) {
    p = kAirMaxPressure;
    messages.ShowMessage("High pressure corrected", MessageKind::kCorrection);
  }
  if (!(p >= kMinPressure)) {
    p = kMinPressure;
    messages.ShowMessage("Low pressure corrected", MessageKind::kCorrection);
  }
  if (t > kAirMaxTemperature) {
    t = kAirMaxTemperature;
    messages.ShowMessage("High temperature corrected", MessageKind::kCorrection);
  }
  if (!(t >= kAirMinTemperature)) {
    t = kAirMinTemperature;
    messages.ShowMessage("Low temperature corrected", MessageKind::kCorrection);
  }
}

// The two flow-correction coefficients of a real gas whose base density is
// scaled to the inlet, z1Warm and z1Low being the inlet compressibilities
// 10 K warmer and 10000 Pa lower.
void RealGasCoefficients(CaseRecord& c, float z1Warm, float z1Low) {
  const float t1 = c.inletTemperature + kAbsoluteZero;
  const float tb = c.baseTemperature + kAbsoluteZero;
  const float rho1 = c.inletDensity;
  if (!(rho1 > 0) || !(c.basePressure > 0) || z1Warm == 0 || z1Low == 0 || !(t1 > 0)) {
    c.densityTemperatureCoefficient = 0;
    c.densityPressureCoefficient = 0;
    return;
  }
  const float zb = c.baseCompressibility;
  const float rhoWarm = c.baseDensity * (c.inletPressure / c.basePressure) * (tb / (t1 + 10)) * (zb / z1Warm);
  // Extreme inputs overflow the scaled densities; the coefficients stay finite.
  c.densityTemperatureCoefficient = Finite((rhoWarm - rho1) / (20 * rho1));
  const float rhoLow = c.baseDensity * ((c.inletPressure - 10000) / c.basePressure) * (tb / t1) * (zb / z1Low);
  c.densityPressureCoefficient = Finite((rho1 - rhoLow) / (20000 * rho1));
}

}  // namespace

bool ApplySteamFlowUnitRule(UnitSet& units, MessageSink& messages) {
  if (!(units.flowFactor < 0)) return false;
  messages.ShowMessage("Steam: flow unit changed to kg/s", MessageKind::kCorrection);
  units.flowUnit = "kg/s";
  units.flowFactor = 1;
  return true;
}

// --- water ---

void DefaultWaterInputs(CaseRecord& c) { ApplyNewCaseDefaults(*FindFluidRow(FluidKind::kWater), c); }

void ComputeWater(CaseRecord& c, MessageSink& messages) {
  if (c.steamTables == SteamTables::kIf97) {
    CorrectState("inlet", c.inletPressure, c.inletTemperature, messages, "liquid water's range of IAPWS-IF97",
                 CorrectIf97WaterRange);
    const If97Point inlet = If97Water(c.inletPressure, c.inletTemperature);
    c.inletDensity = inlet.density;
    c.inletViscosity = inlet.viscosity;
    CorrectState("base", c.basePressure, c.baseTemperature, messages, "liquid water's range of IAPWS-IF97",
                 CorrectIf97WaterRange);
    c.baseDensity = If97WaterDensity(c.basePressure, c.baseTemperature);
    return;
  }
  constexpr const char* kRange = "liquid water's range of IFC-67";
  CorrectState("inlet", c.inletPressure, c.inletTemperature, messages, kRange, CorrectWaterRange);
  c.inletDensity = WaterDensity(c.inletPressure, c.inletTemperature);
  c.inletViscosity = WaterSteamViscosity(ReducedPressure(c.inletPressure), ReducedTemperature(c.inletTemperature), "Y");
  CorrectState("base", c.basePressure, c.baseTemperature, messages, kRange, CorrectWaterRange);
  c.baseDensity = WaterDensity(c.basePressure, c.baseTemperature);
}

void WaterExitCoefficients(CaseRecord& c) {
  c.densityTemperatureCoefficient = c.steamTables == SteamTables::kIf97
                                        ? If97WaterDensityTemperatureCoefficient(c.inletPressure, c.inletTemperature)
                                        : WaterDensityTemperatureCoefficient(c.inletPressure, c.inletTemperature);
}

// --- steam ---

void DefaultSteamInputs(CaseRecord& c) { ApplyNewCaseDefaults(*FindFluidRow(FluidKind::kSteam), c); }

void ComputeSteam(CaseRecord& c, MessageSink& messages) {
  if (c.steamTables == SteamTables::kIf97) {
    CorrectState("inlet", c.inletPressure, c.inletTemperature, messages, "steam's range of IAPWS-IF97",
                 CorrectIf97SteamRange);
    const If97Point inlet = If97Steam(c.inletPressure, c.inletTemperature);
    c.inletDensity = inlet.density;
    c.inletViscosity = inlet.viscosity;
    c.isentropicExponent = inlet.isentropicExponent;
    return;
  }
  CorrectState("inlet", c.inletPressure, c.inletTemperature, messages, "steam's range of IFC-67", CorrectSteamRange);
  const double pr = ReducedPressure(c.inletPressure);
  const double theta = ReducedTemperature(c.inletTemperature);
  c.inletDensity = SteamDensity(c.inletPressure, c.inletTemperature);
  c.inletViscosity = WaterSteamViscosity(pr, theta, "N");
  c.isentropicExponent = SteamIsentropicExponent(pr, theta);
}

void SteamExitCoefficients(CaseRecord& c) {
  constexpr float kSteamPressureStep = 10000;
  constexpr float kSteamStepFloor = 1000;
  const bool if97 = c.steamTables == SteamTables::kIf97;
  const DensityCoefficients k = if97 ? If97SteamDensityCoefficients(c.inletPressure, c.inletTemperature)
                                     : SteamDensityCoefficients(c.inletPressure, c.inletTemperature);
  c.densityTemperatureCoefficient = k.densityTemperatureCoefficient;
  c.densityPressureCoefficient = k.densityPressureCoefficient;
  // The 10000 Pa step is kept while the lower pressure stays inside the
  // steam range (1000 Pa and up, kSteamStepFloor); only below that, where it
  // would reach 0 or leave the range, half the pressure is the step.
  const float p1 = c.inletPressure;
  const float rho1 = c.inletDensity;
  if (p1 - kSteamPressureStep < kSteamStepFloor && rho1 > 0) {
    const float dp = p1 / 2;
    const float lower =
        if97 ? If97SteamDensity(p1 - dp, c.inletTemperature) : SteamDensity(p1 - dp, c.inletTemperature);
    c.densityPressureCoefficient = (rho1 - lower) / (2 * dp * rho1);
  }
}

bool ChangeSteamTables(CaseRecord& c, SteamTables tables, MessageSink& messages) {
  if (c.steamTables == tables) return false;
  c.steamTables = tables;
  const FluidKindRow* row = FluidRowOf(c);
  if (!row || !(c.inletPressure > 0)) return true;
  if (row->formulation == FluidFormulation::kSteamTablesWater) {
    ComputeWater(c, messages);
  } else if (row->formulation == FluidFormulation::kSteamTablesSteam) {
    ComputeSteam(c, messages);
  } else {
    return true;
  }
  row->exitCoefficients(c);
  return true;
}

void ApplyRunSteamTables(CaseRecord& c, const ComputeContext& context, MessageSink& messages) {
  if (!context.steamTables || !ChangeSteamTables(c, *context.steamTables, messages)) return;
  const FluidKindRow* row = FluidRowOf(c);
  if (row && (row->formulation == FluidFormulation::kSteamTablesWater ||
              row->formulation == FluidFormulation::kSteamTablesSteam))
    messages.ShowMessage(std::string("Water and steam computed again by ") + SteamTablesName(c.steamTables));
}

// --- liquid ---

void DefaultLiquidInputs(CaseRecord& c) { ApplyNewCaseDefaults(*FindFluidRow(FluidKind::kLiquid), c); }

// --- fluid uncertainties ---

void DefaultFluidUncertainties(CaseRecord& c) { ApplyUncertaintyDefaults(c); }

// --- air ---

void DefaultAirInputs(CaseRecord& c) { ApplyNewCaseDefaults(*FindFluidRow(FluidKind::kAir), c); }

void CorrectAirRanges(CaseRecord& c, MessageSink& messages) {
  constexpr const char* kRange = "the range of the air equations";
  CorrectState("inlet", c.inletPressure, c.inletTemperature, messages, kRange, CorrectAirState);
  CorrectState("base", c.basePressure, c.baseTemperature, messages, kRange, CorrectAirState);
}

namespace {

// The limits of the air screen on both sides of the moisture; a NaN counts as too low.
void CorrectMoistureRanges(CaseRecord& c, MessageSink& messages) {
  const auto say = [&](const char* text, const char* name, QuantityKind kind, float asked, float used,
                       const char* reason) {
    messages.ShowCorrection(text, {name, static_cast<std::int16_t>(kind), asked, used, reason});
  };
  if (const float asked = c.airHumidity; !(asked >= 0)) {
    c.airHumidity = 0;
    say("Low humidity corrected", "air humidity", QuantityKind::kNone, asked, 0, "at least 0");
  }
  if (const float asked = c.airHumidity; asked > kMaxHumidity) {
    c.airHumidity = kMaxHumidity;
    say("High humidity corrected", "air humidity", QuantityKind::kNone, asked, kMaxHumidity, "at most .1 kg/kg");
  }
  if (const float asked = c.dewpointTemperature; asked > c.inletTemperature) {
    c.dewpointTemperature = c.inletTemperature;
    say("High dewpoint corrected", "dewpoint temperature", QuantityKind::kTemperature, asked, c.inletTemperature,
        "at most the inlet temperature");
  }
  if (const float asked = c.dewpointTemperature; !(asked >= kMinDewpoint)) {
    c.dewpointTemperature = kMinDewpoint;
    say("Low dewpoint corrected", "dewpoint temperature", QuantityKind::kTemperature, asked, kMinDewpoint,
        "at least -100 deg C");
  }
}

void MoistureFromDriver(CaseRecord& c, MoistureInput driver) {
  if (driver == MoistureInput::kHumidity) {
    const DewpointResult r = DewpointFromHumidity(c.airHumidity, c.inletPressure);
    c.vapourPressure = r.vapourPressure;
    // Dry air has no dewpoint; it shows the lowest one the screen takes.
    c.dewpointTemperature = c.airHumidity == 0 ? kMinDewpoint : r.dewpoint;
  } else {
    const HumidityResult r = HumidityFromDewpoint(c.dewpointTemperature, c.inletPressure);
    c.vapourPressure = r.vapourPressure;
    c.airHumidity = r.humidity;
  }
}

}  // namespace

MoistureInput SettleAirMoisture(CaseRecord& c, MoistureInput driver, MessageSink& messages) {
  // Each cut switches the driver to the side that was cut. Dewpoint and humidity are inverses
  // rising together, so the second round settles; a third can only meet rounding at a limit.
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    CorrectMoistureRanges(c, messages);
    MoistureFromDriver(c, driver);
    const bool dewpointOut = c.dewpointTemperature > c.inletTemperature || c.dewpointTemperature < kMinDewpoint;
    // A dewpoint whose vapour pressure reaches the inlet pressure gives no
    // real humidity (negative or infinite); it is cut from the humidity side.
    const bool humidityOut = !(c.airHumidity >= 0 && c.airHumidity <= kMaxHumidity);
    if (dewpointOut) {
      driver = MoistureInput::kDewpoint;
    } else if (humidityOut) {
      driver = MoistureInput::kHumidity;
    } else {
      return driver;
    }
  }
  // Rounding at a limit: held inside without another message, the vapour pressure that of the
  // humidity kept.
  c.airHumidity = c.airHumidity > kMaxHumidity ? kMaxHumidity : (c.airHumidity >= 0 ? c.airHumidity : 0);
  c.vapourPressure = DewpointFromHumidity(c.airHumidity, c.inletPressure).vapourPressure;
  c.dewpointTemperature = std::fmax(std::fmin(c.dewpointTemperature, c.inletTemperature), kMinDewpoint);
  return driver;
}

void ComputeAirProperties(CaseRecord& c) {
  c.baseCompressibility = AirCompressibility(c.basePressure, c.baseTemperature);
  c.inletCompressibility = AirCompressibility(c.inletPressure, c.inletTemperature);
  c.molecularMass = HumidAirMolecularMass(c.vapourPressure, c.inletPressure);
  GasDensityState given;
  given.molecularMass = c.molecularMass;
  const GasDensityState d = GasDensities(GasDriver::kMolecularMass, c.basePressure, c.baseTemperature, c.inletPressure,
                                         c.inletTemperature, c.baseCompressibility, c.inletCompressibility, given);
  c.baseDensity = d.baseDensity;
  c.inletDensity = d.inletDensity;
  c.inletViscosity = AirViscosity(c.inletTemperature);
  c.isentropicExponent = AirIsentropicExponent(c.inletPressure, c.inletTemperature);
}

MoistureInput ComputeAir(CaseRecord& c, MoistureInput driver, MessageSink& messages) {
  // The ranges go first because the moisture step compares the dewpoint with the inlet temperature
  // and uses the inlet pressure.
  CorrectAirRanges(c, messages);
  driver = SettleAirMoisture(c, driver, messages);
  ComputeAirProperties(c);
  return driver;
}

void AirExitCoefficients(CaseRecord& c) {
  RealGasCoefficients(c, AirCompressibility(c.inletPressure, c.inletTemperature + 10),
                      AirCompressibility(c.inletPressure - 10000, c.inletTemperature));
}

// --- gas ---

void DefaultGasInputs(CaseRecord& c) { ApplyNewCaseDefaults(*FindFluidRow(FluidKind::kGas), c); }

int CorrectGasPressures(CaseRecord& c, MessageSink* messages) {
  int beeps = 0;
  const std::pair<float*, const char*> pressures[] = {{&c.inletPressure, "inlet pressure"},
                                                      {&c.basePressure, "base pressure"}};
  for (const auto& [p, name] : pressures) {
    const float asked = *p;
    if (*p < 0) {
      *p = -*p;
      ++beeps;
    }
    if (*p < kMinPressure) {
      *p = kMinPressure;
      ++beeps;
    }
    if (messages && *p != asked)
      messages->ShowCorrection("Low pressure corrected", {name, static_cast<std::int16_t>(QuantityKind::kPressure),
                                                          asked, *p, "an absolute pressure of at least 1000 Pa"});
  }
  return beeps;
}

void ComputeGasDensities(CaseRecord& c, GasDriver driver) {
  GasDensityState given{c.molecularMass, c.baseDensity, c.inletDensity};
  const GasDensityState d = GasDensities(driver, c.basePressure, c.baseTemperature, c.inletPressure, c.inletTemperature,
                                         c.baseCompressibility, c.inletCompressibility, given);
  c.molecularMass = d.molecularMass;
  c.baseDensity = d.baseDensity;
  c.inletDensity = d.inletDensity;
}

int ComputeGas(CaseRecord& c, GasDriver driver, MessageSink& messages) {
  const int beeps = CorrectGasPressures(c);
  // With a composition the driver is ignored, because molecular mass and densities then follow
  // from the composition. The pressures are corrected before either branch uses them.
  if (HasGasComposition(c))
    UpdateGasFromComposition(c, messages);
  else
    ComputeGasDensities(c, driver);
  return beeps;
}

int ComputeGas(CaseRecord& c, GasDriver driver) {
  // Collects the messages only to drop them; the record is updated exactly as in the other
  // overload.
  CollectingSink unseen;
  return ComputeGas(c, driver, unseen);
}

void GasExitCoefficients(CaseRecord& c) {
  // A composition gave them with its properties, from the equation at the shifted states.
  if (HasGasComposition(c)) return;
  // A typed compressibility is known at the inlet state only, so it is taken as unchanged over
  // both steps.
  RealGasCoefficients(c, c.inletCompressibility, c.inletCompressibility);
}

// In these four tests a NaN fails the comparison and infinity fails isfinite, so both are refused
// along with values at the limit itself.
bool AcceptableIsentropicExponent(float kappa) { return kappa > 1.0f && std::isfinite(kappa); }
bool AcceptableCompressibility(float z) { return z > 0.0f && std::isfinite(z); }
bool AcceptableTemperature(float t) { return t > -kAbsoluteZero && std::isfinite(t); }
bool AcceptableDensity(float rho) { return rho > 0.0f && std::isfinite(rho); }

}  // namespace ventaro
