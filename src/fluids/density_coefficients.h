#pragma once

namespace ventaro {

// Flow-correction coefficients of a fluid screen's exit: half the relative change of the inlet
// density per Pa and per K (flow goes with the square root of the density).
struct DensityCoefficients {
  float densityPressureCoefficient = 0;     // 1/Pa
  float densityTemperatureCoefficient = 0;  // 1/K
};

}  // namespace ventaro
