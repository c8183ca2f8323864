// ventaro --table CASE.CAS ... [--output FILE]: one CSV row per case.
#include "app/batch_table.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "app/batch_case.h"
#include "app/batch_report.h"
#include "app/table_output.h"
#include "formats/csv.h"
#include "platform/bounded_writer.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "sheet/case_table.h"

namespace ventaro {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// The table keeps what the main calculation says and answers its questions
// yes without a word: the limits they ask about have a column of their own.
class KeepMessages : public MessageSink, public Questions {
 public:
  explicit KeepMessages(std::vector<std::string>& messages) : messages_(messages) {}
  void ShowMessage(const std::string& text, MessageKind) override { messages_.push_back(text); }
  bool AskContinue(std::string_view) override { return true; }

 private:
  std::vector<std::string>& messages_;
};

}  // namespace

int RunBatchTable(const std::vector<std::string>& casePaths, const std::string& outputPath,
                  const ComputeContext& context, std::chrono::milliseconds timeout) {
  const bool toStandardOutput = outputPath.empty() || outputPath == "-";
  if (const std::string input = InputUnderOutput(casePaths, outputPath); !input.empty()) {
    std::fprintf(stderr, "ventaro: the table would overwrite the case file %s; choose another %s\n", input.c_str(),
                 toStandardOutput ? "standard output" : "--output");
    return 2;
  }
  std::unique_ptr<TableOutput> out;
  try {
    out = std::make_unique<TableOutput>(outputPath, timeout);
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return 1;
  }
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  std::string table;
  AppendCsvRecord(table, CaseTableHeadings());
  FlowSolver solver;
  CaseTableEntry entry;
  try {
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
      // The rows go out as they come: a pipe sees them early, and the
      // table is never held whole.
      if (table.size() >= kChunk) {
        out->Write(table);
        table.clear();
      }
    }
    out->Write(table);
    out->Commit();
  } catch (const TrapError& e) {
    report.Finish();
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return 1;
  }
  report.Finish();
  return report.failures() > 0 ? 1 : 0;
}

}  // namespace ventaro
