// ventaro --print CASE.CAS ...: data sheets without a terminal.
#include "app/batch_print.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "app/batch_case.h"
#include "app/batch_report.h"
#include "app/whole_sheets.h"
#include "platform/child_process.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "print/pdf_destination.h"
#include "sheet/data_sheet.h"

namespace ventaro {

namespace {

class ReportedMessages : public MessageSink {
 public:
  ReportedMessages(BatchReport& report, std::string prefix) : report_(report), prefix_(std::move(prefix)) {}
  void ShowMessage(const std::string& text, MessageKind) override { report_.Line(prefix_ + text); }

 private:
  BatchReport& report_;
  std::string prefix_;
};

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

// The case file that printing would append to or replace, or "". A command
// is not looked into.
std::string InputUnderPrinter(const std::vector<std::string>& casePaths, const std::string& destination) {
  if (!destination.empty() && destination.front() == '|') return "";
  for (const std::string& path : casePaths)
    if (destination == "-" ? SameFile(STDOUT_FILENO, path) : SameFile(destination, path)) return path;
  return "";
}

}  // namespace

int RunBatchPrint(const std::vector<std::string>& casePaths, const std::string& printerDestination,
                  const PrinterOptions& printerOptions, const ComputeContext& context) {
  const bool toStandardOutput = printerDestination == "-";
  if (const std::string input = InputUnderPrinter(casePaths, printerDestination); !input.empty()) {
    std::fprintf(stderr, "ventaro: the data sheets would be written into the case file %s; choose another %s\n",
                 input.c_str(), toStandardOutput ? "standard output" : "--printer");
    return 2;
  }
  // A printer command runs in a process group of its own, out of reach of
  // the terminal's Ctrl+C: a signal that ends this program ends it too.
  if (!printerDestination.empty() && printerDestination.front() == '|') EndChildProcessGroupsOnSignals();
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  const CalendarDate today = SystemToday();
  const bool named = casePaths.size() > 1;
  FlowSolver solver;
  // Opened with the first case that prints, so that nothing is written when none does.
  std::unique_ptr<Printer> printer;
  // All the sheets are one printout; a PDF document keeps none of its pages once drawn.
  PrinterOptions options = printerOptions;
  options.pdfStreamed = true;
  WholeSheets* sheets = nullptr;  // the printer's destination
  for (const std::string& path : casePaths) {
    ReportedMessages messages(report, named ? path + ": " : "");
    AnswerYes yes(messages);
    BatchCase c = LoadBatchCase(path, solver, messages, yes, context);
    if (!c.computed) {
      report.Line("ventaro: " + path + ": " + c.error + "; not printed");
      report.CaseDone(true);
      continue;
    }
    try {
      if (!printer) {
        auto whole = std::make_unique<WholeSheets>(OpenPrinterDestination(printerDestination, options),
                                                   IsPdfDestination(printerDestination));
        sheets = whole.get();
        printer = std::make_unique<Printer>(std::move(whole));
      }
      PrintDataSheetPages(*printer, c.units, c.record, solver, messages, today, context);
    } catch (const TrapError& e) {
      // The destination is gone; the remaining cases have nowhere to go.
      report.Line(std::string("ventaro: Look after your printer (") + e.what() + ")");
      report.CaseDone(true);
      report.Finish();
      return 1;
    }
    report.CaseDone(false);
  }
  if (sheets) {
    try {
      sheets->Finish();
    } catch (const TrapError& e) {
      report.Line(std::string("ventaro: Look after your printer (") + e.what() + ")");
      report.Finish();
      return 1;
    }
  }
  report.Finish();
  return report.failures() > 0 ? 1 : 0;
}

}  // namespace ventaro
