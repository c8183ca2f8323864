#include "engine/device_table.h"

#include <array>
#include <cfloat>
#include <cmath>

#include "engine/limits_2003.h"

namespace ventaro {

namespace {

struct LimitRow {
  DeviceFamily family;
  float minBore, minPipeDiameter, maxPipeDiameter, minBeta, maxBeta, maxReynolds;
  const char* description;
};

using enum DeviceFamily;
constexpr std::array<LimitRow, 9> kLimitTable = {{
    {kOrificePlate, .0125f, .05f, .76f, .2f, .75f, 1E8f, "Orifice plate with flange taps"},
    {kOrificePlate, .0125f, .05f, 1.0f, .23f, .8f, 1E8f, "Orifice plate with corner taps"},
    {kOrificePlate, .0125f, .05f, .76f, .2f, .75f, 1E8f, "Orifice plate with radius taps"},
    {kNozzle, 0.0f, .05f, .5f, .3f, .8f, 1E7f, "Flow nozzle ISA 1932 (DIN)"},
    {kNozzle, 0.0f, .05f, .63f, .2f, .8f, 2E6f, "Long radius flow nozzle"},
    {kVenturi, .05f, .065f, .5f, .316f, .775f, 2E6f, "Venturi flow nozzle (DIN)"},
    {kVenturi, 0.0f, .1f, .8f, .3f, .75f, 2E6f, "Venturi tube with rough-cast convergent"},
    {kVenturi, 0.0f, .05f, .25f, .4f, .75f, 1E6f, "Venturi tube with machined convergent"},
    {kVenturi, 0.0f, .2f, 1.2f, .4f, .7f, 2E6f, "Venturi tube with rough-welded convergent"},
}};

bool InFamily(DeviceKind kind, DeviceFamily family) {
  return IsKnownDevice(kind) && kLimitTable[DeviceCode(kind) - 1].family == family;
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

}  // namespace

bool IsOrificePlate(DeviceKind kind) { return InFamily(kind, DeviceFamily::kOrificePlate); }
bool IsVenturiFamily(DeviceKind kind) { return InFamily(kind, DeviceFamily::kVenturi); }

DeviceLimits LoadDeviceLimits(DeviceKind deviceType, Edition edition) {
  if (edition == Edition::k2003 && HasOwn2003Limits(deviceType)) return OrificeLimits2003(deviceType);
  DeviceLimits limits;
  limits.edition = edition;
  if (!IsKnownDevice(deviceType)) return limits;
  const LimitRow& row = kLimitTable[DeviceCode(deviceType) - 1];
  limits.minBore = row.minBore;
  limits.minPipeDiameter = row.minPipeDiameter;
  limits.maxPipeDiameter = row.maxPipeDiameter;
  limits.minBeta = row.minBeta;
  limits.maxBeta = row.maxBeta;
  limits.maxReynolds = row.maxReynolds;
  limits.deviceDescription = row.description;
  return limits;
}

float MinimumReynolds(float beta, float pipeDiameter, DeviceKind deviceType, Edition edition) {
  if (edition == Edition::k2003 && HasOwn2003Limits(deviceType))
    return OrificeMinimumReynolds2003(beta, pipeDiameter, deviceType);
  switch (deviceType) {
    case DeviceKind::kFlangeTaps:
    case DeviceKind::kRadiusTaps:
    {
      const float r = 1260000.0f * beta * beta * pipeDiameter;
      // Only absurd diameters overflow; the result stays a finite float.
      return std::isfinite(r) ? r : (std::isnan(r) ? 0.0f : FLT_MAX);
    }
    case DeviceKind::kCornerTaps:
      if (beta > .77f) return 20000;
      if (beta > .45f) return 10000;
      return 5000;
    case DeviceKind::kIsaNozzle:
      return beta < .44f ? 70000.0f : 20000.0f;
    case DeviceKind::kLongRadiusNozzle:
      return 10000;
    case DeviceKind::kVenturiNozzle:
      return 150000;
    case DeviceKind::kVenturiA:
    case DeviceKind::kVenturiB:
    case DeviceKind::kVenturiC:
      return 200000;
    default:
      return 0;
  }
}

float MaxRelativeRoughness(float beta, DeviceKind deviceType) {
  switch (deviceType) {
    case DeviceKind::kFlangeTaps:
    case DeviceKind::kRadiusTaps:
      return StepLimit(beta, kOrificeSteps);
    case DeviceKind::kCornerTaps:
      // An equality test: a beta above 0.8 falls to the next row.
      if (beta == .8f) return .00039f;
      return StepLimit(beta, kCornerSteps);
    case DeviceKind::kIsaNozzle:
      if (beta >= .77f) return .00039f;
      return StepLimit(beta, kNozzleSteps);
    case DeviceKind::kVenturiNozzle:
      if (beta >= .775f) return .00039f;
      return StepLimit(beta, kNozzleSteps);
    case DeviceKind::kLongRadiusNozzle:
      return .0001f;
    case DeviceKind::kVenturiA:
    case DeviceKind::kVenturiB:
    case DeviceKind::kVenturiC:
      return 1;
    default:
      return 0;
  }
}

}  // namespace ventaro
