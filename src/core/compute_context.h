#pragma once
#include "core/edition.h"

namespace ventaro {

// What a case is computed in, beside its own values: set for the run
// (--edition, VENTARO_EDITION) and passed down to whatever computes, checks
// or prints a case. A case may carry an edition of its own, which wins over
// the run's unless --edition gave that.
struct ComputeContext {
  Edition edition = Edition::k1980;
  bool editionGiven = false;  // by --edition
};

}  // namespace ventaro
