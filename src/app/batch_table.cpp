// ventaro --table CASE.CAS ... [--output FILE]: one CSV row per case.
#include "app/batch_table.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/batch_case.h"
#include "app/batch_report.h"
#include "formats/csv.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "sheet/case_table.h"

namespace ventaro {

namespace {

// The table keeps what the main calculation says and answers its questions
// yes without a word: the limits they ask about have a column of their own.
class KeepMessages : public MessageSink, public Questions {
 public:
  explicit KeepMessages(std::vector<std::string>& messages) : messages_(messages) {}
  void ShowMessage(const std::string& text) override { messages_.push_back(text); }
  bool AskContinue(std::string_view) override { return true; }

 private:
  std::vector<std::string>& messages_;
};

bool WriteStandardOutput(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int RunBatchTable(const std::vector<std::string>& casePaths, const std::string& outputPath,
                  const ComputeContext& context) {
  const bool toStandardOutput = outputPath.empty() || outputPath == "-";
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  std::string table;
  AppendCsvRecord(table, CaseTableHeadings(context));
  FlowSolver solver;
  CaseTableEntry entry;
  for (const std::string& path : casePaths) {
    entry.messages.clear();
    KeepMessages keep(entry.messages);
    BatchCase c = LoadBatchCase(path, solver, keep, keep, context);
    entry.file = path;
    entry.read = c.read;
    entry.computed = c.computed;
    entry.record = std::move(c.record);
    entry.units = std::move(c.units);
    entry.error = std::move(c.error);
    if (entry.computed) ComputeTablePoints(entry, solver, context);
    AppendCsvRecord(table, CaseTableRow(entry, context));
    if (!entry.computed) report.Line("ventaro: " + path + ": " + entry.error);
    report.CaseDone(!entry.computed);
    // Standard output gets the rows as they come, so a pipe sees them early.
    if (toStandardOutput && table.size() >= (1 << 16)) {
      if (!WriteStandardOutput(table)) break;
      table.clear();
    }
  }
  report.Finish();

  if (toStandardOutput) {
    if (!WriteStandardOutput(table)) {
      std::fprintf(stderr, "ventaro: cannot write the table to standard output: %s\n", std::strerror(errno));
      return 1;
    }
  } else {
    try {
      WriteFileSafely(outputPath, table);
    } catch (const TrapError& e) {
      std::fprintf(stderr, "ventaro: %s\n", e.what());
      return 1;
    }
  }
  return report.failures() > 0 ? 1 : 0;
}

}  // namespace ventaro
