#pragma once
#include <cstdint>

namespace ventaro {

// The devices in the order of the device pickbox; kNone: not entered yet.
// As with the fluid, the case file's number is carried as read; what each
// kind is (family, limits, equations) is its row of the device table.
enum class DeviceKind : std::int16_t {
  kNone = 0,
  kFlangeTaps = 1,
  kCornerTaps = 2,
  kRadiusTaps = 3,
  kIsaNozzle = 4,
  kLongRadiusNozzle = 5,
  kVenturiNozzle = 6,
  kVenturiA = 7,
  kVenturiB = 8,
  kVenturiC = 9,
};

inline constexpr int kDeviceKindCount = 9;

inline constexpr DeviceKind DeviceKindOfCode(std::int16_t code) { return static_cast<DeviceKind>(code); }
inline constexpr std::int16_t DeviceCode(DeviceKind kind) { return static_cast<std::int16_t>(kind); }

inline constexpr bool IsKnownDevice(DeviceKind kind) {
  return kind >= DeviceKind::kFlangeTaps && kind <= DeviceKind::kVenturiC;
}

// The families the standard groups its equations and limits by.
enum class DeviceFamily : std::int16_t { kOrificePlate, kNozzle, kVenturi };

}  // namespace ventaro
