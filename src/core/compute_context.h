#pragma once
#include "core/edition.h"

namespace ventaro {

// What a case is computed in, beside its own values: set once for the run
// (--edition, VENTARO_EDITION) and passed down to whatever computes, checks
// or prints a case.
struct ComputeContext {
  Edition edition = Edition::k1980;
  // --normalise: a gas composition more than 1 % from 100 % is normalised, not refused.
  bool normaliseCompositions = false;
};

}  // namespace ventaro
