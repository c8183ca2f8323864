// ventaro --table CASE.CAS ... [--output FILE]: one CSV row per case.
#include "app/batch_table.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/batch_pipeline.h"
#include "app/table_output.h"

namespace ventaro {

namespace {

// The table keeps what the main calculation says and answers its questions
// yes without a word: the limits they ask about have a column of their own.
class KeepMessages : public MessageSink, public Questions {
 public:
  KeepMessages(std::vector<std::string>& messages, std::vector<CorrectedValue>& corrections)
      : messages_(messages), corrections_(&corrections) {}
  void ShowMessage(const std::string& text, MessageKind) override { messages_.push_back(text); }
  void ShowCorrection(const std::string& text, const CorrectedValue& value) override {
    messages_.push_back(text);
    corrections_.Keep(value);
  }
  bool AskContinue(std::string_view) override { return true; }

 private:
  std::vector<std::string>& messages_;
  KeptCorrections corrections_;
};

}  // namespace

int RunBatchTable(const std::vector<std::string>& casePaths, const std::string& outputPath,
                  const ComputeContext& context, std::chrono::milliseconds timeout, char separator, unsigned jobs) {
  const bool toStandardOutput = outputPath.empty() || outputPath == "-";
  if (const std::string kind = ReadAsCaseOrUnitFile(outputPath); !toStandardOutput && !kind.empty()) {
    std::fprintf(stderr, "ventaro: --output %s: the table would go onto a %s; choose another\n", outputPath.c_str(),
                 kind.c_str());
    return 2;
  }
  const unsigned threads = JobsOrCores(jobs);
  if (const std::string input =
          FirstInputOnOutput(casePaths, STDOUT_FILENO, toStandardOutput ? "" : outputPath, threads);
      !input.empty()) {
    std::fprintf(stderr, "ventaro: the table would overwrite the case file %s; choose another %s\n", input.c_str(),
                 toStandardOutput ? "standard output" : "--output");
    return 2;
  }
  std::unique_ptr<TableOutput> out = OpenTableOutput(outputPath, timeout);
  if (!out) return 1;
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  FlowSolver solver;
  TableSink table(std::move(out), report, solver, context, separator);
  BatchPipeline pipeline(report, {.table = &table}, MainOutput::kTable);
  Solvers solvers(threads);
  std::vector<BatchItem> items(kSlots);
  std::vector<CaseFileBytes> bytes(kSlots);
  RunWindows(
      casePaths.size(), threads, [&](std::size_t i) { ReadBatchCase(casePaths[i], bytes[i % kSlots]); },
      [&](std::size_t i, unsigned worker) {
        const std::string& path = casePaths[i];
        std::vector<std::string> messages;
        std::vector<CorrectedValue> corrections;
        KeepMessages keep(messages, corrections);
        BatchItem& item = items[i % kSlots];
        item = LoadCaseItem(path, bytes[i % kSlots], solvers[worker], keep, keep, context);
        item.entry.messages = std::move(messages);
        item.entry.corrections = std::move(corrections);
        if (!item.entry.computed) item.lines.push_back("ventaro: " + path + ": " + item.entry.error);
        item.tableRow = table.Row(item.entry, solvers[worker]);
      },
      [&](std::size_t i) { pipeline.Add(std::move(items[i % kSlots])); }, [&] { return pipeline.ended(); });
  return pipeline.Finish();
}

}  // namespace ventaro
