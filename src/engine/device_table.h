#pragma once
#include <cstdint>
#include <string>

#include "engine/edition.h"

namespace ventaro {

// Devices in the order of the device pickbox: 1..3 orifice plates, 4 and 5
// nozzles, 6..9 the venturi family.
namespace device {
inline constexpr std::int16_t kFlangeTaps = 1;
inline constexpr std::int16_t kCornerTaps = 2;
inline constexpr std::int16_t kRadiusTaps = 3;
inline constexpr std::int16_t kIsaNozzle = 4;
inline constexpr std::int16_t kLongRadiusNozzle = 5;
inline constexpr std::int16_t kVenturiNozzle = 6;
inline constexpr std::int16_t kVenturiA = 7;
inline constexpr std::int16_t kVenturiB = 8;
inline constexpr std::int16_t kVenturiC = 9;
}  // namespace device

// The application limits of one device.
struct DeviceLimits {
  float minBore = 0;          // m at 20 deg C, 0 = no limit
  float minPipeDiameter = 0;  // m
  float maxPipeDiameter = 0;  // m
  float minBeta = 0;
  float maxBeta = 0;
  float maxReynolds = 0;
  std::string deviceDescription;
  Edition edition = Edition::k1980;  // whose limits these are; the case is computed by its equations
};

// The limit row of a device 1..9; any other number gives an all-zero row.
// Under 2003 the orifice plates take the limits of that edition.
DeviceLimits LoadDeviceLimits(std::int16_t deviceType, Edition edition = Edition::k1980);

// Lowest permitted pipe Reynolds number (pipe diameter in m) of the edition.
float MinimumReynolds(float beta, float pipeDiameter, std::int16_t deviceType, Edition edition = Edition::k1980);

// Upper limit of roughness / pipe diameter.
float MaxRelativeRoughness(float beta, std::int16_t deviceType);

}  // namespace ventaro
