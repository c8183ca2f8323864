// The data sheet as a PDF document, and the chart of page 2.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device_table.h"
#include "fixtures/pdf_text.h"
#include "fixtures/temp_dir.h"
#include "formats/case_file.h"
#include "sheet/data_sheet.h"
#include "sheet/performance_plot.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct Sample {
  CaseRecord record;
  UnitSet units;
};

Sample ComputedSample(const std::string& name) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / (name + ".CAS")));
  EXPECT_TRUE(read.ok) << read.error;
  Sample s{read.record, read.units};
  s.record.caseFileName = name;
  s.record.limits = LoadDeviceLimits(s.record.deviceType);
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  FlowSolver solver;
  CollectingSink sink;
  EXPECT_TRUE(ComputeLoadedCase(s.record, s.units, solver, sink, yes).ok());
  return s;
}

constexpr CalendarDate kSheetDate{1990, 9, 25};

#if VENTARO_PDF

class SamplePdf : public ::testing::TestWithParam<const char*> {};

// The flow element form comes first (sheet/meter_form_test.cpp); the text sheet follows it unchanged.
TEST_P(SamplePdf, HasTheTwoPagesOfTheTextSheetLineByLine) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  const std::string name = GetParam();
  Sample s = ComputedSample(name);
  TempDir dir;
  const std::string path = dir.File(name + ".pdf");
  {
    Printer printer(OpenPrinterDestination(PrinterTarget::Parse(path)));
    FlowSolver solver;
    CollectingSink sink;
    PrintDataSheetPages(printer, s.units, s.record, solver, sink, kSheetDate);
  }
  EXPECT_EQ(PdfPageCount(path), 3);
  PageLines got = PdfPagesText(path);
  ASSERT_FALSE(got.empty());
  got.erase(got.begin());
  const PageLines want = PrintedPages(ReadWholeFile(TestDataDir() / (name + ".sheet")));
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t page = 0; page < want.size(); ++page)
    for (std::size_t i = 0; i < std::max(got[page].size(), want[page].size()); ++i)
      EXPECT_EQ(i < got[page].size() ? got[page][i] : "<missing>", i < want[page].size() ? want[page][i] : "<missing>")
          << name << " page " << page + 1 << " line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Cases, SamplePdf, ::testing::Values("WATER", "OIL", "STEAM", "AIR", "GAS"));

#endif

// A destination that draws: keeps the bytes and the charts with the page they came on.
class DrawingCapture : public PrinterDestination {
 public:
  DrawingCapture(std::string& bytes, std::vector<std::pair<int, PlotData>>& plots) : bytes_(bytes), plots_(plots) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Flush() override {}
  bool TakesPlots() const override { return true; }
  void Plot(const PlotData& plot) override {
    int formFeeds = 0;
    for (char c : bytes_) formFeeds += c == '\f';
    plots_.emplace_back(formFeeds + 1, plot);
  }

 private:
  std::string& bytes_;
  std::vector<std::pair<int, PlotData>>& plots_;
};

TEST(PerformancePlot, GoesWithPage2AndLeavesTheTextAsItIs) {
  for (const char* name : {"WATER", "GAS"}) {
    Sample s = ComputedSample(name);
    struct Run {
      std::string bytes;
      std::vector<std::string> messages;
      std::vector<std::pair<int, PlotData>> plots;
    };
    // Two sheets on one solver, so anything the chart left in it would show in the second.
    auto print = [&](bool drawing) {
      Run run;
      Printer printer(drawing
                          ? std::unique_ptr<PrinterDestination>(std::make_unique<DrawingCapture>(run.bytes, run.plots))
                          : std::make_unique<CapturedPrint>(run.bytes));
      EXPECT_EQ(printer.TakesPlots(), drawing);
      FlowSolver solver;
      CollectingSink sink;
      PrintDataSheetPages(printer, s.units, s.record, solver, sink, kSheetDate);
      PrintDataSheetPages(printer, s.units, s.record, solver, sink, kSheetDate);
      run.messages = sink.messages;
      return run;
    };
    const Run text = print(false), drawn = print(true);
    const std::string sheet = ReadWholeFile(TestDataDir() / (std::string(name) + ".sheet"));
    EXPECT_EQ(text.bytes, sheet + sheet) << name;
    EXPECT_EQ(drawn.bytes, text.bytes) << name;
    EXPECT_EQ(drawn.messages, text.messages) << name;
    EXPECT_TRUE(text.plots.empty());
    ASSERT_EQ(drawn.plots.size(), 2u) << name;
    EXPECT_EQ(drawn.plots[0].first, 2) << "drawn on page 2";
    EXPECT_EQ(drawn.plots[1].first, 4) << "and on page 2 of the second sheet";
  }
}

TEST(PerformancePlot, TheCurveRunsFrom10To100PercentThroughTheTablePoints) {
  for (const char* name : {"WATER", "STEAM", "GAS"}) {
    Sample s = ComputedSample(name);
    FlowSolver solver;
    CollectingSink sink;
    const auto table = ComputeFlowPoints(s.record, solver, sink);
    const std::vector<FlowPoint> curve = ComputeFlowCurve(s.record);
    ASSERT_EQ(curve.size(), 37u) << "10 % to 100 % in steps of 2.5 %";
    EXPECT_NEAR(curve.front().ratio, 0.1, 1e-6);
    EXPECT_NEAR(curve[1].ratio, 0.125, 1e-6);
    // 100 %, 50 % and 25 % of the flow are table points (dp 100 %, 25 %, 6.25 %).
    for (auto [at, point] : {std::pair{36, 0}, std::pair{16, 2}, std::pair{6, 3}}) {
      EXPECT_FLOAT_EQ(curve[at].ratio, table[point].ratio) << name;
      EXPECT_FLOAT_EQ(curve[at].sFlow, table[point].sFlow) << name << " at " << at;
      EXPECT_FLOAT_EQ(curve[at].error, table[point].error) << name << " at " << at;
    }
    // The uncertainty grows towards the low end, where the meter stops being useful.
    EXPECT_GT(curve.front().sFlow, curve.back().sFlow) << name;

    const PlotData plot = PerformancePlot(s.units, s.record, curve, table);
    const double fullScale = ToDisplay(s.units, QuantityKind::kFlow, s.record.fullScaleFlow, s.record.baseDensity);
    EXPECT_DOUBLE_EQ(plot.xMax, fullScale);
    EXPECT_DOUBLE_EQ(plot.xMin, 0.1 * fullScale);
    EXPECT_EQ(plot.xLabel, "Indicated flow  " + s.units.flowUnit);
    ASSERT_EQ(plot.series.size(), 2u);
    for (std::size_t i = 0; i < 4; ++i) {
      const double x = ToDisplay(s.units, QuantityKind::kFlow, table[i].indicatedFlow, s.record.baseDensity);
      EXPECT_DOUBLE_EQ(plot.series[0].marks[i].x, x);
      EXPECT_DOUBLE_EQ(plot.series[0].marks[i].y, table[i].sFlow);
      EXPECT_DOUBLE_EQ(plot.series[1].marks[i].y, table[i].error);
    }
    EXPECT_EQ(plot.series[0].curve.size(), curve.size());
    EXPECT_DOUBLE_EQ(plot.series[1].curve.back().y, curve.back().error);
  }
}

}  // namespace
}  // namespace ventaro
