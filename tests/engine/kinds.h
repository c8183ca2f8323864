#pragma once
// Loops over the device kinds and kinds in failure messages, for the tests.
#include <ostream>

#include "core/device_kind.h"
#include "core/fluid_kind.h"

namespace ventaro {

inline DeviceKind& operator++(DeviceKind& kind) { return kind = DeviceKindOfCode(DeviceCode(kind) + 1); }
inline std::ostream& operator<<(std::ostream& out, DeviceKind kind) { return out << "device " << DeviceCode(kind); }
inline std::ostream& operator<<(std::ostream& out, FluidKind kind) { return out << "fluid " << FluidCode(kind); }

}  // namespace ventaro
