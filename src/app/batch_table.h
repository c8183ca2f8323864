#pragma once
#include <string>
#include <vector>

#include "core/compute_context.h"

namespace ventaro {

// The summary table: loads and computes each case file as --print does and
// writes one CSV row per case (sheet/case_table.h), a case that cannot be
// read or computed with its error in the last column. The table goes to
// outputPath through a temporary file renamed into place when it is
// complete, or to standard output when outputPath is empty or "-". Failures
// are also reported on standard error. Returns the process exit status: 1
// when any case failed or the table could not be written, else 0.
// The cases are computed in the context; under 2003 the table also has the
// 1980 full-scale flow and the difference.
int RunBatchTable(const std::vector<std::string>& casePaths, const std::string& outputPath,
                  const ComputeContext& context = {});

}  // namespace ventaro
