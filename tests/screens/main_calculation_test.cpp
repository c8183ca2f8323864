// The main calculation screen driven by scripted keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screens/actions.h"
#include "formats/number_text.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

class MainCalculationScreen : public ScreenFixture {
 protected:
  // Opens the screen and stops at the first wait after the keys queued so far.
  void RunScreen() { EXPECT_FALSE(Run([&] { MainCalculation(program); })) << "the screen ended early"; }
  const CaseRecord& record() const { return program.caseRecord; }
};

TEST_F(MainCalculationScreen, FirstVisitSetsTheDefaultsAndComputesTheFlow) {
  struct Case {
    const char* sample;
    const char* dp;  // a tenth of the inlet pressure, or of a quarter of it, in display units
  };
  for (Case c : {Case{"WATER", " 50000"}, Case{"STEAM", " 10197.2"}}) {  // Pa; mm wg
    LoadSample(c.sample);
    CaseRecord& r = program.caseRecord;
    r.calcFlowRatio = r.calcDiffPressureRatio = r.fullScaleDiffPressure = r.workingBeta = 0;
    RunScreen();
    EXPECT_EQ(FieldText(2), " 70.7107") << c.sample;
    EXPECT_EQ(FieldText(3), " 50") << c.sample;
    EXPECT_EQ(FieldText(5), c.dp) << c.sample;
    EXPECT_EQ(FieldText(6), " .6") << c.sample;
    EXPECT_GT(FieldValue(4), 0) << c.sample;
    EXPECT_EQ(CursorLine(), 5) << c.sample;
    EXPECT_EQ(At(8, 7, 1), "\x1A") << "the marker stands at the flow line";
  }
}

TEST_F(MainCalculationScreen, StoredBetaOutsideTheDeviceIsClampedWithAMessage) {
  LoadSample("WATER");
  program.caseRecord.workingBeta = 0.9f;
  RunScreen();
  EXPECT_EQ(FieldText(6), " .75");
  EXPECT_EQ(console.messages.front(), "Too high Beta corrected");
}

// Keeps the screen as it was when each message popup beeped.
class FramesAtMessages : public ScriptedConsole {
 public:
  void Tone(int hz, int ticks) override {
    ScriptedConsole::Tone(hz, ticks);
    if (hz == 3500) frames.push_back(frame());
  }
  std::vector<Screen> frames;
};

TEST(MainCalculationEntry, RelativeRoughnessStandsBeforeTheBetaClampMessage) {
  FramesAtMessages console;
  Tui tui(console);
  tui.SetColorScheme(2);
  Program program(tui);
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
  ASSERT_TRUE(read.ok) << read.error;
  program.caseRecord = read.record;
  program.units = read.units;
  program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType);
  program.caseRecord.workingBeta = 0.9f;
  try {
    MainCalculation(program);
  } catch (const ScriptExhausted&) {
  }
  ASSERT_FALSE(console.frames.empty());
  EXPECT_EQ(console.frames.front().Text(18, 29, 23), "Too high Beta corrected");
  EXPECT_EQ(console.frames.front().Text(5, 45, 6), " 5E-04");
}

TEST_F(MainCalculationScreen, RatioClampsAreSilentAndKeepTheSquareLaw) {
  LoadSample("WATER");
  console.Press({keys::kUp, keys::kUp});  // line 5 -> 3 (4 is computed) -> 2
  Enter("150");
  RunScreen();
  EXPECT_EQ(FieldText(2), " 100");
  EXPECT_EQ(FieldText(3), " 100");
  LoadSample("WATER");
  console.Press({keys::kUp, keys::kUp, keys::kDown});
  Enter("5");
  RunScreen();
  EXPECT_TRUE(console.messages.empty());
  EXPECT_EQ(FieldText(3), " 9");
  EXPECT_EQ(FieldText(2), " 30");
  // The calculation point follows: 30 % of the unchanged full-scale flow.
  EXPECT_NEAR(FieldValue(9), 0.3 * FieldValue(4), 1e-5 * FieldValue(4));
}

TEST_F(MainCalculationScreen, ModeKeysMoveTheCursorOffTheComputedLine) {
  LoadSample("WATER");
  console.Press({keys::kF3, keys::kUp});  // dp computed: 5 -> 6, then Up skips 5 to 4
  RunScreen();
  EXPECT_EQ(CursorLine(), 4);
  EXPECT_EQ(At(9, 7, 2), "\x1A ");
  LoadSample("WATER");
  console.Press({keys::kF3, keys::kUp, keys::kF2});  // F2 on line 4
  RunScreen();
  EXPECT_EQ(CursorLine(), 5);
  EXPECT_EQ(At(8, 7, 2), "\x1A ");
  EXPECT_EQ(At(9, 7, 2), "  ");
  LoadSample("WATER");
  console.Press({keys::kDown, keys::kDown, keys::kF4});  // F4 on line 7
  RunScreen();
  EXPECT_EQ(CursorLine(), 2);
  EXPECT_EQ(At(10, 7, 1), "\x1A");
}

TEST_F(MainCalculationScreen, DownAndUpSkipTheComputedLinesOfEachMode) {
  struct Walk {
    KeyCode modeKey;
    std::vector<std::pair<KeyCode, int>> steps;  // key, line after it
  };
  const Walk walks[] = {
      {keys::kF2,
       {{keys::kDown, 6}, {keys::kDown, 7}, {keys::kDown, 8}, {keys::kDown, 2}, {keys::kDown, 3},
        {keys::kDown, 5}, {keys::kUp, 3}, {keys::kUp, 2}, {keys::kUp, 8}}},
      {keys::kF3,
       {{keys::kDown, 7}, {keys::kDown, 8}, {keys::kDown, 2}, {keys::kUp, 8}, {keys::kUp, 7}, {keys::kUp, 6},
        {keys::kUp, 4}, {keys::kDown, 6}}},
      {keys::kF4,
       {{keys::kDown, 2}, {keys::kUp, 5}, {keys::kUp, 4}, {keys::kUp, 3}, {keys::kDown, 4}, {keys::kDown, 5},
        {keys::kDown, 2}}},
  };
  for (const Walk& walk : walks) {
    for (std::size_t n = 1; n <= walk.steps.size(); ++n) {
      LoadSample("WATER");
      console.Press(walk.modeKey);
      for (std::size_t i = 0; i < n; ++i) console.Press(walk.steps[i].first);
      RunScreen();
      EXPECT_EQ(CursorLine(), walk.steps[n - 1].second) << "mode key " << walk.modeKey << ", step " << n;
    }
  }
}

TEST_F(MainCalculationScreen, FullScaleDpAboveTheLimitIsCorrected) {
  LoadSample("WATER");  // water: the limit is the inlet pressure, 500000 Pa
  Enter("600000");
  RunScreen();
  EXPECT_EQ(FieldText(5), " 500000");
  EXPECT_EQ(console.messages, std::vector<std::string>{"Too high diff.press. corrected"});
}

TEST_F(MainCalculationScreen, NegativeFullScaleValuesAreRefused) {
  LoadSample("WATER");
  RunScreen();
  const std::string flow = FieldText(4);
  LoadSample("WATER");
  console.messages.clear();
  Enter("-25000");
  RunScreen();
  EXPECT_EQ(console.messages, std::vector<std::string>{"Full scale diff.press. must not be negative"});
  EXPECT_EQ(FieldText(5), " 25000");
  EXPECT_EQ(FieldText(4), flow);

  LoadSample("WATER");
  console.Press({keys::kF3, keys::kUp});  // now the flow is typed, on line 4
  Enter("-3");
  console.messages.clear();
  RunScreen();
  EXPECT_EQ(console.messages, std::vector<std::string>{"Full scale flow must not be negative"});
  EXPECT_EQ(FieldText(4), flow);
}

TEST_F(MainCalculationScreen, ZeroFullScaleValuesAreCorrectedOrSolved) {
  struct Case {
    const char* why;
    std::vector<KeyCode> before;  // from line 5 in ComputeFlow
    std::vector<std::string> messages;
    int line;
    const char* shown;
  };
  const Case cases[] = {
      {"dp 0 while the flow is solved", {}, {"Values may be inconsistent"}, 4, " 0"},
      {"flow 0 while beta is solved", {keys::kF4, keys::kUp}, {"Too low flow corrected"}, 6, " .2"},
      {"bore 0", {keys::kDown, keys::kDown}, {"Too low Beta corrected"}, 6, " .2"},
  };
  for (const Case& c : cases) {
    LoadSample("WATER");
    console.messages.clear();
    for (KeyCode k : c.before) console.Press(k);
    Enter("0");
    RunScreen();
    ASSERT_GE(console.messages.size(), c.messages.size()) << c.why;
    EXPECT_EQ(std::vector<std::string>(console.messages.begin(), console.messages.begin() + c.messages.size()),
              c.messages)
        << c.why;
    EXPECT_EQ(FieldText(c.line).substr(0, std::string(c.shown).size()), c.shown) << c.why;
  }
}

TEST_F(MainCalculationScreen, ACorrectionToALimitDoesNotComeBackAsTheCursorPasses) {
  // 1 bar in psi: 500000 Pa shows as 72.5189 psi, which reads back above the limit.
  LoadSample("WATER");
  program.units.diffPressureUnit = "psi";
  program.units.diffPressureFactor = 6.894757E+3f;
  Enter("1000");  // far above the inlet pressure of 5 bar
  console.Press({keys::kDown, keys::kDown, keys::kUp, keys::kUp, keys::kUp, keys::kUp, keys::kDown});
  RunScreen();
  EXPECT_EQ(console.messages, std::vector<std::string>{"Too high diff.press. corrected"});
  EXPECT_EQ(record().fullScaleDiffPressure, record().maxDiffPressure);

  // Beta clamped to the smallest by a bore typed too small: passing the bore
  // lines again says nothing more.
  LoadSample("WATER");
  console.messages.clear();
  console.Press({keys::kDown, keys::kDown});
  Enter(".001", keys::kDown);  // a 1 mm bore on line 7, in a 100 mm pipe
  console.Press({keys::kUp, keys::kUp, keys::kDown, keys::kDown, keys::kDown});
  RunScreen();
  EXPECT_EQ(console.messages, std::vector<std::string>{"Too low Beta corrected"});
  EXPECT_FLOAT_EQ(record().workingBeta, record().limits.minBeta);
}

TEST_F(MainCalculationScreen, CalculationReynoldsIsTheFlowsOwn) {
  // A venturi tube far below its minimum Reynolds number: C uses the minimum,
  // the line shows the flow's own number.
  LoadSample("WATER");
  CaseRecord& r = program.caseRecord;
  r.deviceType = DeviceKind::kVenturiB;
  r.limits = LoadDeviceLimits(r.deviceType);
  r.workingBeta = 0.6f;
  r.fullScaleDiffPressure = 20;
  r.inletViscosity = 0.05f;
  RunScreen();
  ASSERT_GT(record().reynoldsForC, record().calcReynolds);
  EXPECT_FLOAT_EQ(static_cast<float>(FieldValue(14)), RoundSignificant(record().calcReynolds, 6));
  EXPECT_NE(std::find(console.messages.begin(), console.messages.end(), "Used lowest permitted ReD to calc. C"),
            console.messages.end());
}

TEST_F(MainCalculationScreen, ComputeBoreKeepsTheFlowBetweenTheBetaLimits) {
  struct Case {
    const char* flow;
    const char* message;
    const char* beta;
  };
  for (Case c : {Case{"1000", "Too high flow corrected", " .75"}, Case{".001", "Too low flow corrected", " .2"}}) {
    LoadSample("WATER");
    console.Press(keys::kF4);
    console.Press(keys::kUp);  // line 5 -> 4
    Enter(c.flow);
    console.messages.clear();
    RunScreen();
    ASSERT_FALSE(console.messages.empty()) << c.flow;
    EXPECT_EQ(console.messages.front(), c.message) << c.flow;
    EXPECT_EQ(FieldText(6).substr(0, std::string(c.beta).size()), c.beta) << c.flow;
    EXPECT_NEAR(FieldValue(6) * 0.1, FieldValue(7), 1e-6) << "the bore follows beta";
  }
}

TEST_F(MainCalculationScreen, VenturiLossIsAFifthOfTheFullScaleDp) {
  LoadSample("AIR");
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_EQ(record().pressureLoss, 0.2f * record().fullScaleDiffPressure);
  EXPECT_GT(record().pressureLoss, 0);
}

TEST_F(MainCalculationScreen, LeavingAsksTheLimitQuestionsInOrder) {
  LoadSample("GAS");  // above the nozzle's Reynolds limit and rougher than it allows
  console.Press({keys::kPgDn, 'y', 'Y'});
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_EQ(console.questions,
            (std::vector<std::string>{"Max Reynolds' number =  2000000", "Maximum roughness =  1E-04"}));
  EXPECT_EQ(program.lastKey, keys::kPgDn);
  EXPECT_EQ(program.menuSelection, 3) << "after a load the highlight becomes Description";
  EXPECT_GT(record().pressureLoss, 0);
}

TEST_F(MainCalculationScreen, AnswerNoReturnsWithoutThePressureLoss) {
  LoadSample("GAS");
  console.Press({keys::kPgDn, 'n'});
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_EQ(console.questions.size(), 1u);
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_EQ(program.menuSelection, 0);
  EXPECT_EQ(record().pressureLoss, 0);
  EXPECT_GT(record().fullScaleFlow, 0) << "the results of the last pass stay";
}

TEST_F(MainCalculationScreen, MinimumBoreQuestionNamesTheLengthUnit) {
  LoadSample("OIL");  // lengths in mm
  CaseRecord& r = program.caseRecord;
  r.pipeDiameter20 = r.pipeDiameter = 0.05f;
  r.workingBeta = 0.23f;  // bore 11.5 mm, under the plate's 12.5 mm
  console.Press({keys::kEsc, 'Y'});
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_EQ(console.questions, std::vector<std::string>{"Minimum bore =  12.5 mm"});
}

TEST_F(MainCalculationScreen, ValueTypedAndLeftWithEscIsComputedBeforeLeaving) {
  LoadSample("WATER");
  Enter("40000", keys::kEsc);
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_FLOAT_EQ(record().fullScaleDiffPressure, 40000);
  EXPECT_NEAR(record().calcDiffPressure, 20000, 0.01);
  EXPECT_NEAR(record().fullScaleFlow * record().calcFlowRatio, record().calcFlow, 1e-4);
}

TEST_F(MainCalculationScreen, WithoutFluidPipeOrDeviceItReturnsWithAMessage) {
  struct Case {
    void (*strip)(CaseRecord&);
    const char* message;
  };
  const Case cases[] = {
      {[](CaseRecord& r) { r.fluidType = FluidKind::kNone; }, "Enter the fluid before Compute"},
      {[](CaseRecord& r) { r.pipeDiameter = 0; }, "Enter the pipe before Compute"},
      {[](CaseRecord& r) { r.deviceType = DeviceKind::kNone; }, "Enter the device before Compute"},
  };
  for (const Case& c : cases) {
    LoadSample("WATER");
    c.strip(program.caseRecord);
    console.messages.clear();
    ASSERT_TRUE(Run([&] { MainCalculation(program); })) << c.message;
    EXPECT_EQ(console.messages, std::vector<std::string>{c.message});
    EXPECT_EQ(program.lastKey, keys::kEsc);
    EXPECT_EQ(program.caseRecord.fullScaleFlow, 0);
  }
  program.ResetState();
  ASSERT_TRUE(Run([&] { MainCalculation(program); })) << "an empty case";
}

}  // namespace
}  // namespace ventaro
