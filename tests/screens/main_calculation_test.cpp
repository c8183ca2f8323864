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
  // Each sample here starts as in a run of its own, computing the flow (the
  // mode chosen last would otherwise stay over the load).
  void LoadSample(const std::string& name) {
    ScreenFixture::LoadSample(name);
    program.calculationMode = CalcMode::kComputeFlow;
  }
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

// A typed ratio outside its range is brought into it and said so; the other
// ratio follows by the square law.
TEST_F(MainCalculationScreen, RatioClampsSayItAndKeepTheSquareLaw) {
  struct Case {
    std::vector<KeyCode> to;  // from line 5
    const char* typed;
    const char* flowRatio;
    const char* dpRatio;
    const char* message;  // empty: none
  } cases[] = {
      {{keys::kUp, keys::kUp}, "150", " 100", " 100", "Calc flow % of FS flow corrected"},
      {{keys::kUp, keys::kUp}, "20", " 30", " 9", "Calc flow % of FS flow corrected"},
      {{keys::kUp}, "5", " 30", " 9", "Calc dP % of FS dP corrected"},
      {{keys::kUp}, "101", " 100", " 100", "Calc dP % of FS dP corrected"},
      {{keys::kUp}, "25", " 50", " 25", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    LoadSample("WATER");
    console.messages.clear();
    for (KeyCode k : c.to) console.Press(k);
    Enter(c.typed);
    RunScreen();
    EXPECT_EQ(FieldText(2), c.flowRatio);
    EXPECT_EQ(FieldText(3), c.dpRatio);
    EXPECT_EQ(console.messages, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    // The calculation point follows: that share of the unchanged full-scale flow.
    EXPECT_NEAR(FieldValue(9), FieldValue(2) / 100 * FieldValue(4), 1e-5 * FieldValue(4));
  }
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

namespace ventaro {
namespace {

TEST_F(MainCalculationScreen, KeyHelpSaysWhatF2F3AndF4Compute) {
  LoadSample("WATER");
  console.Press(keys::kF1);
  RunScreen();
  // The keys close up below the help of the line (the cursor's, 5).
  EXPECT_EQ(At(14, 16, 33), "<F2>: compute the full scale flow");
  EXPECT_EQ(At(15, 16, 40), "<F3>: compute the full scale diff.press.");
  EXPECT_EQ(At(16, 16, 32), "<F4>: compute beta and the bores");
}

// The mode chosen stays over leaving the screen, a visit elsewhere and a
// reload (a case file does not hold it). Opened again, the first pass
// computes the mode's quantity from the two it keeps, which therefore stay
// as they were; right after a load the case is first computed as its file
// implies (the flow from dp and beta, as printed from the file).
TEST_F(MainCalculationScreen, TheChosenModeStaysOverLeavingAndReloading) {
  struct Case {
    KeyCode modeKey;
    int markerRow;
    int cursorLine;
  } cases[] = {{keys::kF3, 9, 4}, {keys::kF4, 10, 5}, {keys::kF2, 8, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markerRow);
    LoadSample("WATER");
    program.menuSelection = 7;  // Compute chosen in the menu
    console.Press({c.modeKey, keys::kEsc});
    ASSERT_TRUE(Run([&] { MainCalculation(program); }));
    const CaseRecord kept = program.caseRecord;

    console.messages.clear();
    RunScreen();
    EXPECT_EQ(At(c.markerRow, 7, 1), "\x1A");
    EXPECT_EQ(CursorLine(), c.cursorLine);
    EXPECT_TRUE(console.messages.empty());
    const CaseRecord& r = program.caseRecord;
    if (c.modeKey != keys::kF2) { EXPECT_EQ(r.fullScaleFlow, kept.fullScaleFlow); }
    if (c.modeKey != keys::kF3) { EXPECT_EQ(r.fullScaleDiffPressure, kept.fullScaleDiffPressure); }
    if (c.modeKey != keys::kF4) { EXPECT_EQ(r.workingBeta, kept.workingBeta); }
    EXPECT_NEAR(r.fullScaleFlow, kept.fullScaleFlow, 1e-5 * kept.fullScaleFlow);
    EXPECT_NEAR(r.workingBeta, kept.workingBeta, 1e-5);

    // Saved and loaded again: the load computes the flow from the file's dp
    // and beta, and the mode is still the one chosen.
    CaseFileRead read = ReadCaseFile(WriteCaseFile(program.units, program.caseRecord));
    ASSERT_TRUE(read.ok);
    program.ResetState();
    program.caseRecord = read.record;
    program.units = read.units;
    program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType);
    console.messages.clear();
    RunScreen();
    EXPECT_EQ(At(c.markerRow, 7, 1), "\x1A");
    EXPECT_EQ(CursorLine(), c.cursorLine);
    EXPECT_EQ(program.calculationMode, c.modeKey == keys::kF2   ? CalcMode::kComputeFlow
                                       : c.modeKey == keys::kF3 ? CalcMode::kComputeDiffPressure
                                                                : CalcMode::kComputeBore);
    EXPECT_EQ(r.fullScaleDiffPressure, read.record.fullScaleDiffPressure);
    EXPECT_EQ(r.workingBeta, read.record.workingBeta);
    EXPECT_NEAR(r.fullScaleFlow, kept.fullScaleFlow, 1e-5 * kept.fullScaleFlow);
    EXPECT_TRUE(console.messages.empty());
  }
  // A case without a full-scale flow has its flow computed first.
  LoadSample("WATER");
  console.Press({keys::kF4, keys::kEsc});
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  ScreenFixture::LoadSample("WATER");
  ASSERT_EQ(program.caseRecord.fullScaleFlow, 0);
  program.menuSelection = 7;
  console.messages.clear();
  RunScreen();
  EXPECT_EQ(At(8, 7, 1), "\x1A");
  EXPECT_EQ(program.calculationMode, CalcMode::kComputeFlow);
  EXPECT_GT(program.caseRecord.fullScaleFlow, 0);
  EXPECT_TRUE(console.messages.empty());
}

// With the dp computed (F3) the full-scale flow is an input on line 4. As
// the cursor passes the other lines, the flow keeps its stored value exactly
// (its unrounded display value in kg/h is the one shown, not a typed one);
// the dp solved from it moves no more than the solver's own last bits.
TEST_F(MainCalculationScreen, AnInputLineNotVisitedKeepsItsStoredValue) {
  LoadSample("WATER");
  program.units.flowUnit = "kg/h";
  program.units.flowFactor = 2.77778E-4f;
  console.Press({keys::kF3, keys::kEsc});
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  // A flow that converted there and back is not itself: the fault would show.
  const float flow = program.caseRecord.fullScaleFlow = 13.0406017f;
  ASSERT_NE(ToInternal(program.units, QuantityKind::kFlow, ToDisplay(program.units, QuantityKind::kFlow, flow)), flow);
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));  // the dp of that flow
  ASSERT_EQ(record().fullScaleFlow, flow);
  const float dp = record().fullScaleDiffPressure;
  console.Press({keys::kDown, keys::kDown, keys::kEnter, keys::kDown, keys::kDown, keys::kDown, keys::kEnter,
                 keys::kUp, keys::kEsc});
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_EQ(record().fullScaleFlow, flow);
  EXPECT_NEAR(record().fullScaleDiffPressure, dp, 2e-7 * dp);
}

// A value typed and ended with the mode key that makes its line a computed
// one is taken, in the mode it was typed in, exactly as with Enter first.
TEST_F(MainCalculationScreen, AValueEndedWithAModeKeyIsTakenFirst) {
  LoadSample("WATER");
  console.Press(keys::kF4);
  RunScreen();
  const std::string typed = NumberText(RoundSignificant(static_cast<float>(FieldValue(4) * 1.1), 6));
  struct Case {
    KeyCode typedLineKey;  // to the line from 5 in ComputeBore
    KeyCode modeKey;
  } cases[] = {{keys::kUp, keys::kF2}, {keys::kEnter, keys::kF3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modeKey);
    CaseRecord results[2];
    for (int withEnter = 0; withEnter < 2; ++withEnter) {
      LoadSample("WATER");
      console.messages.clear();
      console.Press(keys::kF4);
      if (c.typedLineKey == keys::kUp) {
        console.Press(keys::kUp);  // line 4, the flow
        Enter(typed, withEnter ? keys::kEnter : c.modeKey);
      } else {
        Enter("30000", withEnter ? keys::kEnter : c.modeKey);  // line 5, the dp
      }
      if (withEnter) console.Press(c.modeKey);
      RunScreen();
      results[withEnter] = program.caseRecord;
    }
    EXPECT_EQ(results[0].fullScaleFlow, results[1].fullScaleFlow);
    EXPECT_EQ(results[0].fullScaleDiffPressure, results[1].fullScaleDiffPressure);
    EXPECT_EQ(results[0].workingBeta, results[1].workingBeta);
  }
  EXPECT_EQ(FieldText(5), " 30000");
}

}  // namespace
}  // namespace ventaro
