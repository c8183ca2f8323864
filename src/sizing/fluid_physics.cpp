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

constexpr float kAbsoluteZero = 273.15f;

// Pressure and temperature limits of the air correlations.
constexpr float kAirMaxPressure = 5E6f;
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
    CorrectIf97WaterRange(c.inletPressure, c.inletTemperature, messages);
    const If97Point inlet = If97Water(c.inletPressure, c.inletTemperature);
    c.inletDensity = inlet.density;
    c.inletViscosity = inlet.viscosity;
    CorrectIf97WaterRange(c.basePressure, c.baseTemperature, messages);
    c.baseDensity = If97WaterDensity(c.basePressure, c.baseTemperature);
    return;
  }
  CorrectWaterRange(c.inletPressure, c.inletTemperature, messages);
  c.inletDensity = WaterDensity(c.inletPressure, c.inletTemperature);
  c.inletViscosity = WaterSteamViscosity(ReducedPressure(c.inletPressure), ReducedTemperature(c.inletTemperature), "Y");
  CorrectWaterRange(c.basePressure, c.baseTemperature, messages);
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
    CorrectIf97SteamRange(c.inletPressure, c.inletTemperature, messages);
    const If97Point inlet = If97Steam(c.inletPressure, c.inletTemperature);
    c.inletDensity = inlet.density;
    c.inletViscosity = inlet.viscosity;
    c.isentropicExponent = inlet.isentropicExponent;
    return;
  }
  CorrectSteamRange(c.inletPressure, c.inletTemperature, messages);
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
  CorrectAirState(c.inletPressure, c.inletTemperature, messages);
  CorrectAirState(c.basePressure, c.baseTemperature, messages);
}

namespace {

// The limits of the air screen on both sides of the moisture; a NaN counts as too low.
void CorrectMoistureRanges(CaseRecord& c, MessageSink& messages) {
  if (!(c.airHumidity >= 0)) {
    c.airHumidity = 0;
    messages.ShowMessage("Low humidity corrected", MessageKind::kCorrection);
  }
  if (c.airHumidity > kMaxHumidity) {
    c.airHumidity = kMaxHumidity;
    messages.ShowMessage("High humidity corrected", MessageKind::kCorrection);
  }
  if (c.dewpointTemperature > c.inletTemperature) {
    c.dewpointTemperature = c.inletTemperature;
    messages.ShowMessage("High dewpoint corrected", MessageKind::kCorrection);
  }
  if (!(c.dewpointTemperature >= kMinDewpoint)) {
    c.dewpointTemperature = kMinDewpoint;
    messages.ShowMessage("Low dewpoint corrected", MessageKind::kCorrection);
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

int CorrectGasPressures(CaseRecord& c) {
  int beeps = 0;
  for (float* p : {&c.inletPressure, &c.basePressure}) {
    if (*p < 0) {
      *p = -*p;
      ++beeps;
    }
    if (*p < kMinPressure) {
      *p = kMinPressure;
      ++beeps;
    }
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
  if (HasGasComposition(c))
    UpdateGasFromComposition(c, messages);
  else
    ComputeGasDensities(c, driver);
  return beeps;
}

int ComputeGas(CaseRecord& c, GasDriver driver) {
  CollectingSink unseen;
  return ComputeGas(c, driver, unseen);
}

void GasExitCoefficients(CaseRecord& c) {
  // A composition gave them with its properties, from the equation at the shifted states.
  if (HasGasComposition(c)) return;
  RealGasCoefficients(c, c.inletCompressibility, c.inletCompressibility);
}

bool AcceptableIsentropicExponent(float kappa) { return kappa > 1.0f && std::isfinite(kappa); }
bool AcceptableCompressibility(float z) { return z > 0.0f && std::isfinite(z); }
bool AcceptableTemperature(float t) { return t > -kAbsoluteZero && std::isfinite(t); }
bool AcceptableDensity(float rho) { return rho > 0.0f && std::isfinite(rho); }

}  // namespace ventaro
