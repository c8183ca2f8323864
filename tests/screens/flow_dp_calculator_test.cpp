// The flow/dP calculator driven by scripted keys.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "screens/actions.h"
#include "platform/error_trap.h"
#include "sizing/calculation.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"
#include "formats/number_text.h"
#include "engine/device_table.h"

namespace ventaro {
namespace {

class Calculator : public ScreenFixture {
 protected:
  void SetUp() override {
    LoadSample("WATER");  // 25000 Pa full scale, 500000 Pa limit
    CollectingSink sink;
    struct Yes : Questions {
      bool AskContinue(std::string_view) override { return true; }
    } yes;
    ASSERT_TRUE(ComputeLoadedCase(program.caseRecord, program.units, program.solver, sink, yes).ok());
    program.printerDestination = PrinterTarget::Parse(printed);
  }
  void RunCalculator() { EXPECT_FALSE(Run([&] { FlowDpCalculator(program); })) << "the calculator ended early"; }
  std::vector<std::string> PrintedRows() const { return PrintedLines(ReadWholeFile(printed)); }

  TempDir dir;
  std::string printed = dir.File("table.prn");
};

TEST_F(Calculator, OpensAtFullScale) {
  RunCalculator();
  EXPECT_EQ(FieldText(4), " 100");
  EXPECT_EQ(FieldText(5), " 100");
  EXPECT_EQ(FieldText(6), " 25000");
  EXPECT_EQ(FieldText(3), FieldText(1));
  EXPECT_EQ(CursorLine(), 4);
  EXPECT_NE(Row(16).find("Press F8 to print header, F9 to print row, F10 to eject page"), std::string::npos);
}

TEST_F(Calculator, ReynoldsLimitsHoldForTheFlowsOwnNumber) {
  // A venturi tube far below its minimum Reynolds number: C is computed at
  // the minimum, and the warning still comes.
  CaseRecord& r = program.caseRecord;
  r.deviceType = DeviceKind::kVenturiB;
  r.limits = LoadDeviceLimits(r.deviceType);
  r.workingBeta = 0.6f;
  r.fullScaleDiffPressure = 20;
  r.inletViscosity = 0.05f;
  CollectingSink sink;
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  ASSERT_TRUE(ComputeLoadedCase(r, program.units, program.solver, sink, yes).ok());
  RunCalculator();
  ASSERT_GT(r.reynoldsForC, r.minimumReynolds * 0.999f) << "C used the raised number";
  EXPECT_NE(std::find(console.messages.begin(), console.messages.end(), "ReD below minimum limit"),
            console.messages.end());

  // Above the maximum likewise.
  SetUp();
  console.messages.clear();
  r.limits.maxReynolds = r.fullScaleReynolds / 100;
  RunCalculator();
  EXPECT_NE(std::find(console.messages.begin(), console.messages.end(), "ReD above maximum limit"),
            console.messages.end());
}

// Typed values are recalculated by the square law; one brought to a limit
// says so, once: the corrected value standing on later passes is no new
// correction.
TEST_F(Calculator, TypedValuesAreRecalculatedAndClampedWithAWord) {
  struct Case {
    std::vector<KeyCode> moves;  // from line 4
    const char* typed;
    int line;
    const char* shown;
    const char* message;  // empty: none
  };
  const Case cases[] = {
      {{}, "50", 5, " 25", ""},  // square law
      {{}, "50", 6, " 6250", ""},
      {{}, "5", 4, " 10", "Too low flow corrected"},  // a tenth of the flow at least
      {{}, "505", 4, " 447.214", "Too high flow corrected"},  // no more dp than the limit
      {{keys::kDown}, ".5", 5, " 1", "Too low diff.press. corrected"},  // a hundredth of the dp at least
      {{keys::kUp, keys::kUp}, "1000", 6, " 500000", "Too high flow corrected"},  // no more flow than the dp limit gives
      {{keys::kUp, keys::kUp}, ".001", 2, "", "Too low flow corrected"},
      {{keys::kDown, keys::kDown}, "1E9", 6, " 500000", "Too high diff.press. corrected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    console.messages.clear();
    for (KeyCode k : c.moves) console.Press(k);
    Enter(c.typed);
    // Passes over every line and back, nothing typed.
    console.Press({keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kEnter});
    RunCalculator();
    if (*c.shown) {
      EXPECT_EQ(FieldText(c.line), c.shown) << "line " << c.line;
    }
    std::vector<std::string> corrections;  // the Reynolds warnings are no corrections
    for (const std::string& m : console.messages)
      if (m.find("corrected") != std::string::npos) corrections.push_back(m);
    EXPECT_EQ(corrections, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
  }
}

TEST_F(Calculator, RealFlowDiffersFromIndicatedByTheChangeOfC) {
  Enter("50");
  RunCalculator();
  const double indicated = FieldValue(3), real = FieldValue(2);
  EXPECT_NEAR(indicated, 0.5 * FieldValue(1), 1e-5 * indicated);
  EXPECT_NE(real, indicated);
  EXPECT_NEAR(real, indicated, 0.01 * indicated);
}

TEST_F(Calculator, DownAndUpWrapBetweenTheEditableLines) {
  const std::pair<std::vector<KeyCode>, int> walks[] = {
      {{keys::kDown, keys::kDown}, 6},
      {{keys::kDown, keys::kDown, keys::kDown}, 2},
      {{keys::kUp, keys::kUp}, 2},
      {{keys::kUp, keys::kUp, keys::kUp}, 6},
  };
  for (const auto& [moves, line] : walks) {
    for (KeyCode k : moves) console.Press(k);
    RunCalculator();
    EXPECT_EQ(CursorLine(), line);
  }
}

TEST_F(Calculator, F9PrintsTheShownValuesAndTheToleranceOfLine9) {
  Enter("50");
  console.Press(keys::kF8);
  console.Press(keys::kF9);
  RunCalculator();
  const std::string tolerance = NumberText(RoundSignificant(static_cast<float>(FieldValue(9)), 4));
  std::vector<std::string> rows = PrintedRows();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[4].substr(9), "Program VENTARO   09-25-1990             Flow table");
  // The conditions the table holds for, as page 1 prints them.
  const std::vector<std::string> conditions(rows.begin() + 9, rows.begin() + 16);
  EXPECT_EQ(conditions, (std::vector<std::string>{
                            "         Computed at:",
                            "         Inlet pressure                           500000        Pa",
                            "         Inlet temperature                        20            deg C",
                            "         Inlet density or sp.v.                   998.2         kg/m3",
                            "         Equations: ISO 5167:1980",
                            "         Tolerance: U95 = 2 * Sdev of the flow",
                            "",
                        }));
  EXPECT_EQ(rows[16], "         Real flow   Ind. flow   Ind. flow   Tolerance   Diff. pr.");
  EXPECT_EQ(rows[17], "           kg/s        kg/s        %           %           Pa");
  EXPECT_EQ(rows[18], "");
  const std::string& row = rows[19];
  EXPECT_EQ(row.substr(33, 4), " 50 ");
  EXPECT_EQ(row.substr(45, tolerance.size() + 1), tolerance + " ");
  EXPECT_EQ(row.substr(57), " 6250 ");
}

TEST_F(Calculator, TheTableHasTheSettingsHeadingAndTheirBadLinesAreSaidFirst) {
  program.sheetSettings = ParseSheetSettings("company = Northfield\ndate-format = iso", "sheet.conf").settings;
  program.sheetSettingsProblems = {"sheet.conf:3: unknown key \"colour\""};
  console.SetToday({2027, 1, 3});
  console.Press({keys::kF8, 'x'});  // the x answers the message
  RunCalculator();
  EXPECT_NE(std::find(console.messages.begin(), console.messages.end(),
                      "Sheet settings sheet.conf:3 / unknown key \"colour\""),
            console.messages.end());
  EXPECT_TRUE(program.sheetSettingsProblems.empty());
  const std::vector<std::string> rows = PrintedRows();
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows[1], "         Northfield");
  EXPECT_EQ(rows[4].substr(9), "Program VENTARO   2027-01-03             Flow table");
}

TEST_F(Calculator, F9PrintsAValueTypedInTheSameStepAsTyped) {
  console.Press({keys::kDown, keys::kDown});
  Enter("10000", keys::kF9);
  RunCalculator();
  const std::string row = PrintedRows().back();
  EXPECT_EQ(row.substr(57), " 10000 ");
  EXPECT_EQ(row.substr(33, 5), " 100 ") << "the flow fraction is the last recalculation's";
  EXPECT_EQ(FieldText(6), " 10000");
}

TEST_F(Calculator, F10EjectsThePage) {
  console.Press(keys::kF10);
  RunCalculator();
  EXPECT_EQ(ReadWholeFile(printed), "\f\r\n");
  EXPECT_TRUE(program.trapArmed);
}

TEST_F(Calculator, APrinterThatDoesNotAnswerIsAPrinterError) {
  ASSERT_EQ(::mkfifo(printed.c_str(), 0600), 0);  // nobody reads it
  program.printerOptions.timeout = std::chrono::milliseconds(300);
  console.Press(keys::kF8);
  try {
    FlowDpCalculator(program);
    FAIL() << "no printer error";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code(), trap::kPrinterTimeout);
  }
  EXPECT_TRUE(program.trapArmed);
}

TEST_F(Calculator, RefusesToOpenBeforeACalculation) {
  program.caseRecord.fullScaleReynolds = 0;
  program.caseRecord.fullScaleDiffPressure = 0;
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { FlowDpCalculator(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Compute the case first"});
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(console.KeysLeft(), 1u);
}

}  // namespace
}  // namespace ventaro
