// A case prints the same data sheet however it got there: computed on the
// main calculation screen, saved and loaded again, or printed with --print
// from its file.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"
#include "fixtures/temp_dir.h"
#include "formats/case_file.h"
#include "screens/actions.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct Yes : Questions {
  bool AskContinue(std::string_view) override { return true; }
};

class SaveLoadSheet : public ScreenFixture {
 protected:
  std::string Sheet(const CaseRecord& record, const UnitSet& units, FlowSolver& solver) {
    std::string bytes;
    Printer printer(std::make_unique<CapturedPrint>(bytes));
    CollectingSink sink;
    PrintDataSheetPages(printer, units, record, solver, sink, CalendarDate{1990, 9, 25}, program.context);
    return bytes;
  }

  // Runs the main calculation screen with keys, answering its questions yes;
  // false when it did not come back.
  bool RunScreen() {
    for (int i = 0; i < 4; ++i) console.Press('Y');
    const bool back = Run([&] { MainCalculation(program); });
    while (console.KeyWaiting()) console.ReadKey();
    return back && CaseCalculated(program.caseRecord);
  }

};

TEST_F(SaveLoadSheet, SessionLoadCaseAndPrintGiveTheSameSheet) {
  // Lines reached: F2 leaves the cursor on 5 (full-scale dp), F3 on 6 (beta),
  // F4 on 2 (flow ratio); Down moves on, skipping the computed line.
  struct Typed {
    KeyCode mode;
    int downs;
    const char* (*value)(int k, char* buffer);
  };
  const Typed typed[] = {
      // compute flow: beta typed
      {keys::kF2, 1, [](int k, char* b) { std::snprintf(b, 32, "%.4g", 0.42 + 0.0123 * k); return (const char*)b; }},
      // compute dp: beta typed
      {keys::kF3, 0, [](int k, char* b) { std::snprintf(b, 32, "%.4g", 0.41 + 0.0117 * k); return (const char*)b; }},
      // compute bore: flow ratio in % typed (the dp is solved from the flow)
      {keys::kF4, 0, [](int k, char* b) { std::snprintf(b, 32, "%.4g", 40 + 2.31 * k); return (const char*)b; }},
      // compute flow: dp ratio in % typed
      {keys::kF2, 2, [](int k, char* b) { std::snprintf(b, 32, "%.4g", 20 + 2.73 * k); return (const char*)b; }},
  };
  int compared = 0;
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    program.context.edition = edition;
    for (const char* name : {"WATER", "OIL", "STEAM", "AIR", "GAS"}) {
      for (const Typed& t : typed) {
        for (int k = 0; k < 25; ++k) {
          char buffer[32];
          const std::string value = t.value(k, buffer);
          SCOPED_TRACE(testing::Message() << name << " " << EditionName(edition) << " mode key " << t.mode
                                          << " downs " << t.downs << " typed " << value);
          LoadSample(name);
          console.Press(t.mode);
          for (int i = 0; i < t.downs; ++i) console.Press(keys::kDown);
          Enter(value, keys::kPgDn);
          if (!RunScreen()) continue;
          const std::string session = Sheet(program.caseRecord, program.units, program.solver);
          const std::string file = WriteCaseFile(program.units, program.caseRecord);

          // Load case: the program reset, the file read, the screen left at once.
          CaseFileRead read = ReadCaseFile(file);
          ASSERT_TRUE(read.ok) << read.error;
          program.ResetState();
          program.caseRecord = read.record;
          program.units = read.units;
          program.caseRecord.caseFileName = name;
          program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType, program.context);
          console.Press(keys::kPgDn);
          ASSERT_TRUE(RunScreen());
          EXPECT_EQ(Sheet(program.caseRecord, program.units, program.solver), session);
          // Saved again, the file is the same.
          EXPECT_EQ(WriteCaseFile(program.units, program.caseRecord), file);

          // --print of the saved file.
          CaseFileRead batch = ReadCaseFile(file);
          batch.record.caseFileName = name;
          batch.record.limits = LoadDeviceLimits(batch.record.deviceType, program.context);
          FlowSolver solver;
          CollectingSink sink;
          Yes yes;
          ASSERT_TRUE(ComputeLoadedCase(batch.record, batch.units, solver, sink, yes, program.context).ok());
          EXPECT_EQ(Sheet(batch.record, batch.units, solver), session);
          ++compared;
        }
      }
    }
  }
  EXPECT_GT(compared, 500);
}

// The 6 IN Sch 40 pipe of the table is 0.15405 m; a case saved with the
// table's earlier 0.1544 m keeps the diameter its file holds.
TEST_F(SaveLoadSheet, ALoadedStandardPipeKeepsTheDiameterOfItsFile) {
  std::string text = ReadWholeFile(TestDataDir() / "WATER.CAS");
  using Edit = std::pair<std::string, std::string>;
  for (const auto& [from, to] : {Edit{"\"General pipe\",\"\",\"\"", "\"ASA standard\",\"Sch 40\",\" 6 IN\""},
                                 Edit{"1,1,0,0,1,500", "1,2,4,1,1,500"},
                                 Edit{".1,.1,.00005,.2", ".1544,.1544,.00005,.5"}}) {
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
  }
  CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  program.caseRecord = read.record;
  program.units = read.units;
  program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType, program.context);
  console.Press(keys::kPgDn);
  ASSERT_TRUE(RunScreen());
  EXPECT_EQ(program.caseRecord.pipeDiameter20, 0.1544f);
  EXPECT_EQ(program.caseRecord.pipeDiameter, 0.1544f);
  EXPECT_EQ(WriteCaseFile(program.units, program.caseRecord).find(".15405"), std::string::npos);
  EXPECT_NE(WriteCaseFile(program.units, program.caseRecord).find(".1544,.1544,"), std::string::npos);
}

// A leaving question answered N keeps what the last completed leaving
// computed: the roughness limit, the pressure loss and its coefficient (the
// settling of the results must not clear them). Steam through the ISA nozzle:
// left once with nothing to ask, entered again with a flow above ReD 1e7 in
// compute-dp mode, left with PgDn answering N, printed.
TEST_F(SaveLoadSheet, AnswerNoKeepsThePressureLossOfTheLastLeaving) {
  TempDir dir;
  const std::string printed = dir.File("sheet.prn");
  auto print = [&] {
    std::filesystem::remove(printed);
    program.printerDestination = PrinterTarget::Parse(printed);
    console.Press({'P', keys::kEsc});
    EXPECT_TRUE(Run([&] { PrintDataSheet(program); }));
    return PrintedLines(ReadWholeFile(printed));
  };
  auto line = [](const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines)
      if (l.find(label) != std::string::npos) return l;
    return std::string("(no line " + label + ")");
  };
  console.SetToday({1990, 9, 25});
  LoadSample("STEAM");
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  ASSERT_TRUE(console.questions.empty());
  const CaseRecord first = program.caseRecord;
  ASSERT_GT(first.pressureLoss, 0);
  ASSERT_GT(first.lossCoefficient, 0);
  ASSERT_GT(first.maxRelativeRoughness, first.relativeRoughness);
  const std::vector<std::string> before = print();

  // F3 leaves the cursor on beta; Up skips the computed dp to the full-scale flow.
  console.Press({keys::kF3, keys::kUp});
  Enter("110000", keys::kPgDn);  // kg/h: ReD about 1.1e7
  console.Press('N');
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  ASSERT_EQ(console.questions, std::vector<std::string>{"Max Reynolds' number =  1E+07"});
  const CaseRecord& r = program.caseRecord;
  EXPECT_NEAR(r.fullScaleFlow, 110000 * 2.77778E-4f, 1E-3f) << "the results of the last pass stay";
  EXPECT_EQ(r.pressureLoss, first.pressureLoss);
  EXPECT_EQ(r.lossCoefficient, first.lossCoefficient);
  EXPECT_EQ(r.maxRelativeRoughness, first.maxRelativeRoughness);

  const std::vector<std::string> after = print();
  for (const char* label : {"Full sc. pressure loss", "Loss coefficient K"}) {
    EXPECT_EQ(line(after, label), line(before, label));
    EXPECT_EQ(line(after, label).find(" 0 "), std::string::npos) << line(after, label);
  }
  EXPECT_EQ(line(after, "Maximum relative roughness"), "(no line Maximum relative roughness)");
  EXPECT_NE(line(after, "Maximum Reynolds' number"), "(no line Maximum Reynolds' number)") << "the flow is the new one";
}

}  // namespace
}  // namespace ventaro
