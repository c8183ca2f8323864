// ventaro --print CASE.CAS ...: data sheets without a terminal.
#include "app/batch_print.h"

#include <algorithm>
#include <cstdio>

#include "app/batch_pipeline.h"

namespace ventaro {

namespace {

// Every question is answered yes; the question still goes on record.
class AnswerYes : public Questions {
 public:
  explicit AnswerYes(MessageSink& record) : record_(record) {}
  bool AskContinue(std::string_view text) override {
    record_.ShowMessage(std::string(text) + "  Continue Y/N ? Y");
    return true;
  }

 private:
  MessageSink& record_;
};

}  // namespace

int RunBatchPrint(const std::vector<std::string>& casePaths, const PrinterTarget& printer,
                  const PrinterOptions& printerOptions, const ComputeContext& context, const SheetSettings& settings,
                  unsigned jobs) {
  const bool toStandardOutput = printer.kind == PrinterTarget::Kind::kStandardOutput;
  if (const std::string kind = printer.NamesFile() ? ReadAsCaseOrUnitFile(printer.path) : ""; !kind.empty()) {
    std::fprintf(stderr, "ventaro: --printer %s: the data sheets would go into a %s; choose another\n",
                 printer.path.c_str(), kind.c_str());
    return 2;
  }
  const unsigned threads = JobsOrCores(jobs);
  if (const std::string input = InputUnderPrinter(casePaths, printer, threads); !input.empty()) {
    std::fprintf(stderr, "ventaro: the data sheets would be written into the case file %s; choose another %s\n",
                 input.c_str(), toStandardOutput ? "standard output" : "--printer");
    return 2;
  }
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  const bool named = casePaths.size() > 1;
  FlowSolver solver;
  SheetSink sheets(printer, printerOptions, report, solver, context, true, settings);
  // A PDF document's pages are counted first, so each can say "of N" and a cover can index them.
  if (printer.kind == PrinterTarget::Kind::kPdfDocument)
    sheets.SetIndex(PlanPdfDocument(casePaths, context, settings, SystemToday()));
  BatchPipeline pipeline(report, {.sheets = &sheets}, MainOutput::kSheets);
  Solvers solvers(threads);
  std::vector<BatchItem> items(kSlots);
  std::vector<CaseFileBytes> bytes(kSlots);
  RunWindows(
      casePaths.size(), threads, [&](std::size_t i) { ReadBatchCase(casePaths[i], bytes[i % kSlots]); },
      [&](std::size_t i, unsigned worker) {
        const std::string& path = casePaths[i];
        const std::string prefix = named ? path + ": " : "";
        std::vector<std::string> lines;
        std::vector<CorrectedValue> corrections;
        LineMessages messages(lines, prefix, &corrections);
        AnswerYes yes(messages);
        BatchItem& item = items[i % kSlots];
        item = LoadCaseItem(path, bytes[i % kSlots], solvers[worker], messages, yes, context);
        item.lines = std::move(lines);
        item.entry.corrections = std::move(corrections);
        item.messagePrefix = prefix;
        if (!item.entry.computed)
          item.lines.push_back("ventaro: " + path + ": " + item.entry.error + "; not printed");
        else if (sheets.Renders())
          sheets.Render(item, solvers[worker]);
      },
      [&](std::size_t i) { pipeline.Add(std::move(items[i % kSlots])); }, [&] { return pipeline.ended(); });
  return pipeline.Finish();
}

}  // namespace ventaro
