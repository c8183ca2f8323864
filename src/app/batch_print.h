#pragma once
#include <string>

#include "print/printer.h"

namespace ventaro {

// Batch data sheet: loads a case file, computes it as the main calculation
// does after a load, and prints both pages to the printer destination.
// Messages go to standard error. Returns the process exit status.
int RunBatchPrint(const std::string& casePath, const std::string& printerDestination,
                  const PrinterOptions& printerOptions = {});

}  // namespace ventaro
