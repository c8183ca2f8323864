// A two-page PDF data sheet: the chart's curve, the drawing and the file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device_table.h"
#include "formats/case_file.h"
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
  if (!read.ok || !ComputeLoadedCase(s.record, s.units, solver, sink, yes)) std::abort();
  return s;
}

// The 37 points of the chart.
void BM_FlowCurve(benchmark::State& state) {
  const Sample s = ComputedGas();
  for (auto _ : state) benchmark::DoNotOptimize(ComputeFlowCurve(s.record));
}
BENCHMARK(BM_FlowCurve);

// Both pages to a PDF file, from the computed case to the renamed document.
void BM_PdfDataSheet(benchmark::State& state) {
  const Sample s = ComputedGas();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("ventaro_bench_" + std::to_string(::getpid()) + ".pdf")).string();
  for (auto _ : state) {
    Printer printer(OpenPrinterDestination(path));
    FlowSolver solver;
    CollectingSink sink;
    PrintDataSheetPages(printer, s.units, s.record, solver, sink, CalendarDate{1990, 9, 25});
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_PdfDataSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ventaro
