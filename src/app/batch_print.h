#pragma once
#include <string>
#include <vector>

#include "core/compute_context.h"
#include "formats/sheet_settings.h"
#include "print/printer.h"

namespace ventaro {

// Batch data sheets: loads each case file in turn, computes it as the main
// calculation does after a load (every question answered yes) and prints
// both pages to the printer. Messages go to standard error,
// preceded by the file name when there is more than one case; a case that
// cannot be read or computed is reported there and skipped. Returns the
// process exit status: 2 when the destination is one of the case files
// (nothing is printed), 1 when any case failed or the printer failed, else 0.
// A signal that ends the program ends a printer command with what it
// started once the program's handlers are set (CleanUpOnEndSignals).
// The cases are computed and printed in the context, each case with its own edition
// unless --edition gave the context's, under the heading of the settings.
int RunBatchPrint(const std::vector<std::string>& casePaths, const PrinterTarget& printer,
                  const PrinterOptions& printerOptions = {}, const ComputeContext& context = {},
                  const SheetSettings& settings = {});

}  // namespace ventaro
