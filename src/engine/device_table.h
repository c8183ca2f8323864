#pragma once
#include <cstdint>
#include <string>

#include "core/device_kind.h"
#include "core/compute_context.h"

namespace ventaro {

// The application limits of one device.
struct DeviceLimits {
  float minBore = 0;          // m at 20 deg C, 0 = no limit
  float minPipeDiameter = 0;  // m
  float maxPipeDiameter = 0;  // m
  float minBeta = 0;
  float maxBeta = 0;
  float maxReynolds = 0;
  std::string deviceDescription;
};

// The limit row of a device kind in the context's edition; any other number
// gives an all-zero row. Under 2003 the orifice plates take the limits of that
// edition, and the long-radius nozzle its higher ReD.
DeviceLimits LoadDeviceLimits(DeviceKind deviceType, const ComputeContext& context = {});

// Lowest permitted pipe Reynolds number (pipe diameter in m) of the context's edition.
float MinimumReynolds(float beta, float pipeDiameter, DeviceKind deviceType, const ComputeContext& context = {});

// Upper limit of roughness / pipe diameter.
float MaxRelativeRoughness(float beta, DeviceKind deviceType);

// The families of the device kinds; an unknown kind is in none of them.
bool IsOrificePlate(DeviceKind kind);
bool IsVenturiFamily(DeviceKind kind);

// The device pickbox's item and description line of a kind ("" for none).
const char* DeviceName(DeviceKind kind);
const char* DevicePickboxDescription(DeviceKind kind);

}  // namespace ventaro
