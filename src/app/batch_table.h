#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "core/compute_context.h"
#include "platform/file_system.h"

namespace ventaro {

// The summary table: loads and computes each case file as --print does and
// writes one CSV row per case (sheet/case_table.h), a case that cannot be
// read or computed with its error in the error column. The rows are streamed
// (memory stays bounded however many cases there are) to outputPath through
// a temporary file renamed into place when it is complete (SafeFileWriter:
// a device or FIFO is written into), or to standard output when outputPath
// is empty or "-"; an output that takes nothing for timeout ends the table.
// Failures are also reported on standard error. Returns the process exit
// status: 2 when the output is one of the case files (nothing is written),
// 1 when any case failed or the table could not be written, else 0.
// The cases are computed in the context; under 2003 the table also has the
// 1980 full-scale flow and the difference.
// A separator ';' writes the semicolon dialect (--csv semicolon): decimal commas too.
int RunBatchTable(const std::vector<std::string>& casePaths, const std::string& outputPath,
                  const ComputeContext& context = {}, std::chrono::milliseconds timeout = kDefaultWriteTimeout,
                  char separator = ',', unsigned jobs = 1);

}  // namespace ventaro
