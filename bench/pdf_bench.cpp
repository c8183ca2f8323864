// A two-page PDF data sheet: the chart's curve, the drawing and the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/batch_print.h"
#include "engine/device_table.h"
#include "formats/case_file.h"
#include "print/pdf_render.h"
#include "sheet/data_sheet.h"
#include "sheet/performance_plot.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

class Yes : public Questions {
 public:
  bool AskContinue(std::string_view) override { return true; }
};

struct Sample {
  CaseRecord record;
  UnitSet units;
};

Sample ComputedGas() {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "GAS.CAS";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  CaseFileRead read = ReadCaseFile(text.str());
  Sample s{read.record, read.units};
  s.record.caseFileName = "GAS";
  s.record.limits = LoadDeviceLimits(s.record.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  if (!read.ok || !ComputeLoadedCase(s.record, s.units, solver, sink, yes).ok()) std::abort();
  return s;
}

// The 37 points of the chart.
void BM_FlowCurve(benchmark::State& state) {
  const Sample s = ComputedGas();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeFlowCurve(s.record));
}
BENCHMARK(BM_FlowCurve);

// Per page: the time as a counter that reads in seconds, and the bytes of the document.
void PageCounters(benchmark::State& state, double pagesPerIteration, const std::string& path) {
  const double pages = pagesPerIteration * static_cast<double>(state.iterations());
  state.counters["time_per_page"] =
      benchmark::Counter(pages, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["bytes_per_page"] = static_cast<double>(std::filesystem::file_size(path)) / pagesPerIteration;
}

std::string BenchPdfPath() {
  return (std::filesystem::temp_directory_path() / ("ventaro_bench_" + std::to_string(::getpid()) + ".pdf")).string();
}

// The flow element form and both pages to a PDF file, from the computed case to the renamed document.
void BM_PdfDataSheet(benchmark::State& state) {
  const Sample s = ComputedGas();
  const std::string path = BenchPdfPath();
  for (auto _ : state) {
    Printer printer(OpenPrinterDestination(PrinterTarget::Parse(path)));
    FlowSolver solver;
    CollectingSink sink;
    PrintDataSheetPages(printer, s.units, s.record, solver, sink, CalendarDate{1990, 9, 25});
  }
  PageCounters(state, 3, path);
  std::filesystem::remove(path);
}
BENCHMARK(BM_PdfDataSheet)->Unit(benchmark::kMillisecond);

// Passes on every flush but the last, so the sheets make one document, as --print makes them.
class OnePrintout : public PrinterDestination {
 public:
  explicit OnePrintout(std::unique_ptr<PrinterDestination> next) : next_(std::move(next)) {}
  void Write(std::string_view bytes) override { next_->Write(bytes); }
  void Flush() override {}
  bool TakesPlots() const override { return next_->TakesPlots(); }
  void Plot(const PlotData& plot) override { next_->Plot(plot); }
  void Form(const FormPage& form) override { next_->Form(form); }
  void Index(const DocumentIndex& index) override { next_->Index(index); }
  void Finish() { next_->Flush(); }

 private:
  std::unique_ptr<PrinterDestination> next_;
};

// Many meters in one document: what a page costs once the document is under way.
void BM_PdfDocument(benchmark::State& state) {
  const Sample s = ComputedGas();
  const std::string path = BenchPdfPath();
  const int sheets = static_cast<int>(state.range(0));
  PrinterOptions options;
  options.pdfStreamed = true;
  for (auto _ : state) {
    auto destination = std::make_unique<OnePrintout>(OpenPrinterDestination(PrinterTarget::Parse(path), options));
    OnePrintout* whole = destination.get();
    Printer printer(std::move(destination));
    FlowSolver solver;
    CollectingSink sink;
    for (int i = 0; i < sheets; ++i)
      PrintDataSheetPages(printer, s.units, s.record, solver, sink, CalendarDate{1990, 9, 25});
    whole->Finish();
  }
  PageCounters(state, 3.0 * sheets, path);
  std::filesystem::remove(path);
}
BENCHMARK(BM_PdfDocument)->Arg(50)->Unit(benchmark::kMillisecond);

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// ventaro --print of N case files to one PDF document, as a user runs it: the
// first pass that computes every case for the index and the page count,
// then the cover and every meter's three sheets. Run one size alone
// (--benchmark_filter) to read its peak memory: flat means the same for 100
// meters as for 1000.
void BM_PdfIndexedDocument(benchmark::State& state) {
  const auto gas = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "GAS.CAS";
  const std::vector<std::string> paths(static_cast<std::size_t>(state.range(0)), gas.string());
  const std::string path = BenchPdfPath();
  // The progress report and the sheets' messages go to standard error; keep them off the bench's output.
  const int err = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDERR_FILENO);
  for (auto _ : state)
    if (RunBatchPrint(paths, PrinterTarget::Parse(path)) != 0) state.SkipWithError("the document was not written");
  dup2(err, STDERR_FILENO);
  close(err);
  close(null);
  const std::size_t meters = paths.size();
  const double pages = (meters > 1 ? SheetsOfIndex(meters) : 0) + 3.0 * static_cast<double>(meters);
  PageCounters(state, pages, path);
  state.counters["peak_rss_kb"] = static_cast<double>(PeakResidentKilobytes());
  std::filesystem::remove(path);
}
BENCHMARK(BM_PdfIndexedDocument)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ventaro
