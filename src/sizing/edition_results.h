#pragma once
#include "case/case_record.h"
#include "core/compute_context.h"
#include "engine/loss_uncertainty.h"

namespace ventaro {

// The uncertainties of C and epsilon in % at dp and reD, one standard
// deviation each, by the edition the case is computed in: the 2003 figures,
// which the standard states at about 95 %, are divided by the coverage
// factor 2. For water and liquids epsilon is exactly 1 and its uncertainty 0
// under both editions.
inline constexpr float kCoverageFactor2003 = 2;
CoefficientUncertainty CaseCoefficientUncertainties(const CaseRecord& record, float dp, float reD,
                                                    const ComputeContext& context);

// The full-scale flow of a calculated case by the 1980 equations, for the same
// bore and full-scale dp, beside the case's own full-scale flow.
struct Comparison1980 {
  bool valid = false;      // false: the 1980 equations have no solution here
  float flow1980 = 0;      // kg/s
  float difference = 0;    // %: 100 (fullScaleFlow / flow1980 - 1)
  bool outsideLimits = false;  // the 1980 equations are extrapolated (Outside1980Limits)
};

// True when the case lies outside what the 1980 edition covers for its
// device (beta, pipe diameter, bore, the highest ReD), as a 2003 case may:
// its 1980 flow is then an extrapolation.
bool Outside1980Limits(const CaseRecord& record);

// The 1980 full-scale flow is found the way every full-scale flow is: the
// flow at the calculation dp divided by the calculation flow ratio, so the
// difference holds only the change of the equations.
Comparison1980 CompareWith1980(const CaseRecord& record);

}  // namespace ventaro
