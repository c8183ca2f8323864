// The data sheets of five sample cases against sheets derived from the sizing
// rules by tests/data/derive_data_sheets.py (not from this program's output).
#include "sheet/data_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct SheetRun {
  std::string printed;
  std::vector<std::string> messages;  // in order, questions marked as batch mode prints them
};

SheetRun PrintCase(const std::string& name, const char* pressureUnit = nullptr) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / (name + ".CAS")));
  EXPECT_TRUE(read.ok) << read.error;
  if (pressureUnit) read.units.pressureUnit = pressureUnit;
  CaseRecord record = read.record;
  record.caseFileName = name;
  record.limits = LoadDeviceLimits(record.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  struct Recording : Questions {
    CollectingSink& sink;
    explicit Recording(CollectingSink& s) : sink(s) {}
    bool AskContinue(std::string_view text) override {
      sink.ShowMessage(std::string(text) + "  Continue Y/N ? Y");
      return true;
    }
  } yes(sink);
  SheetRun run;
  EXPECT_TRUE(ComputeLoadedCase(record, read.units, solver, sink, yes).ok());
  Printer printer(std::make_unique<CapturedPrint>(run.printed));
  PrintDataSheetPages(printer, read.units, record, solver, sink, CalendarDate{1990, 9, 25});
  run.messages = sink.messages;
  return run;
}

class SampleSheet : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleSheet, MatchesTheDerivedSheetLineByLine) {
  const std::string name = GetParam();
  SheetRun run = PrintCase(name);
  std::vector<std::string> got = PrintedLines(run.printed);
  std::vector<std::string> want = PrintedLines(ReadWholeFile(TestDataDir() / (name + ".sheet")));
  for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<missing>")
        << name << " line " << i + 1;
  }
  std::istringstream expected(ReadWholeFile(TestDataDir() / (name + ".messages")));
  std::vector<std::string> wantMessages;
  for (std::string line; std::getline(expected, line);) wantMessages.push_back(line);
  EXPECT_EQ(run.messages, wantMessages);
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleSheet, ::testing::Values("WATER", "OIL", "STEAM", "AIR", "GAS"));

// The steam sample (40 bar, pressure loss .23136 bar) in "bar g", the same
// factor: the inlet pressure reads 1.01325 bar less and the note says gauge;
// the pressure loss (in "bar") and the coefficient of CorrP stay as they are,
// and so does every other line.
TEST(DataSheet, AGaugeUnitMovesOnlyTheAbsolutePressures) {
  const std::vector<std::string> bar = PrintedLines(PrintCase("STEAM").printed);
  const std::vector<std::string> gauge = PrintedLines(PrintCase("STEAM", "bar g").printed);
  ASSERT_EQ(gauge.size(), bar.size());
  std::vector<std::pair<std::string, std::string>> changed;
  for (std::size_t i = 0; i < bar.size(); ++i)
    if (bar[i] != gauge[i]) changed.emplace_back(bar[i], gauge[i]);
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0].first, "         Pressures are absolute.");
  EXPECT_EQ(changed[0].second, "         Pressures in bar g are gauge, against 1.01325 bar a.");
  EXPECT_EQ(changed[1].second, "         Inlet pressure                           38.987        bar g");
  EXPECT_EQ(changed[2].second, "         CorrP =  .0126  * (PresWork - 38.99 )                    (bar g)");
  EXPECT_NE(
      std::find(gauge.begin(), gauge.end(), "         Full sc. pressure loss                   .23136        bar"),
      gauge.end());
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

// Values no screen would let through, as a hand-edited case file may hold them.
TEST(DataSheet, AbsurdCaseValuesNeverPrintInfinityOrNaN) {
  struct Case {
    const char* what;
    void (*spoil)(CaseRecord&, UnitSet&);
  };
  const Case cases[] = {
      {"density factor 0", [](CaseRecord&, UnitSet& u) { u.densityFactor = 0; }},
      {"roughness 1E38", [](CaseRecord& r, UnitSet&) { r.pipeRoughness = 1E38f; }},
      {"transmitter sdev 1E38", [](CaseRecord& r, UnitSet&) { r.diffPressureSdev = 1E38f; }},
      {"pressure coefficient -1E38", [](CaseRecord& r, UnitSet&) { r.densityPressureCoefficient = -1E38f; }},
      {"viscosity 1E38", [](CaseRecord& r, UnitSet&) { r.inletViscosity = 1E38f; }},
  };
  for (const Case& c : cases) {
    CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "GAS.CAS"));
    ASSERT_TRUE(read.ok);
    c.spoil(read.record, read.units);
    read.record.limits = LoadDeviceLimits(read.record.deviceType);
    FlowSolver solver;
    CollectingSink sink;
    struct : Questions {
      bool AskContinue(std::string_view) override { return true; }
    } yes;
    if (!ComputeLoadedCase(read.record, read.units, solver, sink, yes).ok()) continue;
    std::string printed;
    Printer printer(std::make_unique<CapturedPrint>(printed));
    PrintDataSheetPages(printer, read.units, read.record, solver, sink, CalendarDate{1990, 9, 25});
    EXPECT_EQ(printed.find("Inf"), std::string::npos) << c.what;
    EXPECT_EQ(printed.find("NaN"), std::string::npos) << c.what;
    // Every cell fits its column: no row of the flow table or equation runs
    // over into a second line (which would start with blanks up to a cell).
    for (const std::string& line : PrintedLines(printed)) {
      const std::size_t first = line.find_first_not_of(' ');
      if (first != std::string::npos) {
        EXPECT_LT(first, 20u) << c.what << ": \"" << line << "\"";
      }
    }
  }
}

// Below the device's minimum Reynolds number the sheet gives the flow's own
// number and the raised one C was computed with, each under its own name.
TEST(DataSheet, ReynoldsLinesTellTheFlowsOwnNumberFromTheOneUsedForC) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
  ASSERT_TRUE(read.ok);
  CaseRecord& r = read.record;
  r.deviceType = DeviceKind::kVenturiB;
  r.limits = LoadDeviceLimits(r.deviceType);
  r.workingBeta = 0.6f;
  r.fullScaleDiffPressure = 20;
  r.inletViscosity = 0.05f;
  FlowSolver solver;
  CollectingSink sink;
  struct : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  ASSERT_TRUE(ComputeLoadedCase(r, read.units, solver, sink, yes).ok());
  ASSERT_LT(r.calcReynolds, r.reynoldsForC);
  std::string printed;
  Printer printer(std::make_unique<CapturedPrint>(printed));
  PrintDataSheetPages(printer, read.units, r, solver, sink, CalendarDate{1990, 9, 25});
  auto valueAfter = [&](const std::string& label) {
    const std::size_t at = printed.find(label);
    EXPECT_NE(at, std::string::npos) << label;
    return at == std::string::npos ? -1.0 : std::stod(printed.substr(at + label.size()));
  };
  EXPECT_NEAR(valueAfter("Calc.flow Reynolds' number"), r.calcReynolds, 1e-4 * r.calcReynolds);
  EXPECT_NEAR(valueAfter("Used min. Reynolds' number"), r.reynoldsForC, 1e-4 * r.reynoldsForC);
  EXPECT_NE(std::find(sink.messages.begin(), sink.messages.end(), "Minimum permitted Re used"), sink.messages.end());
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

constexpr ComputeContext k2003{Edition::k2003};

// The 1980 line of a 2003 sheet says when it extrapolates the 1980 equations.
TEST(DataSheet, The1980LineSaysWhenTheCaseLiesOutsideThe1980Limits) {
  struct Case {
    DeviceKind device;
    float beta;
    float pipeDiameter;  // m
    bool outside;
  };
  const Case cases[] = {
      {DeviceKind::kFlangeTaps, 0.6f, 0.1f, false},
      {DeviceKind::kFlangeTaps, 0.15f, 0.1f, true},  // 2003 goes down to 0.1, 1980 to 0.2
      {DeviceKind::kCornerTaps, 0.21f, 0.1f, true},  // 1980: 0.23
      {DeviceKind::kCornerTaps, 0.24f, 0.1f, false},
      {DeviceKind::kRadiusTaps, 0.5f, 0.9f, true},  // 1980: D up to 0.76 m, 2003 to 1 m
      {DeviceKind::kIsaNozzle, 0.5f, 0.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "device " << DeviceCode(c.device) << " beta " << c.beta << " D "
                                    << c.pipeDiameter);
    CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
    ASSERT_TRUE(read.ok);
    CaseRecord& r = read.record;
    r.deviceType = c.device;
    r.limits = LoadDeviceLimits(r.deviceType, k2003);
    r.workingBeta = c.beta;
    r.pipeDiameter = r.pipeDiameter20 = c.pipeDiameter;
    FlowSolver solver;
    CollectingSink sink;
    struct : Questions {
      bool AskContinue(std::string_view) override { return true; }
    } yes;
    ASSERT_TRUE(ComputeLoadedCase(r, read.units, solver, sink, yes, k2003).ok());
    ASSERT_EQ(r.workingBeta, c.beta);
    std::string printed;
    Printer printer(std::make_unique<CapturedPrint>(printed));
    PrintPage1(printer, read.units, r, CalendarDate{1990, 9, 25}, k2003);
    const std::size_t line = printed.find("1980 equations: flow ");
    ASSERT_NE(line, std::string::npos);
    const std::string text = printed.substr(line, printed.find("\r\n", line) - line);
    EXPECT_EQ(text.ends_with(" %) (outside the 1980 limits)"), c.outside) << text;
    EXPECT_LE(text.size(), 71u) << text;
  }
}

TEST(DataSheet, ALongFlowUnitPutsThe1980NoteOnALineOfItsOwn) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
  ASSERT_TRUE(read.ok);
  CaseRecord& r = read.record;
  read.units.flowUnit = "kg/h (own unit)";
  read.units.flowFactor = 2.77778E-4f;
  r.limits = LoadDeviceLimits(r.deviceType, k2003);
  r.workingBeta = 0.15f;
  FlowSolver solver;
  CollectingSink sink;
  struct : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  ASSERT_TRUE(ComputeLoadedCase(r, read.units, solver, sink, yes, k2003).ok());
  std::string printed;
  Printer printer(std::make_unique<CapturedPrint>(printed));
  PrintPage1(printer, read.units, r, CalendarDate{1990, 9, 25}, k2003);
  const std::vector<std::string> lines = PrintedLines(printed);
  const auto at = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("1980 equations: flow ") != std::string::npos;
  });
  ASSERT_NE(at, lines.end());
  ASSERT_NE(at + 1, lines.end());
  EXPECT_NE(at->find(" kg/h (own unit) ("), std::string::npos) << *at;
  EXPECT_TRUE(at->ends_with(" %)")) << *at;
  EXPECT_EQ(at[1], "         (outside the 1980 limits)");
  for (const std::string& l : lines) EXPECT_LE(l.size(), 80u) << l;
}

}  // namespace
}  // namespace ventaro
