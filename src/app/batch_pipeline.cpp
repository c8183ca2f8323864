#include "app/batch_pipeline.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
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

// The bytes a printer writes, kept up to each flush.
class KeptSheets : public PrinterDestination {
 public:
  explicit KeptSheets(std::vector<BatchItem::SheetPiece>& pieces) : pieces_(pieces) {}
  void Write(std::string_view bytes) override {
    if (pieces_.empty() || pieces_.back().flushed) pieces_.emplace_back();
    pieces_.back().bytes.append(bytes);
  }
  void Flush() override {
    if (pieces_.empty() || pieces_.back().flushed) pieces_.emplace_back();
    pieces_.back().flushed = true;
  }

 private:
  std::vector<BatchItem::SheetPiece>& pieces_;
};

}  // namespace

unsigned JobsOrCores(unsigned jobs) { return jobs > 0 ? jobs : std::max(1u, std::thread::hardware_concurrency()); }

void RunSteps(std::size_t count, unsigned jobs, const std::function<void(std::size_t, unsigned)>& step) {
  const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, jobs), count));
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) step(i, 0);
    return;
  }
  std::atomic<std::size_t> next = 0;
  std::exception_ptr error;
  std::mutex errorMutex;
  const auto work = [&](unsigned worker) {
    try {
      for (std::size_t i; (i = next.fetch_add(1)) < count;) step(i, worker);
    } catch (...) {
      std::lock_guard<std::mutex> lock(errorMutex);
      if (!error) error = std::current_exception();
      next = count;
    }
  };
  std::vector<std::thread> running;
  for (unsigned w = 1; w < threads; ++w) running.emplace_back(work, w);
  work(0);
  for (std::thread& t : running) t.join();
  if (error) std::rethrow_exception(error);
}

namespace {

// Items a thread claims at a time, and this thread fetches at a time and at
// most ahead of the threads: a hand-over, and a wake-up, for a few items and
// never for one.
constexpr std::size_t kClaim = 4;
constexpr std::size_t kFetchBatch = 4 * kClaim;
constexpr std::size_t kFetchAhead = 2 * kFetchBatch;
constexpr std::size_t kWindowsInFlight = kSlots / kWindow;

// RunWindows on threads. Only counters cross between the threads, under one
// lock: the items claimed, those this thread fetched that no thread has
// claimed yet, how far items may be fetched, and how many of each window in
// flight are made. This thread fetches ahead in order while the threads
// compute; a thread with nothing fetched to take fetches for itself.
class WindowRun {
 public:
  WindowRun(std::size_t count, const std::function<void(std::size_t)>& fetch,
            const std::function<void(std::size_t, unsigned)>& make, const std::function<void(std::size_t)>& take,
            const std::function<bool()>& ended)
      : count_(count), fetch_(fetch), make_(make), take_(take), ended_(ended), room_(std::min(count, kSlots)) {}

  void Run(unsigned jobs) {
    std::vector<std::thread> running;
    for (unsigned w = 0; w < jobs; ++w) running.emplace_back([this, w] { Work(w); });
    try {
      Lead();
    } catch (...) {
      Failed(std::current_exception());
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    work_.notify_all();
    for (std::thread& t : running) t.join();
    if (error_) std::rethrow_exception(error_);
  }

 private:
  struct Range {
    std::size_t first, last;
  };
  std::size_t WindowSize(std::size_t first) const { return std::min(count_, first + kWindow) - first; }
  static std::size_t WindowEnd(std::size_t i) { return (i / kWindow + 1) * kWindow; }
  bool MayFetch() const { return next_ < room_ && fetchedWaiting_ < kFetchAhead; }

  // This thread: takes each window once it is made, fetches ahead while
  // there is room, and waits only when it can do neither.
  void Lead() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (std::size_t first = 0; first < count_;) {
      const std::size_t size = WindowSize(first);
      std::size_t& made = made_[first / kWindow % kWindowsInFlight];
      if (made < size && !MayFetch()) {
        leadWaits_ = true;
        done_.wait(lock, [&] { return stop_ || made == size; });
        leadWaits_ = false;
      }
      if (stop_) return;
      if (made == size) {
        lock.unlock();
        for (std::size_t i = first; i < first + size; ++i) {
          if (ended_()) return;
          take_(i);
        }
        lock.lock();
        made = 0;
        first += size;
        room_ = std::min(count_, first + kSlots);
        if (idle_ > 0) work_.notify_all();
        continue;
      }
      const Range r{next_, std::min({room_, next_ + kFetchBatch, WindowEnd(next_)})};
      next_ = r.last;
      leadFetches_ = true;
      lock.unlock();
      for (std::size_t i = r.first; i < r.last; ++i) fetch_(i);
      lock.lock();
      leadFetches_ = false;
      fetched_.push_back(r);
      fetchedWaiting_ += r.last - r.first;
      if (idle_ > 0) work_.notify_all();
    }
  }

  // A thread: makes the items this thread fetched, else fetches some itself,
  // a few at a time and within one window.
  void Work(unsigned worker) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      // Every item claimed, and none still being fetched here: nothing more comes.
      const auto more = [&] {
        return stop_ || !fetched_.empty() || next_ < room_ || (next_ >= count_ && !leadFetches_);
      };
      if (!more()) {
        ++idle_;
        work_.wait(lock, more);
        --idle_;
      }
      if (stop_) return;
      Range r{};
      const bool fetch = fetched_.empty();
      if (!fetch) {
        Range& front = fetched_.front();
        r = {front.first, std::min(front.last, front.first + kClaim)};
        front.first = r.last;
        fetchedWaiting_ -= r.last - r.first;
        if (front.first == front.last) fetched_.pop_front();
      } else if (next_ < room_) {
        r = {next_, std::min({room_, next_ + kClaim, WindowEnd(next_)})};
        next_ = r.last;
      } else {
        return;  // every item is claimed
      }
      lock.unlock();
      try {
        for (std::size_t i = r.first; i < r.last; ++i) {
          if (fetch) fetch_(i);
          make_(i, worker);
        }
      } catch (...) {
        Failed(std::current_exception());
        return;
      }
      lock.lock();
      std::size_t& made = made_[r.first / kWindow % kWindowsInFlight];
      made += r.last - r.first;
      if (leadWaits_ && made == WindowSize(r.first / kWindow * kWindow)) done_.notify_one();
    }
  }

  void Failed(std::exception_ptr e) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!error_) error_ = std::move(e);
      stop_ = true;
    }
    work_.notify_all();
    done_.notify_all();
  }

  const std::size_t count_;
  const std::function<void(std::size_t)>& fetch_;
  const std::function<void(std::size_t, unsigned)>& make_;
  const std::function<void(std::size_t)>& take_;
  const std::function<bool()>& ended_;
  std::mutex mutex_;
  std::condition_variable work_;  // the threads wait here for items to claim
  std::condition_variable done_;  // this thread waits here for a window made
  std::size_t next_ = 0;          // items below are claimed, to fetch or to make
  std::size_t room_;              // items below may be fetched: their slots are free
  std::deque<Range> fetched_;     // fetched by this thread, not yet claimed
  std::size_t fetchedWaiting_ = 0;
  std::size_t made_[kWindowsInFlight] = {};
  unsigned idle_ = 0;  // threads waiting for items
  bool leadWaits_ = false;
  bool leadFetches_ = false;  // a range claimed here is being fetched
  bool stop_ = false;
  std::exception_ptr error_;
};

}  // namespace

void RunWindows(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& fetch,
                const std::function<void(std::size_t, unsigned)>& make, const std::function<void(std::size_t)>& take,
                const std::function<bool()>& ended) {
  if (jobs <= 1) {
    for (std::size_t first = 0; first < count && !ended(); first += kWindow) {
      const std::size_t last = std::min(count, first + kWindow);
      for (std::size_t i = first; i < last; ++i) {
        fetch(i);
        make(i, 0);
      }
      for (std::size_t i = first; i < last && !ended(); ++i) take(i);
    }
    return;
  }
  WindowRun(count, fetch, make, take, ended).Run(jobs);
}

std::string FirstInputOnOutput(const std::vector<std::string>& inputs, int outputFd, const std::string& outputPath,
                               unsigned jobs) {
  struct stat out {};
  if (outputPath.empty() ? ::fstat(outputFd, &out) != 0 : ::stat(outputPath.c_str(), &out) != 0) return "";
  // Looked at a block at a time; a block after one that found it is not looked at.
  constexpr std::size_t kBlock = 512;
  std::atomic<std::size_t> found = inputs.size();
  RunSteps((inputs.size() + kBlock - 1) / kBlock, jobs, [&](std::size_t block, unsigned) {
    const std::size_t last = std::min(inputs.size(), (block + 1) * kBlock);
    for (std::size_t i = block * kBlock; i < last && i < found; ++i) {
      struct stat st {};
      if (::stat(inputs[i].c_str(), &st) != 0 || st.st_dev != out.st_dev || st.st_ino != out.st_ino) continue;
      for (std::size_t seen = found; i < seen && !found.compare_exchange_weak(seen, i);) {
      }
      return;
    }
  });
  return found < inputs.size() ? inputs[found] : "";
}

Solvers::Solvers(unsigned jobs) {
  for (unsigned w = 0; w < std::max(1u, jobs); ++w) solvers_.push_back(std::make_unique<FlowSolver>());
}

BatchItem LoadCaseItem(const std::string& path, FlowSolver& solver, MessageSink& messages, Questions& questions,
                       const ComputeContext& context) {
  CaseFileBytes bytes;
  ReadBatchCase(path, bytes);
  return LoadCaseItem(path, bytes, solver, messages, questions, context);
}

BatchItem LoadCaseItem(const std::string& path, const CaseFileBytes& bytes, FlowSolver& solver, MessageSink& messages,
                       Questions& questions, const ComputeContext& context) {
  BatchCase c = LoadBatchCase(path, bytes, solver, messages, questions, context);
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
  rows_ += Row(entry, solver_);
}

void TableSink::AddRow(const std::string& row) {
  if (!failed_) rows_ += row;
}

std::string TableSink::Row(CaseTableEntry& entry, FlowSolver& solver) const {
  const ComputeContext own = CaseContext(context_, entry.record);
  if (entry.computed) ComputeTablePoints(entry, solver, own);
  std::string row;
  AppendCsvRecord(row, CaseTableRow(entry, own, separator_ == ';' ? ',' : '.'), separator_);
  return row;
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
    if (item.rendered) {
      ++printed_;
      for (const BatchItem::SheetPiece& piece : item.sheets) {
        if (!piece.bytes.empty()) sheets_->Write(piece.bytes);
        if (piece.flushed) sheets_->Flush();
      }
      return true;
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

void SheetSink::Render(BatchItem& item, FlowSolver& solver) const {
  Printer printer(std::make_unique<KeptSheets>(item.sheets));
  LineMessages kept(item.lines, item.messagePrefix);
  Quiet quiet;
  PrintDataSheetPages(printer, item.entry.units, item.entry.record, solver,
                      reportMessages_ ? static_cast<MessageSink&>(kept) : quiet, today_,
                      CaseContext(context_, item.entry.record), settings_);
  item.rendered = true;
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

std::string InputUnderPrinter(const std::vector<std::string>& inputs, const PrinterTarget& target, unsigned jobs) {
  if (target.kind == PrinterTarget::Kind::kCommand) return "";
  const bool toStandardOutput = target.kind == PrinterTarget::Kind::kStandardOutput;
  return FirstInputOnOutput(inputs, STDOUT_FILENO, toStandardOutput ? "" : target.path, jobs);
}

BatchPipeline::BatchPipeline(BatchReport& report, BatchSinks sinks, MainOutput main)
    : report_(report), sinks_(sinks), main_(main) {}

void BatchPipeline::Add(BatchItem&& item) {
  if (ended_) return;
  for (const std::string& line : item.lines) report_.Line(line);
  item.lines.clear();
  // A case sized, but not as it was given: each change named with both values.
  if (item.entry.computed) {
    for (const CorrectedValue& c : item.entry.corrections)
      report_.Line("ventaro: " + item.where + ": corrected " + CorrectionText(item.entry.units, item.entry.record, c));
    if (!item.entry.corrections.empty()) corrected_ = true;
  }
  // A failed row with nothing before it need not wait for a commit. It is
  // handed on where it is: its memory is let go by the thread that made it,
  // when it makes the next item there.
  if (item.caseFile.empty() && waiting_.empty()) {
    Hand(item);
    Spilled();
    return;
  }
  // The table's row is made: without sheets the case need not wait with it.
  if (!sinks_.sheets && !item.tableRow.empty()) {
    item.entry.record = {};
    item.entry.units = {};
  }
  waiting_.push_back(std::move(item));
}

void BatchPipeline::Committed(std::vector<SafeFileBatch::Failure> failures, std::size_t items) {
  Deliver(std::move(failures), items);
}

void BatchPipeline::Deliver(std::vector<SafeFileBatch::Failure> failures, std::size_t items) {
  std::unordered_map<std::string, std::string> notWritten;
  for (SafeFileBatch::Failure& f : failures) notWritten.emplace(f.name, std::move(f.error));
  const std::size_t count = std::min(items, waiting_.size());
  for (std::size_t i = 0; i < count; ++i) {
    BatchItem& item = waiting_[i];
    if (const auto f = notWritten.find(item.caseFile); !item.caseFile.empty() && f != notWritten.end()) {
      report_.Line("ventaro: " + item.where + ": " + f->second);
      item.entry = CaseTableEntry{};
      item.entry.file = item.where;
      item.entry.error = f->second;
      item.caseFile.clear();
      item.tableRow.clear();
    }
    Hand(item);
  }
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
  Spilled();
}

void BatchPipeline::Spilled() {
  if (sinks_.table) {
    sinks_.table->Spill();
    if (sinks_.table->failed() && main_ == MainOutput::kTable) ended_ = true;
  }
}

void BatchPipeline::Hand(BatchItem& item) {
  bool failed = !item.entry.computed;
  if (sinks_.table) {
    if (item.tableRow.empty())
      sinks_.table->Add(item.entry);
    else
      sinks_.table->AddRow(item.tableRow);
  }
  if (!failed && sinks_.sheets && !sinks_.sheets->Print(item) && main_ == MainOutput::kSheets) {
    failed = true;
    ended_ = true;
  }
  report_.CaseDone(failed);
}

int BatchPipeline::Finish() {
  Deliver(sinks_.caseFiles ? sinks_.caseFiles->Commit() : std::vector<SafeFileBatch::Failure>{});
  bool written = true;
  if (sinks_.sheets && !sinks_.sheets->Finish()) written = false;
  if (sinks_.table && !sinks_.table->Finish()) written = false;
  report_.Finish();
  return report_.failures() > 0 || !written || corrected_ ? 1 : 0;
}

}  // namespace ventaro
