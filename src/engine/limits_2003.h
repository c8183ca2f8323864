#pragma once
#include <cstdint>

#include "engine/device_table.h"

namespace ventaro {

// The orifice limits of ISO 5167:2003, for the orifice plates only; the
// nozzles and venturi tubes keep the rows of the device table.
bool HasOwn2003Limits(DeviceKind deviceType);

// The 2003 row of an orifice plate: d >= 12.5 mm, 50 mm <= D <= 1 m,
// 0.1 <= beta <= 0.75; the description is the device table's.
DeviceLimits OrificeLimits2003(DeviceKind deviceType);

// Lowest permitted ReD of an orifice plate under the 2003 limits (D in m).
float OrificeMinimumReynolds2003(float beta, float pipeDiameter, DeviceKind deviceType);

}  // namespace ventaro
