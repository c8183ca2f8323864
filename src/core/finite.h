#pragma once
#include <cfloat>
#include <cmath>

namespace ventaro {

// Absurd inputs (a factor of 0, 1E38 in a case file) can overflow a result;
// what is stored, shown or printed is then the largest float, never Inf or NaN.
inline float Finite(float v) {
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? FLT_MAX : -FLT_MAX;
  return v;
}

}  // namespace ventaro
