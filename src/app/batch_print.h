#pragma once
#include <string>

#include "engine/edition.h"

namespace ventaro {

// Batch data sheet: loads a case file, computes it as the main calculation
// does after a load, and prints both pages to the printer destination.
// Messages go to standard error. Returns the process exit status. The case
// is computed and printed by the equations of the edition.
int RunBatchPrint(const std::string& casePath, const std::string& printerDestination,
                  Edition edition = Edition::k1980);

}  // namespace ventaro
