#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/compute_context.h"
#include "formats/meter_list.h"
#include "formats/sheet_settings.h"
#include "platform/spill_table.h"
#include "print/printer.h"

namespace ventaro {

struct SizeOptions {
  std::string into = ".";                // where the case files go
  bool replace = false;                  // an existing case file may be replaced
  std::string tablePath;                 // the summary table; empty or "-": standard output
  std::optional<PrinterTarget> printer;  // the data sheets; none without
  PrinterOptions printerOptions;
  ComputeContext context;              // the edition the rows are computed by
  std::optional<DecimalSign> decimal;  // --decimal; none: the list's own
  char tableSeparator = ',';           // --csv semicolon: ';' and decimal commas in the table
  SheetSettings sheetSettings;         // the heading of the data sheets
  unsigned jobs = 1;                   // threads the rows are built on; 0: the number of cores
  SpillBudget names;                   // the memory the rows' names may take before they go to a file
};

// The largest list --size reads: one beyond it is refused, never cut.
inline constexpr std::uint64_t kMaxListBytes = std::uint64_t{256} << 20;

// ventaro --size LIST.csv: every row of a meter list, read one at a time
// (the list is never held whole), built and computed as the screens would
// (app/list_case.h), written as DIR/NAME.CAS through a temporary file renamed
// into place (a sync for every BatchPipeline::kCommitEvery files), the --table summary of all rows, and
// with a printer the data sheets of the rows computed. A row that cannot be
// read or computed is reported on standard error as "LIST.csv:LINE: ...",
// gets its error in the table and no case file; the other rows go on.
// The whole list is read once before anything is written: a list larger
// than kMaxListBytes, not UTF-8, UTF-16 or tab-separated, or a semicolon list
// whose decimal sign cannot be told (no decimal comma in any number and one
// like "40.000") is refused.
// The rows are built on options.jobs threads, named and handed on in their
// order. Returns 2 (before anything is written) for such a list or one whose header cannot be
// read, 1 when a row failed, a case file was not replaced or an output could
// not be written, else 0.
int RunBatchSize(const std::string& listPath, const SizeOptions& options);

}  // namespace ventaro
