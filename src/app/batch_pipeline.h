#pragma once
// The batch modes as one pipeline: a source gives one case file or one row
// of a meter list at a time, the mode builds it into a computed case, and the
// sinks (the case files, the table, the data sheets, the progress report)
// take the cases in the input's order. Nothing holds more than the cases
// waiting for their case files to be committed.
//
// What a run owns: the report, the sinks and one FlowSolver, which holds
// nothing between solves, so every step may use it and no row depends on
// the one before. With --jobs, the cases are computed on several threads, a
// window of them at a time, each thread with a FlowSolver of its own (see
// doc/threads.md); what they say is kept with the case and said when it is
// handed on, in the input's order.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_case.h"
#include "app/batch_report.h"
#include "app/table_output.h"
#include "app/whole_sheets.h"
#include "core/compute_context.h"
#include "engine/flow_solver.h"
#include "formats/sheet_settings.h"
#include "platform/file_system.h"
#include "print/printer.h"
#include "sheet/case_table.h"
#include "sheet/meter_form.h"

namespace ventaro {

// A case file or a row of a meter list on its way through a batch run.
struct BatchItem {
  std::string where;               // how standard error names it: the case file, or "LIST.csv:LINE"
  std::string messagePrefix;       // before the messages of its data sheet (--print)
  CaseTableEntry entry;            // computed: it goes to the table with its points and to the sheets
  std::string caseFile;            // --size: its case file, written but not yet committed; "" for none
  std::vector<std::string> lines;  // for standard error, said when the item is handed on
  std::string tableRow;            // its row of the table when computed with it, else ""
  // Its data sheets when printed with it: the bytes up to each flush of the
  // printer (the last piece may have none).
  struct SheetPiece {
    std::string bytes;
    bool flushed = false;
  };
  std::vector<SheetPiece> sheets;
  bool rendered = false;  // sheets holds its printout
};

// How many threads --jobs N means: 0 is the number of cores.
unsigned JobsOrCores(unsigned jobs);

// Runs step(i, worker) for each i below count on jobs threads (worker below
// jobs) and returns when all have ended; with one job on this thread, in
// order. The exception of a step is thrown again here.
void RunSteps(std::size_t count, unsigned jobs, const std::function<void(std::size_t i, unsigned worker)>& step);

// The cases in flight at once: taken this many at a time, computed on the
// threads, then handed on in their order. Fixed, so that what is said, and
// when, does not depend on the number of threads.
inline constexpr std::size_t kWindow = 128;
// Items in flight on the threads: two windows, so item i has slot i % kSlots.
inline constexpr std::size_t kSlots = 2 * kWindow;

// Items 0..count-1: fetch(i) on this thread in their order, make(i, worker)
// on jobs threads, take(i) on this thread in their order, until ended() says
// so. With one job a window is fetched and made, then taken. With more, this
// thread fetches ahead (the threads computing meanwhile) and takes a window
// once all of it is made; items are fetched at most kSlots ahead of the
// first not taken, so the slot of i is free once i - kSlots is taken. The
// threads take items a few at a time and wait for no one item.
void RunWindows(std::size_t count, unsigned jobs, const std::function<void(std::size_t i)>& fetch,
                const std::function<void(std::size_t i, unsigned worker)>& make,
                const std::function<void(std::size_t i)>& take, const std::function<bool()>& ended);

// The first of inputs that leads to the existing file of outputFd (when
// outputPath is empty) or of outputPath, or "", as FirstOnOutput finds it
// (app/table_output.h), the inputs looked at on jobs threads.
std::string FirstInputOnOutput(const std::vector<std::string>& inputs, int outputFd, const std::string& outputPath,
                               unsigned jobs);

// A FlowSolver for each thread.
class Solvers {
 public:
  explicit Solvers(unsigned jobs);
  FlowSolver& operator[](unsigned worker) { return *solvers_[worker]; }

 private:
  std::vector<std::unique_ptr<FlowSolver>> solvers_;
};

// Messages kept as lines, each after a prefix, to be said later, as
// ReportedMessages says them; the corrections also kept where given.
class LineMessages : public MessageSink {
 public:
  LineMessages(std::vector<std::string>& lines, std::string prefix, std::vector<CorrectedValue>* corrections = nullptr)
      : lines_(lines), prefix_(std::move(prefix)), kept_(corrections) {}
  void ShowMessage(const std::string& text, MessageKind) override { lines_.push_back(prefix_ + text); }
  void ShowCorrection(const std::string& text, const CorrectedValue& value) override {
    lines_.push_back(prefix_ + text);
    kept_.Keep(value);
  }

 private:
  std::vector<std::string>& lines_;
  std::string prefix_;
  KeptCorrections kept_;
};

// A case file read and computed (LoadBatchCase) as an item.
BatchItem LoadCaseItem(const std::string& path, FlowSolver& solver, MessageSink& messages, Questions& questions,
                       const ComputeContext& context);
// The same of the bytes read from path (ReadBatchCase).
BatchItem LoadCaseItem(const std::string& path, const CaseFileBytes& bytes, FlowSolver& solver, MessageSink& messages,
                       Questions& questions, const ComputeContext& context);

// The summary table: its header row, then one row per case. The rows go out
// a chunk at a time, so that a pipe sees them early and the table is never
// held whole. A failed output is reported on standard error and takes
// nothing more.
class TableSink {
 public:
  // A separator ';' writes the semicolon dialect: decimal commas too.
  TableSink(std::unique_ptr<TableOutput> out, BatchReport& report, FlowSolver& solver, const ComputeContext& context,
            char separator = ',');
  // A computed entry gets its points first.
  void Add(CaseTableEntry& entry);
  // A row made by Row.
  void AddRow(const std::string& row);
  // The row of an entry as Add makes it; any thread, with its own solver.
  std::string Row(CaseTableEntry& entry, FlowSolver& solver) const;
  // The rows held so far go out once they fill a chunk.
  void Spill();
  // The rest goes out and the output is committed. False when it failed.
  bool Finish();
  bool failed() const { return failed_; }

 private:
  void Write();

  std::unique_ptr<TableOutput> out_;
  BatchReport& report_;
  FlowSolver& solver_;
  ComputeContext context_;
  char separator_;
  std::string rows_;
  bool failed_ = false;
};

// The table's output, or nullptr when it cannot be opened (said on standard error).
std::unique_ptr<TableOutput> OpenTableOutput(const std::string& path, std::chrono::milliseconds timeout);

// The data sheets: both pages of each computed case, one printout to the
// printer, opened with the first case that prints so that nothing is written
// when none does. A PDF document keeps none of its pages once drawn. A
// printer fault is reported on standard error ("Look after your printer")
// and nothing more is printed.
class SheetSink {
 public:
  // With reportMessages, the sheets' messages go to standard error after the
  // item's messagePrefix; else nowhere.
  SheetSink(PrinterTarget target, PrinterOptions options, BatchReport& report, FlowSolver& solver,
            const ComputeContext& context, bool reportMessages, SheetSettings settings = {});
  // A PDF document's index, from its first pass (PlanPdfDocument): its pages
  // are numbered "of N", and with more than one meter a cover lists them.
  void SetIndex(std::shared_ptr<const DocumentIndex> index) { index_ = std::move(index); }
  // False when the printer has failed, now or before. An item rendered is
  // passed on as it was printed.
  bool Print(const BatchItem& item);
  // Whether the sheets may be printed on the threads (Render): a PDF
  // document is drawn by one writer.
  bool Renders() const { return target_.kind != PrinterTarget::Kind::kPdfDocument; }
  // The item's sheets printed into it, its messages to its lines; any
  // thread, with its own solver.
  void Render(BatchItem& item, FlowSolver& solver) const;
  // The printout complete (a PDF document written). False when the printer failed.
  bool Finish();
  bool failed() const { return failed_; }

 private:
  void Fault(const TrapError& e);

  PrinterTarget target_;
  PrinterOptions options_;
  BatchReport& report_;
  FlowSolver& solver_;
  ComputeContext context_;
  bool reportMessages_;
  SheetSettings settings_;
  CalendarDate today_;
  std::unique_ptr<Printer> printer_;
  WholeSheets* sheets_ = nullptr;  // the printer's destination
  bool failed_ = false;
  std::shared_ptr<const DocumentIndex> index_;
  int printed_ = 0;  // meters so far
};

// A PDF document's first pass: each case that will print is counted in
// sheets, and only its row of the index is kept.
class PdfDocumentPlan {
 public:
  PdfDocumentPlan(const ComputeContext& context, const SheetSettings& settings, CalendarDate today)
      : context_(context), settings_(settings), today_(today), index_(std::make_shared<DocumentIndex>()) {}
  // A computed case, in the order they will print.
  void Add(const UnitSet& units, const CaseRecord& record);
  std::shared_ptr<const DocumentIndex> Finish();

 private:
  ComputeContext context_;
  SheetSettings settings_;
  CalendarDate today_;
  FlowSolver solver_;
  std::shared_ptr<DocumentIndex> index_;
  std::vector<int> sheets_;
};

// The first pass over the case files of a PDF document.
std::shared_ptr<const DocumentIndex> PlanPdfDocument(const std::vector<std::string>& casePaths,
                                                     const ComputeContext& context, const SheetSettings& settings,
                                                     CalendarDate today);

// The case file the printout would append to or replace, or "". A command
// is not looked into. The inputs are looked at on jobs threads.
std::string InputUnderPrinter(const std::vector<std::string>& inputs, const PrinterTarget& target, unsigned jobs = 1);

// What a run is for: when that output fails the run ends. The other outputs
// of --size (the table, the sheets) give up alone and the rows go on.
enum class MainOutput { kCaseFiles, kTable, kSheets };

struct BatchSinks {
  SafeFileBatch* caseFiles = nullptr;  // --size
  TableSink* table = nullptr;
  SheetSink* sheets = nullptr;
};

class BatchPipeline {
 public:
  // Case files are committed together, this many at a time or a few more
  // (one sync each), by the mode, which says so with Committed.
  static constexpr std::size_t kCommitEvery = 1000;

  BatchPipeline(BatchReport& report, BatchSinks sinks, MainOutput main);
  // A built item: its lines are said first. An item with a case file waits
  // for its commit, and the items after it wait with it; one that does not
  // wait is handed on and left where it is.
  void Add(BatchItem&& item);
  // The case files were committed (kCommitEvery of them or more, each of an
  // item taken): the first items of those waiting (all by default) go out
  // with these failures; the others wait on for a later commit.
  void Committed(std::vector<SafeFileBatch::Failure> failures, std::size_t items = SIZE_MAX);
  std::size_t waiting() const { return waiting_.size(); }
  // The main output failed: nothing more is taken.
  bool ended() const { return ended_; }
  // The waiting items go out, the sheets and the table are completed and the
  // progress line ends. The exit status: 1 when an item failed, was corrected
  // (sized, but not as given) or an output could not be written, else 0.
  int Finish();

 private:
  void Deliver(std::vector<SafeFileBatch::Failure> failures, std::size_t items = SIZE_MAX);
  void Hand(BatchItem& item);
  // The table's rows out once they fill a chunk; a failed table ends a run for it.
  void Spilled();

  BatchReport& report_;
  BatchSinks sinks_;
  MainOutput main_;
  std::vector<BatchItem> waiting_;
  bool ended_ = false;
  bool corrected_ = false;
};

}  // namespace ventaro
