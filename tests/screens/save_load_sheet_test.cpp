// A case prints the same data sheet however it got there: computed on the
// main calculation screen, saved and loaded again, or printed with --print
// from its file.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"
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

}  // namespace
}  // namespace ventaro
