// The numbers the program writes and reads do not follow the user's locale:
// the interactive program takes it for its terminal, and a German one would
// otherwise give "0,8" on a chart beside ".277" in its table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/batch_list.h"
#include "app/gas_properties.h"
#include "engine/device_table.h"
#include "fixtures/german_locale.h"
#include "fixtures/print_capture.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "formats/number_text.h"
#include "print/chart_layout.h"
#include "sheet/data_sheet.h"
#include "sheet/performance_plot.h"
#include "sizing/calculation.h"
#include "sizing/flow_point.h"

namespace ventaro {
namespace {

const char* const kSamples[] = {"AIR", "GAS", "OIL", "STEAM", "WATER"};

struct Output {
  std::string what, text;
};

// A sample's data sheet under the 2003 equations (the comparison line's
// percentage) and the lettering of its chart.
void SampleOutputs(const std::string& name, std::vector<Output>& out) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / (name + ".CAS")));
  ASSERT_TRUE(read.ok) << read.error;
  CaseRecord& r = read.record;
  r.caseFileName = name;
  const ComputeContext context{Edition::k2003};
  r.limits = LoadDeviceLimits(r.deviceType, context);
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  FlowSolver solver;
  CollectingSink sink;
  ASSERT_TRUE(ComputeLoadedCase(r, read.units, solver, sink, yes, context).ok()) << name;
  std::string sheet;
  {
    Printer printer(std::make_unique<CapturedPrint>(sheet));
    PrintDataSheetPages(printer, read.units, r, solver, sink, CalendarDate{1990, 9, 25}, context);
  }
  out.push_back({name + " sheet", sheet});
  const PlotData plot =
      PerformancePlot(read.units, r, ComputeFlowCurve(r, context), ComputeFlowPoints(r, solver, sink, context));
  const ChartLayout chart = LayOutChart(plot, ChartBox{0, 0, 500, 300}, [](const std::string& text, double size, bool) {
    return static_cast<double>(text.size()) * size * 0.6;
  });
  std::string labels;
  for (const ChartLabel& l : chart.axisLabels) labels += l.text + "|";
  out.push_back({name + " chart labels", labels});
}

// GERG-2008 from the command line: the numbers read, the values written and
// the messages about the composition and the state.
Output GasProperties(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunGasProperties(args, out, err);
  return {"--gas-properties " + args.front(), std::to_string(status) + "\n" + out.str() + err.str()};
}

std::vector<Output> NumberOutputs(const TempDir& dir) {
  std::vector<Output> out;
  std::vector<std::string> cases;
  for (const char* name : kSamples) {
    SampleOutputs(name, out);
    cases.push_back((TestDataDir() / (std::string(name) + ".CAS")).string());
  }
  out.push_back(GasProperties({"CH4=99.5", "101325.5", "15.25"}));
  out.push_back(GasProperties({"CH4=90 N2=10", "40500000", "-10"}));  // nothing read with a point
  // A meter list holds its numbers exactly, in exponent form.
  EXPECT_EQ(RunBatchList(cases, dir.File("plant.csv")), 0);
  out.push_back({"meter list", ReadWholeFile(dir.File("plant.csv"))});
  out.push_back({"a typed number", FileNumberText(static_cast<float>(ReadLeadingNumber(" 12.75E-1 m")))});
  return out;
}

std::string TextOf(const std::vector<Output>& outputs, const std::string& what) {
  for (const Output& o : outputs)
    if (o.what == what) return o.text;
  return "";
}

TEST(NumberLocale, ChartsSheetsGergMessagesAndListsAreTheSameInAGermanLocale) {
  TempDir dir;
  const std::vector<Output> c = NumberOutputs(dir);
  // What the comparison shows: numbers with a decimal point.
  const struct {
    const char* what;
    const char* part;
  } shown[] = {
      {"--gas-properties CH4=99.5", "The composition sums to 99.5 %"},
      {"--gas-properties CH4=99.5", "density 0.6792303008"},
      {"--gas-properties CH4=90 N2=10", "Pressure 40.5 MPa"},
      {"WATER chart labels", ".5|"},
      {"GAS sheet", "1980 equations: flow 141720 m3/h (+0.00 %)"},
      {"meter list", ",0.00000026,"},
      {"a typed number", "1.275"},
  };
  for (const auto& s : shown)
    EXPECT_NE(TextOf(c, s.what).find(s.part), std::string::npos) << s.what << "\n" << TextOf(c, s.what);

  GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << "no German locale here (tools/prerequisites.sh tests makes one)";
  const std::vector<Output> de = NumberOutputs(dir);
  ASSERT_EQ(de.size(), c.size());
  for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(de[i].text, c[i].text) << c[i].what;
}

}  // namespace
}  // namespace ventaro
