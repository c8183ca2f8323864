#include "engine/device_table.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "core/finite.h"
#include "engine/device_row.h"

namespace ventaro {

namespace {

using equation_detail::F;

// --- Limits -----------------------------------------------------------------

// The orifice plates under 2003, whatever the tappings.
constexpr LimitRow kOrificeLimits2003 = {.0125f, .05f, 1.0f, .1f, .75f, 1E8f};

float FlangeOrRadiusMinimumReynolds(float beta, float d) {
  const float r = 1260000.0f * beta * beta * d;
  // Only absurd diameters overflow; the result stays a finite float.
  return std::isfinite(r) ? r : (std::isnan(r) ? 0.0f : FLT_MAX);
}
float CornerMinimumReynolds(float beta, float) {
  if (beta > .77f) return 20000;
  if (beta > .45f) return 10000;
  return 5000;
}
float IsaNozzleMinimumReynolds(float beta, float) { return beta < .44f ? 70000.0f : 20000.0f; }
float FlangeMinimumReynolds2003(float beta, float d) {
  const float r = 170000.0f * beta * beta * d;
  if (std::isnan(r)) return 5000;
  return std::fmax(5000.0f, std::fmin(r, FLT_MAX));
}
// Corner and D and D/2 tappings.
float CornerOrRadiusMinimumReynolds2003(float beta, float) {
  return beta > .56f ? std::fmax(5000.0f, std::fmin(16000.0f * beta * beta, FLT_MAX)) : 5000.0f;
}

struct Step {
  float threshold;  // beta >= threshold
  float limit;
};

// The step tables are searched top down; every threshold and limit is a float
// so that a typed beta such as 0.45 lands on its own row.
constexpr Step kOrificeSteps[] = {{.36f, .001f}, {.34f, .00129f}, {.32f, .00181f}};

constexpr Step kCornerSteps[] = {
    {.7f, .0004f},  {.6f, .00042f},  {.5f, .00049f},  {.45f, .00056f}, {.4f, .00071f},
    {.38f, .00083f}, {.36f, .001f}, {.34f, .00129f}, {.32f, .00181f},
};

constexpr Step kNozzleSteps[] = {
    {.7f, .0004f},   {.6f, .00045f},  {.5f, .00056f},  {.48f, .00061f}, {.46f, .00067f},
    {.44f, .00075f}, {.42f, .00087f}, {.4f, .00106f},  {.38f, .00135f}, {.36f, .00186f},
};

template <std::size_t N>
float StepLimit(float beta, const Step (&steps)[N]) {
  for (const Step& s : steps) {
    if (beta >= s.threshold) return s.limit;
  }
  return .0025f;
}

float OrificeRoughness(float beta) { return StepLimit(beta, kOrificeSteps); }
float CornerRoughness(float beta) {
  // An equality test: a beta above 0.8 falls to the next row.
  if (beta == .8f) return .00039f;
  return StepLimit(beta, kCornerSteps);
}
float IsaNozzleRoughness(float beta) { return beta >= .77f ? .00039f : StepLimit(beta, kNozzleSteps); }
float VenturiNozzleRoughness(float beta) { return beta >= .775f ? .00039f : StepLimit(beta, kNozzleSteps); }

// --- Pressure loss ----------------------------------------------------------

// The standard's orifice formula, also used for the two nozzles. Grouped as
// written, beta^2 first: every 32-bit step rounds.
float OrificeLoss(float flowCoefficient, float beta, float dp) {
  const float x = flowCoefficient * (beta * beta);
  return 1 + x > 0 ? Finite((1 - x) / (1 + x) * dp) : 0.0f;
}
float VenturiLoss(float, float, float dp) { return Finite(0.2f * dp); }

// --- Equations --------------------------------------------------------------

CoefficientModel Stolz(Tappings t, double d) { return StolzEquation(StolzTapTermsOf(t, d)); }
CoefficientModel Rhg(Tappings t, double d) { return ReaderHarrisGallagher(TappingLengthsOf(t, d), d); }
CoefficientModel Isa1980(Tappings, double) { return Isa1932Nozzle1980{}; }
CoefficientModel Isa2003(Tappings, double) { return Isa1932Nozzle2003{}; }
CoefficientModel LongRadius(Tappings, double) { return LongRadiusNozzleEquation{}; }
CoefficientModel VenturiNozzle(Tappings, double) { return VenturiNozzleEquation{}; }
CoefficientModel RoughCast(Tappings, double) { return FixedCoefficient{F(0.984f)}; }
CoefficientModel Machined(Tappings, double) { return FixedCoefficient{F(0.995f)}; }
CoefficientModel RoughWelded(Tappings, double) { return FixedCoefficient{F(0.985f)}; }

ExpansionModel Orifice1980(double p1, double kappa) { return OrificeExpansion1980{p1, kappa}; }
ExpansionModel Orifice2003(double p1, double kappa) { return OrificeExpansion2003(p1, kappa); }
ExpansionModel Thermodynamic(double p1, double kappa) { return ThermodynamicExpansion(p1, kappa); }

// --- Uncertainties (%) --------------------------------------------------------

float Beta4(float beta) { return beta * beta * beta * beta; }

float OrificeC1980(float beta, float reD, float) {
  float u = .6f;
  if (beta > .6f) u = beta;
  if (reD < 10000) u = beta + .6f;
  return u;
}
float OrificeEpsilon1980(float beta, float ratio, float) {
  float u = 4 * ratio;
  if (beta > .75f) u *= 2;
  return u;
}
float IsaNozzleC(float beta, float, float) { return beta > .6f ? 2 * beta - .4f : .8f; }
// The ISA 1932 and long-radius nozzles, in both editions.
float NozzleEpsilon(float, float ratio, float) { return 2 * ratio; }
float VenturiEpsilon1980(float beta, float ratio, float) {
  const float b4 = Beta4(beta);
  return 400 * b4 * b4 * ratio;
}
float VenturiNozzleC(float beta, float, float) { return 1.2f + 1.5f * Beta4(beta); }
float LongRadiusC(float, float, float) { return 2; }
float RoughCastC(float, float, float) { return .7f; }
float MachinedC(float, float, float) { return 1.0f; }
float RoughWeldedC(float, float, float) { return 1.5f; }

// Outside 0.1..0.75 (never let through by the limits) the nearest branch goes on.
float OrificeC2003(float beta, float reD, float d) {
  float u = beta < .2f ? .7f - beta : beta <= .6f ? .5f : 1.667f * beta - .5f;
  if (d < .07112f) u += .9f * (.75f - beta) * (2.8f - d / .0254f);
  if (beta > .5f && reD < 10000) u += .5f;
  return u;
}
float OrificeEpsilon2003(float, float ratio, float kappa) { return kappa > 0 ? 3.5f * ratio / kappa : 0.0f; }
// The venturi nozzle and the classical venturi tubes.
float VenturiEpsilon2003(float beta, float ratio, float) {
  const float b4 = Beta4(beta);
  return (4 + 100 * b4 * b4) * ratio;
}

// --- The table ----------------------------------------------------------------

using enum DeviceKind;
using enum DeviceFamily;

constexpr EditionColumns Orifice1980Columns(LimitRow limits, float (*minimumReynolds)(float, float)) {
  return {limits, minimumReynolds, Stolz, Orifice1980, OrificeC1980, OrificeEpsilon1980};
}
constexpr EditionColumns Orifice2003Columns(float (*minimumReynolds)(float, float)) {
  return {kOrificeLimits2003, minimumReynolds, Rhg, Orifice2003, OrificeC2003, OrificeEpsilon2003};
}
// The venturi nozzle and tubes keep their limits, floor and C under 2003 and
// take that edition's epsilon uncertainty; the two other nozzles keep 2 dp/p1.
constexpr EditionColumns Venturi2003(EditionColumns e1980) {
  e1980.expansionUncertainty = VenturiEpsilon2003;
  return e1980;
}

constexpr EditionColumns kIsaNozzle1980 = {{0.0f, .05f, .5f, .3f, .8f, 1E7f}, IsaNozzleMinimumReynolds, Isa1980,
                                           Thermodynamic, IsaNozzleC, NozzleEpsilon};
constexpr EditionColumns kLongRadius1980 = {{0.0f, .05f, .63f, .2f, .8f, 2E6f}, [](float, float) { return 10000.0f; },
                                            LongRadius, Thermodynamic, LongRadiusC, NozzleEpsilon};
constexpr EditionColumns kVenturiNozzle1980 = {{.05f, .065f, .5f, .316f, .775f, 2E6f},
                                               [](float, float) { return 150000.0f; }, VenturiNozzle, Thermodynamic,
                                               VenturiNozzleC, VenturiEpsilon1980};
constexpr float VenturiTubeMinimumReynolds(float, float) { return 200000.0f; }
constexpr float NoRoughnessLimit(float) { return 1; }

constexpr EditionColumns kRoughCast1980 = {{0.0f, .1f, .8f, .3f, .75f, 2E6f}, VenturiTubeMinimumReynolds, RoughCast,
                                           Thermodynamic, RoughCastC, VenturiEpsilon1980};
constexpr EditionColumns kMachined1980 = {{0.0f, .05f, .25f, .4f, .75f, 1E6f}, VenturiTubeMinimumReynolds, Machined,
                                          Thermodynamic, MachinedC, VenturiEpsilon1980};
constexpr EditionColumns kRoughWelded1980 = {{0.0f, .2f, 1.2f, .4f, .7f, 2E6f}, VenturiTubeMinimumReynolds,
                                             RoughWelded, Thermodynamic, RoughWeldedC, VenturiEpsilon1980};

constexpr EditionColumns WithCoefficient(EditionColumns e, CoefficientModel (*coefficient)(Tappings, double)) {
  e.coefficient = coefficient;
  return e;
}
// The long-radius nozzle under 2003: ReD up to 1e7 (1980: 2e6).
constexpr EditionColumns kLongRadius2003 = [] {
  EditionColumns e = kLongRadius1980;
  e.limits.maxReynolds = 1E7f;
  return e;
}();

constexpr std::array<DeviceRow, kDeviceKindCount> kDeviceTable = {{
    {kFlangeTaps, "Flange taps", "Orifice plate with flange taps", "Orifice plate with flange taps", kOrificePlate,
     Tappings::kFlange, OrificeRoughness, OrificeLoss,
     {Orifice1980Columns({.0125f, .05f, .76f, .2f, .75f, 1E8f}, FlangeOrRadiusMinimumReynolds),
      Orifice2003Columns(FlangeMinimumReynolds2003)}},
    {kCornerTaps, "Corner taps", "Orifice plate with corner taps", "Orifice plate with corner taps", kOrificePlate,
     Tappings::kCorner, CornerRoughness, OrificeLoss,
     {Orifice1980Columns({.0125f, .05f, 1.0f, .23f, .8f, 1E8f}, CornerMinimumReynolds),
      Orifice2003Columns(CornerOrRadiusMinimumReynolds2003)}},
    {kRadiusTaps, "Radius taps", "Orifice plate with 1 D - 1/2 D taps", "Orifice plate with radius taps",
     kOrificePlate, Tappings::kRadius, OrificeRoughness, OrificeLoss,
     {Orifice1980Columns({.0125f, .05f, .76f, .2f, .75f, 1E8f}, FlangeOrRadiusMinimumReynolds),
      Orifice2003Columns(CornerOrRadiusMinimumReynolds2003)}},
    {kIsaNozzle, "ISA nozzle", "Flow nozzle (DIN)", "Flow nozzle ISA 1932 (DIN)", kNozzle, Tappings::kNone,
     IsaNozzleRoughness, OrificeLoss, {kIsaNozzle1980, WithCoefficient(kIsaNozzle1980, Isa2003)}},
    {kLongRadiusNozzle, "L.R. nozzle", "Long radius flow nozzle (ASME)", "Long radius flow nozzle", kNozzle,
     Tappings::kNone, [](float) { return .0001f; }, OrificeLoss, {kLongRadius1980, kLongRadius2003}},
    {kVenturiNozzle, "Venturi nozzle", "Venturi outlet nozzle", "Venturi flow nozzle (DIN)", kVenturi,
     Tappings::kNone, VenturiNozzleRoughness, VenturiLoss, {kVenturiNozzle1980, Venturi2003(kVenturiNozzle1980)}},
    {kVenturiA, "Venturi A", "Venturi tube with rough-cast convergent", "Venturi tube with rough-cast convergent",
     kVenturi, Tappings::kNone, NoRoughnessLimit, VenturiLoss, {kRoughCast1980, Venturi2003(kRoughCast1980)}},
    {kVenturiB, "Venturi B", "Venturi tube with machined convergent", "Venturi tube with machined convergent",
     kVenturi, Tappings::kNone, NoRoughnessLimit, VenturiLoss, {kMachined1980, Venturi2003(kMachined1980)}},
    {kVenturiC, "Venturi C", "Venturi tube with rough-welded convergent", "Venturi tube with rough-welded convergent",
     kVenturi, Tappings::kNone, NoRoughnessLimit, VenturiLoss, {kRoughWelded1980, Venturi2003(kRoughWelded1980)}},
}};

// The rows stand in the order of the kinds' numbers.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kDeviceKindCount; ++i)
    if (DeviceCode(kDeviceTable[i].kind) != i + 1) return false;
  return true;
}
static_assert(RowsInOrder());

}  // namespace

const DeviceRow* FindDeviceRow(DeviceKind kind) {
  return IsKnownDevice(kind) ? &kDeviceTable[DeviceCode(kind) - 1] : nullptr;
}

bool IsOrificePlate(DeviceKind kind) {
  const DeviceRow* row = FindDeviceRow(kind);
  return row && row->family == DeviceFamily::kOrificePlate;
}

bool IsVenturiFamily(DeviceKind kind) {
  const DeviceRow* row = FindDeviceRow(kind);
  return row && row->family == DeviceFamily::kVenturi;
}

const char* DeviceName(DeviceKind kind) {
  const DeviceRow* row = FindDeviceRow(kind);
  return row ? row->name : "";
}

const char* DevicePickboxDescription(DeviceKind kind) {
  const DeviceRow* row = FindDeviceRow(kind);
  return row ? row->pickboxDescription : "";
}

DeviceLimits LoadDeviceLimits(DeviceKind deviceType, const ComputeContext& context) {
  DeviceLimits limits;
  const DeviceRow* row = FindDeviceRow(deviceType);
  if (!row) return limits;
  const LimitRow& l = row->In(context.edition).limits;
  limits.minBore = l.minBore;
  limits.minPipeDiameter = l.minPipeDiameter;
  limits.maxPipeDiameter = l.maxPipeDiameter;
  limits.minBeta = l.minBeta;
  limits.maxBeta = l.maxBeta;
  limits.maxReynolds = l.maxReynolds;
  limits.deviceDescription = row->description;
  return limits;
}

float MinimumReynolds(float beta, float pipeDiameter, DeviceKind deviceType, const ComputeContext& context) {
  const DeviceRow* row = FindDeviceRow(deviceType);
  return row ? row->In(context.edition).minimumReynolds(beta, pipeDiameter) : 0.0f;
}

float MaxRelativeRoughness(float beta, DeviceKind deviceType) {
  const DeviceRow* row = FindDeviceRow(deviceType);
  return row ? row->maxRelativeRoughness(beta) : 0.0f;
}

}  // namespace ventaro
