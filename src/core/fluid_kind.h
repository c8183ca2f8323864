#pragma once
#include <cstdint>

namespace ventaro {

// The fluids in the order of the fluid pickbox; kNone: not entered yet. The
// case file stores the number, and may hold any number: a kind outside
// kWater..kGas is carried as read and refused where a case is computed.
enum class FluidKind : std::int16_t { kNone = 0, kWater = 1, kLiquid = 2, kSteam = 3, kAir = 4, kGas = 5 };

inline constexpr FluidKind FluidKindOfCode(std::int16_t code) { return static_cast<FluidKind>(code); }
inline constexpr std::int16_t FluidCode(FluidKind kind) { return static_cast<std::int16_t>(kind); }

inline constexpr bool IsKnownFluid(FluidKind kind) { return kind >= FluidKind::kWater && kind <= FluidKind::kGas; }

// Water and the other liquids: incompressible, epsilon is 1.
inline constexpr bool IsLiquid(FluidKind kind) { return kind == FluidKind::kWater || kind == FluidKind::kLiquid; }

// Steam, air and gas: epsilon from the pressures and kappa.
inline constexpr bool IsCompressible(FluidKind kind) {
  return kind == FluidKind::kSteam || kind == FluidKind::kAir || kind == FluidKind::kGas;
}

}  // namespace ventaro
