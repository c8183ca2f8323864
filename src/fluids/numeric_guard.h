#pragma once
#include <cmath>
#include <limits>

namespace ventaro::fluids_detail {

// A non-finite result (overflow, a root of a negative number, a NaN input) becomes the
// fallback, so nothing non-finite leaves the fluid layer.
inline double FiniteOr(double value, double fallback) {
  return std::isfinite(value) ? value : fallback;
}

// A 64-bit result stored as a 32-bit value; what a float cannot hold becomes the fallback.
inline float StoredFloat(double value, float fallback = 0.0f) {
  return std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value)
                                                                : fallback;
}

// Half the relative change of a density over a step, from a density that must be positive.
inline float HalfRelativeChange(double change, double density, double step) {
  if (!(density > 0.0)) return 0.0f;
  return StoredFloat(change / (step * density));
}

// Integer power by squaring; the formulations use integer exponents up to 54.
inline double IntPow(double x, int n) {
  double result = 1.0;
  double base = x;
  for (unsigned e = static_cast<unsigned>(n); e != 0; e >>= 1) {
    if (e & 1u) result *= base;
    base *= base;
  }
  return result;
}

// 32-bit decimal constants widened to 64 bits, as the formulations use them.
inline constexpr double kCriticalPressure = 22120000.0f;  // Pa
inline constexpr double kCriticalTemperature = 647.3f;    // K
inline constexpr double kCelsiusOffset = 273.15f;         // K
inline constexpr double kCriticalVolume = 0.00317f;       // m3/kg

}  // namespace ventaro::fluids_detail
