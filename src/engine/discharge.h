#pragma once
#include <cstdint>

#include "engine/edition.h"

namespace ventaro {

// Stolz equation for the orifice plates.
double StolzCoefficient(double beta, double reD, double t1, double t2);

struct DischargeResult {
  double c = 0;
  double epsilon = 1;
  bool valid = true;  // false: the state has no expansion factor (dp >= p1, kappa <= 1, ...)
};

// Discharge coefficient C and expansion factor epsilon of one state, by the
// equations of the edition.
DischargeResult DischargeAndExpansion(std::int16_t fluidType, double p1, double dp, double beta,
                                      double pipeDiameter, double reD, double kappa,
                                      std::int16_t deviceType, Edition edition = Edition::k1980);

}  // namespace ventaro
