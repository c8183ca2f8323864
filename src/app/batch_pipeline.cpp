#include "app/batch_pipeline.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "formats/csv.h"
#include "platform/error_trap.h"
#include "print/pdf_destination.h"
#include "sheet/data_sheet.h"

namespace ventaro {

namespace {

class Quiet : public MessageSink {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
};

}  // namespace

BatchItem LoadCaseItem(const std::string& path, FlowSolver& solver, MessageSink& messages, Questions& questions,
                       const ComputeContext& context) {
  BatchCase c = LoadBatchCase(path, solver, messages, questions, context);
  BatchItem item;
  item.where = path;
  CaseTableEntry& entry = item.entry;
  entry.file = path;
  entry.read = c.read;
  entry.computed = c.computed;
  entry.record = std::move(c.record);
  entry.units = std::move(c.units);
  entry.error = std::move(c.error);
  return item;
}

TableSink::TableSink(std::unique_ptr<TableOutput> out, BatchReport& report, FlowSolver& solver,
                     const ComputeContext& context, char separator)
    : out_(std::move(out)), report_(report), solver_(solver), context_(context), separator_(separator) {
  AppendCsvRecord(rows_, CaseTableHeadings(), separator_);
}

void TableSink::Add(CaseTableEntry& entry) {
  if (failed_) return;
  const ComputeContext own = CaseContext(context_, entry.record);
  if (entry.computed) ComputeTablePoints(entry, solver_, own);
  AppendCsvRecord(rows_, CaseTableRow(entry, own, separator_ == ';' ? ',' : '.'), separator_);
}

void TableSink::Spill() {
  if (rows_.size() >= kChunk) Write();
}

bool TableSink::Finish() {
  Write();
  if (!failed_) {
    try {
      out_->Commit();
    } catch (const TrapError& e) {
      report_.Line(std::string("ventaro: ") + e.what());
      failed_ = true;
    }
  }
  return !failed_;
}

void TableSink::Write() {
  if (failed_) return;
  try {
    out_->Write(rows_);
  } catch (const TrapError& e) {
    report_.Line(std::string("ventaro: ") + e.what());
    failed_ = true;
  }
  rows_.clear();
}

std::unique_ptr<TableOutput> OpenTableOutput(const std::string& path, std::chrono::milliseconds timeout) {
  try {
    return std::make_unique<TableOutput>(path, timeout);
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return nullptr;
  }
}

SheetSink::SheetSink(PrinterTarget target, PrinterOptions options, BatchReport& report, FlowSolver& solver,
                     const ComputeContext& context, bool reportMessages, SheetSettings settings)
    : target_(std::move(target)),
      options_(std::move(options)),
      report_(report),
      solver_(solver),
      context_(context),
      reportMessages_(reportMessages),
      settings_(std::move(settings)),
      today_(SystemToday()) {
  // All the sheets are one printout, flushed once at the end.
  options_.pdfStreamed = true;
}

bool SheetSink::Print(const BatchItem& item) {
  if (failed_) return false;
  try {
    if (!printer_) {
      auto whole = std::make_unique<WholeSheets>(OpenPrinterDestination(target_, options_),
                                                 target_.kind == PrinterTarget::Kind::kPdfDocument);
      sheets_ = whole.get();
      printer_ = std::make_unique<Printer>(std::move(whole));
    }
    if (printed_ == 0 && index_) printer_->Index(*index_);
    ++printed_;
    ReportedMessages reported(report_, item.messagePrefix);
    Quiet quiet;
    const int meters = index_ ? static_cast<int>(index_->entries.size()) : printed_;
    PrintDataSheetPages(*printer_, item.entry.units, item.entry.record, solver_,
                        reportMessages_ ? static_cast<MessageSink&>(reported) : quiet, today_,
                        CaseContext(context_, item.entry.record), settings_,
                        SheetPlace{printed_, std::max(meters, printed_)});
  } catch (const TrapError& e) {
    Fault(e);
  }
  return !failed_;
}

bool SheetSink::Finish() {
  if (sheets_ && !failed_) {
    try {
      sheets_->Finish();
    } catch (const TrapError& e) {
      Fault(e);
    }
  }
  return !failed_;
}

void SheetSink::Fault(const TrapError& e) {
  // The destination is gone; the remaining cases have nowhere to go.
  report_.Line(std::string("ventaro: Look after your printer (") + e.what() + ")");
  failed_ = true;
}

void PdfDocumentPlan::Add(const UnitSet& units, const CaseRecord& record) {
  index_->entries.push_back(IndexEntryOf(units, record));
  auto count = std::make_unique<PdfSheetCount>();
  PdfSheetCount& counted = *count;
  Printer printer(std::move(count));
  Quiet quiet;
  PrintDataSheetPages(printer, units, record, solver_, quiet, today_, CaseContext(context_, record), settings_,
                      SheetPlace{});
  sheets_.push_back(counted.sheets());
}

std::shared_ptr<const DocumentIndex> PdfDocumentPlan::Finish() {
  index_->paper = PaperOf(settings_);
  int page = CoverSheets(*index_);
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    index_->entries[i].page = page + 1;
    page += sheets_[i];
  }
  index_->totalSheets = page;
  index_->heading = IndexHeading(settings_, index_->entries.size(), today_);
  return index_;
}

std::shared_ptr<const DocumentIndex> PlanPdfDocument(const std::vector<std::string>& casePaths,
                                                     const ComputeContext& context, const SheetSettings& settings,
                                                     CalendarDate today) {
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  Quiet quiet;
  FlowSolver solver;
  PdfDocumentPlan plan(context, settings, today);
  for (const std::string& path : casePaths) {
    const BatchItem item = LoadCaseItem(path, solver, quiet, yes, context);
    if (item.entry.computed) plan.Add(item.entry.units, item.entry.record);
  }
  return plan.Finish();
}

std::string InputUnderPrinter(const std::vector<std::string>& inputs, const PrinterTarget& target) {
  if (target.kind == PrinterTarget::Kind::kCommand) return "";
  const bool toStandardOutput = target.kind == PrinterTarget::Kind::kStandardOutput;
  for (const std::string& path : inputs)
    if (toStandardOutput ? SameFile(STDOUT_FILENO, path) : SameFile(target.path, path)) return path;
  return "";
}

BatchPipeline::BatchPipeline(BatchReport& report, BatchSinks sinks, MainOutput main)
    : report_(report), sinks_(sinks), main_(main) {}

void BatchPipeline::Add(BatchItem item) {
  if (ended_) return;
  // A case sized, but not as it was given: each change named with both values.
  if (item.entry.computed) {
    for (const CorrectedValue& c : item.entry.corrections)
      report_.Line("ventaro: " + item.where + ": corrected " + CorrectionText(item.entry.units, item.entry.record, c));
    if (!item.entry.corrections.empty()) corrected_ = true;
  }
  // A failed row with nothing before it need not wait for a commit.
  const bool waits = !item.caseFile.empty() || !waiting_.empty();
  waiting_.push_back(std::move(item));
  if (!waits || (sinks_.caseFiles && sinks_.caseFiles->pending() >= kCommitEvery)) Deliver();
}

void BatchPipeline::Deliver() {
  std::unordered_map<std::string, std::string> notWritten;
  if (sinks_.caseFiles)
    for (SafeFileBatch::Failure& f : sinks_.caseFiles->Commit()) notWritten.emplace(f.name, std::move(f.error));
  for (BatchItem& item : waiting_) {
    if (const auto f = notWritten.find(item.caseFile); !item.caseFile.empty() && f != notWritten.end()) {
      report_.Line("ventaro: " + item.where + ": " + f->second);
      item.entry = CaseTableEntry{};
      item.entry.file = item.where;
      item.entry.error = f->second;
      item.caseFile.clear();
    }
    Hand(item);
  }
  waiting_.clear();
  if (sinks_.table) {
    sinks_.table->Spill();
    if (sinks_.table->failed() && main_ == MainOutput::kTable) ended_ = true;
  }
}

void BatchPipeline::Hand(BatchItem& item) {
  bool failed = !item.entry.computed;
  if (sinks_.table) sinks_.table->Add(item.entry);
  if (!failed && sinks_.sheets && !sinks_.sheets->Print(item) && main_ == MainOutput::kSheets) {
    failed = true;
    ended_ = true;
  }
  report_.CaseDone(failed);
}

int BatchPipeline::Finish() {
  Deliver();
  bool written = true;
  if (sinks_.sheets && !sinks_.sheets->Finish()) written = false;
  if (sinks_.table && !sinks_.table->Finish()) written = false;
  report_.Finish();
  return report_.failures() > 0 || !written || corrected_ ? 1 : 0;
}

}  // namespace ventaro
