#include "engine/limits_2003.h"

#include <cfloat>
#include <cmath>

namespace ventaro {

bool HasOwn2003Limits(DeviceKind deviceType) {
  return deviceType >= DeviceKind::kFlangeTaps && deviceType <= DeviceKind::kRadiusTaps;
}

DeviceLimits OrificeLimits2003(DeviceKind deviceType) {
  DeviceLimits limits = LoadDeviceLimits(deviceType);
  limits.minBore = .0125f;
  limits.minPipeDiameter = .05f;
  limits.maxPipeDiameter = 1.0f;
  limits.minBeta = .1f;
  limits.maxBeta = .75f;
  limits.maxReynolds = 1E8f;
  limits.edition = Edition::k2003;
  return limits;
}

float OrificeMinimumReynolds2003(float beta, float pipeDiameter, DeviceKind deviceType) {
  if (deviceType == DeviceKind::kFlangeTaps) {
    const float r = 170000.0f * beta * beta * pipeDiameter;
    // Only absurd diameters overflow; the result stays a finite float.
    if (std::isnan(r)) return 5000;
    return std::fmax(5000.0f, std::fmin(r, FLT_MAX));
  }
  // Corner and D and D/2 tappings.
  return beta > .56f ? std::fmax(5000.0f, std::fmin(16000.0f * beta * beta, FLT_MAX)) : 5000.0f;
}

}  // namespace ventaro
