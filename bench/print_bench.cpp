// The page-2 computation (four flow points) and the whole data sheet of the
// sample cases.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sizing/calculation.h"
#include "sheet/data_sheet.h"
#include "engine/device_table.h"
#include "formats/case_file.h"

namespace ventaro {
namespace {

// Discards the page, but handing the pointer to DoNotOptimize keeps the compiler from dropping the
// work that produced the bytes.
class NullPrint : public PrinterDestination {
 public:
  void Write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  void Flush() override {}
};

// Answers yes to any question the calculation asks, so it runs on with nobody at the keyboard.
class Yes : public Questions {
 public:
  bool AskContinue(std::string_view) override { return true; }
};

struct Sample {
  CaseRecord record;
  UnitSet units;
};

Sample Computed(const char* name) {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" /
                    (std::string(name) + ".CAS");
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  CaseFileRead read = ReadCaseFile(text.str());
  Sample s{read.record, read.units};
  s.record.limits = LoadDeviceLimits(s.record.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  if (!read.ok || !ComputeLoadedCase(s.record, s.units, solver, sink, yes).ok()) std::abort();
  return s;
}

// The benchmark argument is an index into this list, 0 for WATER to 4 for GAS; DenseRange(0, 4)
// must change with it.
const char* const kNames[] = {"WATER", "OIL", "STEAM", "AIR", "GAS"};

void BM_FlowPoints(benchmark::State& state) {
  const Sample s = Computed(kNames[state.range(0)]);
  FlowSolver solver;
  CollectingSink sink;
  for (auto _ : state) {
    auto points = ComputeFlowPoints(s.record, solver, sink);
    benchmark::DoNotOptimize(points);
    // The sink outlives the loop, so messages would pile up from pass to pass.
    sink.messages.clear();
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_FlowPoints)->DenseRange(0, 4);

void BM_Page2(benchmark::State& state) {
  const Sample s = Computed(kNames[state.range(0)]);
  FlowSolver solver;
  CollectingSink sink;
  Printer printer(std::make_unique<NullPrint>());
  for (auto _ : state) {
    // A fixed date keeps the printed page the same on whatever day the benchmark runs.
    PrintPage2(printer, s.units, s.record, solver, sink, CalendarDate{1990, 9, 25});
    sink.messages.clear();
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_Page2)->DenseRange(0, 4);

void BM_LoadedCaseAndBothPages(benchmark::State& state) {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "data" / "GAS.CAS";
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const std::string caseText = text.str();
  // The file was read once above, so a pass covers parsing, computing and printing but no disk
  // access. The solver is new each time and carries nothing over from an earlier pass.
  for (auto _ : state) {
    CaseFileRead read = ReadCaseFile(caseText);
    read.record.limits = LoadDeviceLimits(read.record.deviceType);
    FlowSolver solver;
    CollectingSink sink;
    Yes yes;
    ComputeLoadedCase(read.record, read.units, solver, sink, yes);
    Printer printer(std::make_unique<NullPrint>());
    PrintDataSheetPages(printer, read.units, read.record, solver, sink, CalendarDate{1990, 9, 25});
  }
}
BENCHMARK(BM_LoadedCaseAndBothPages);

}  // namespace
}  // namespace ventaro
