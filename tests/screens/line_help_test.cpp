// F1 on an input screen explains the current line above the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/input_screen_fixture.h"
#include "screens/actions.h"
#include "screens/fluid_line_help.h"
#include "screens/fluid_screens.h"
#include "screens/gas_composition.h"
#include "sizing/calculation.h"
#include "sizing/fluid_kinds.h"

namespace ventaro {
namespace {

class LineHelpTest : public InputScreenTest {
 protected:
  // F1 and Down on each of count lines in turn, then Esc.
  void HelpOnEachLine(int count) {
    for (int i = 0; i < count; ++i) console.Press({keys::kF1, 'x', keys::kDown});
    console.Press(keys::kEsc);
  }
  // Every help was shown whole: it starts with its line's label and ends a
  // sentence, in at most the rows the box has for it.
  void ExpectWholeHelps(const std::vector<std::string>& labels) {
    ASSERT_EQ(console.keyHelps.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::string& help = console.keyHelps[i];
      SCOPED_TRACE(help);
      EXPECT_EQ(help.rfind(labels[i] + ": ", 0), 0u);
      EXPECT_EQ(help.back(), '.');
      EXPECT_LE(WrapHelpText(help).size(), static_cast<std::size_t>(kLineHelpRows));
    }
  }
};

struct FluidScreenCase {
  FluidKind kind;
  void (*run)(Program&);
  int firstLine;
};

// Every line the cursor can stand on has its text, and it fits the box.
TEST(FluidLineHelpTable, EveryTypedLineOfEveryKindHasAHelpThatFits) {
  std::vector<std::pair<FluidKind, std::span<const FluidLine>>> screens;
  for (FluidKind kind : {FluidKind::kWater, FluidKind::kLiquid, FluidKind::kSteam, FluidKind::kAir, FluidKind::kGas}) {
    screens.emplace_back(kind, FindFluidRow(kind)->lines);
    screens.emplace_back(kind, FluidUncertaintyLines());
  }
  screens.emplace_back(FluidKind::kGas, FindFluidRow(FluidKind::kGas, true)->lines);
  for (const auto& [kind, lines] : screens)
    for (const FluidLine& line : lines) {
      if (line.use != FluidLineUse::kTyped) continue;
      SCOPED_TRACE(std::string(FluidName(kind)) + ": " + line.label);
      const char* text = FluidLineHelp(kind, line.member);
      ASSERT_NE(text, nullptr);
      EXPECT_LE(WrapHelpText(LineHelp(line.label, text)).size(), static_cast<std::size_t>(kLineHelpRows));
      if (line.unit == FluidUnit::kPressure) {
        EXPECT_NE(std::string(text).find("absolute"), std::string::npos);
      }
    }
}

// Each fluid screen shows, line after line, the help of its kind's line.
TEST_F(LineHelpTest, FluidScreensExplainEachTypedLine) {
  const FluidScreenCase cases[] = {{FluidKind::kWater, WaterInput, 1},
                                   {FluidKind::kLiquid, LiquidInput, 1},
                                   {FluidKind::kSteam, SteamInput, 1},
                                   {FluidKind::kAir, AirInput, 1},
                                   {FluidKind::kGas, GasInput, 5}};
  for (const FluidScreenCase& k : cases) {
    SCOPED_TRACE(FluidName(k.kind));
    program.ResetState();
    console.keyHelps.clear();
    c.fluidType = k.kind;
    std::vector<const FluidLine*> typed;
    const auto lines = FindFluidRow(k.kind)->lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const FluidLine& line = lines[(i + static_cast<std::size_t>(k.firstLine) - 1) % lines.size()];
      if (line.use == FluidLineUse::kTyped) typed.push_back(&line);
    }
    HelpOnEachLine(static_cast<int>(typed.size()));
    ASSERT_TRUE(Run([&] { k.run(program); }));
    std::vector<std::string> expected;
    for (const FluidLine* line : typed) {
      // As the box shows it: in rows, a run of blanks ("Air humidity  kg/kg") as one.
      std::string shown;
      for (const std::string& row : WrapHelpText(LineHelp(line->label, FluidLineHelp(k.kind, line->member))))
        shown += (shown.empty() ? "" : " ") + row;
      expected.push_back(shown);
    }
    EXPECT_EQ(console.keyHelps, expected);
  }
  // The gas screen opens on its inlet pressure.
  EXPECT_EQ(console.keyHelps.front().rfind("Inlet pressure: the absolute pressure", 0), 0u);
}

TEST_F(LineHelpTest, FluidUncertaintiesExplainBothLines) {
  c.fluidType = FluidKind::kSteam;
  HelpOnEachLine(2);
  ASSERT_TRUE(Run([&] { FluidUncertaintyInput(program); }));
  ExpectWholeHelps({"Temperature standard dev.", "Abs. press. standard dev."});
}

TEST_F(LineHelpTest, DescriptionExplainsEachLine) {
  HelpOnEachLine(6);
  ASSERT_TRUE(Run([&] { EditCaseDescription(program); }));
  ExpectWholeHelps({"Calculation date", "Operator identification", "Case header (client, project etc)",
                    "Case code or instrument tag", "Revision code", "Fluid name and description"});
  EXPECT_NE(console.keyHelps[0].find("F6"), std::string::npos);
}

TEST_F(LineHelpTest, PipeDataExplainEachEditedLine) {
  c.inletTemperature = 20;
  console.Press({keys::kEnter, keys::kEnter, keys::kEnter});  // carbon steel, general pipe, its name
  HelpOnEachLine(4);
  ASSERT_TRUE(Run([&] { PipeInput(program); }));
  ExpectWholeHelps({"Diam (20 deg C)", "Diam (working)", "Roughness", "Diam standard dev"});
  EXPECT_EQ(At(5, 10, 17), "Inlet temperature");  // the labels stay where they were
  EXPECT_EQ(At(10, 10, 14), "Diam/Roughness");
}

TEST_F(LineHelpTest, DeviceStandardDeviationsExplainBothLines) {
  c.inletTemperature = 20;
  c.pipeDiameter = 0.1f;
  console.Press({keys::kEnter, keys::kEnter});  // the highlighted material and device
  HelpOnEachLine(2);
  ASSERT_TRUE(Run([&] { DeviceInput(program); }));
  ExpectWholeHelps({"Sdev of device bore", "Sdev of F.S. diff. pres."});
}

class MainCalculationHelp : public LineHelpTest {
 protected:
  MainCalculationHelp() {
    LoadSample("WATER");
    program.calculationMode = CalcMode::kComputeFlow;  // the cursor opens on line 5; line 4 is computed
  }
};

TEST_F(MainCalculationHelp, ExplainsEachEditedLineAboveTheKeys) {
  for (int i = 0; i < 6; ++i) console.Press({keys::kF1, 'x', keys::kUp});
  console.Press(keys::kF1);
  EXPECT_FALSE(Run([&] { MainCalculation(program); }));
  ExpectWholeHelps({"Full scale diff.press.", "Calc dP % of FS dP", "Calc flow % of FS flow", "Normal bore diameter",
                    "Working bore diameter", "Working beta (d/D)", "Full scale diff.press."});
  EXPECT_EQ(
      console.keyHelps[2].rfind("Calc flow % of FS flow: the flow of the calculation point, in % of full scale", 0),
      0u);
  // The box open at the end: the line's help from row 3, the keys below it.
  EXPECT_EQ(At(3, 13, 24), "Full scale diff.press.: ");
  EXPECT_EQ(At(7, 16, 30), "Keys for the main calculation:");
  EXPECT_EQ(At(14, 16, 33), "<F2>: compute the full scale flow");
  EXPECT_EQ(At(21, 16, 39), "Return to Main menu (or end) with <Esc>");
  EXPECT_EQ(At(22, 31, 17), "[ Press any key ]");
}

TEST_F(MainCalculationHelp, CalculatorExplainsEachEditedLine) {
  CollectingSink sink;
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  ASSERT_TRUE(ComputeLoadedCase(program.caseRecord, program.units, program.solver, sink, yes).ok());
  HelpOnEachLine(5);  // from line 4 on, wrapping after line 6
  EXPECT_TRUE(Run([&] { FlowDpCalculator(program); }));
  ExpectWholeHelps({"% of flow", "% of dp", "Diff. press.", "Real flow", "Indicated flow"});
}

TEST_F(LineHelpTest, GasCompositionNamesTheComponentOfTheLine) {
  c.fluidType = FluidKind::kGas;
  console.Press({keys::kDown, keys::kDown, keys::kF1});
  EXPECT_FALSE(Run([&] { GasCompositionInput(program); }));
  std::string help = RecordingConsole::Trim(At(20, 13, 55)) + " " + RecordingConsole::Trim(At(21, 13, 55));
  EXPECT_EQ(help,
            "Carbon dioxide (CO2): its amount in mol % of the gas, not negative; PgDn normalises the sum to 100 %.");
  EXPECT_EQ(At(12, 16, 29), "Keys for the gas composition:");
}

}  // namespace
}  // namespace ventaro
