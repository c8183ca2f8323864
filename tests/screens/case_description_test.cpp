#include <gtest/gtest.h>

#include <string>

#include "fixtures/app_fixture.h"
#include "screens/actions.h"

namespace ventaro {
namespace {

class CaseDescriptionTest : public AppFixture {
 protected:
  // The text of description line n (row n + 6, column 45), fill cells and blanks trimmed.
  std::string Line(int n, int width) const {
    std::string s = At(n + 6, 45, width);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\xB0')) s.pop_back();
    return s;
  }
  bool Edit() {
    return Run([&] { EditCaseDescription(program); });
  }
};

TEST_F(CaseDescriptionTest, LayoutAndEmptyDateStartsAsToday) {
  console.SetToday({2024, 3, 7});
  program.caseRecord.caseTag = "FT-101";
  EXPECT_FALSE(Edit());
  EXPECT_EQ(At(3, 10, 52), "Program VENTARO: Case description.   Case file: none");
  EXPECT_EQ(At(5, 10, 40), "To set the date of today, press   < F6 >");
  const char* labels[] = {"Calculation date",
                          "Operator identification",
                          "Case header (client, project etc)",
                          "Case code or instrument tag",
                          "Revision code",
                          "Fluid name and description"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(7 + i, 10, static_cast<int>(std::string(labels[i]).size())), labels[i]);
  EXPECT_EQ(Line(1, 10), "03-07-2024");
  EXPECT_EQ(Line(4, 12), "FT-101");
  EXPECT_EQ(console.frameCursor().row, 7);  // editing starts on the date
  // Big title below the fields.
  std::string big;
  for (int r = 18; r <= 22; ++r) big += At(r, 20, 50);
  EXPECT_NE(big.find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(At(17, 20, 50), std::string(50, ' '));

  // Leaving at once stores today's date.
  console.Press(keys::kEsc);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(program.caseRecord.calculationDate, "03-07-2024");
  EXPECT_EQ(program.lastKey, keys::kEsc);
}

TEST_F(CaseDescriptionTest, F6OnRevisionSetsDateAndKeepsRevision) {
  program.caseRecord.calculationDate = "01-01-1980";
  auto script = [&] {
    for (int i = 0; i < 4; ++i) console.Press(keys::kDown);
    console.Type("B2");
    console.Press(keys::kF6);
  };
  script();
  EXPECT_FALSE(Edit());
  EXPECT_EQ(Line(1, 10), "09-25-1990");
  EXPECT_EQ(Line(5, 15), "B2");
  EXPECT_EQ(console.frameCursor().row, 11);  // still on the revision
  EXPECT_EQ(program.caseRecord.calculationDate, "01-01-1980");

  script();
  console.Press(keys::kPgDn);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(program.caseRecord.calculationDate, "09-25-1990");
  EXPECT_EQ(program.caseRecord.revisionCode, "B2");
  EXPECT_EQ(program.lastKey, keys::kPgDn);
}

TEST_F(CaseDescriptionTest, EscKeepsEditsOfEveryLine) {
  // Up from the date wraps to the fluid name; Down from there wraps to the date.
  console.Press(keys::kUp);
  console.Type("Cooling water");
  console.Press(keys::kDown);
  console.Press(keys::kDown);
  console.Type("JS");
  console.Press(keys::kEnter);  // Enter stays on the line, the text marked again
  console.Press(keys::kEnd);
  console.Type("X");
  console.Press(keys::kDown);
  console.Type("Plant 4, unit 2");
  console.Press(keys::kEsc);
  ASSERT_TRUE(Edit());
  const CaseRecord& r = program.caseRecord;
  EXPECT_EQ(r.fluidDescription, "Cooling water");
  EXPECT_EQ(r.calculationDate, "09-25-1990");
  EXPECT_EQ(r.operatorId, "JSX");
  EXPECT_EQ(r.caseHeader, "Plant 4, unit 2");
  EXPECT_EQ(r.caseTag, "");
  EXPECT_EQ(program.lastKey, keys::kEsc);
}

TEST_F(CaseDescriptionTest, RecordUnchangedUntilTheScreenIsLeft) {
  program.caseRecord.caseHeader = "Old";
  console.Press({keys::kDown, keys::kDown, keys::kEnd});
  console.Type("er");
  console.Press(keys::kDown);
  EXPECT_FALSE(Edit());
  EXPECT_EQ(program.caseRecord.caseHeader, "Old");
  EXPECT_EQ(program.caseRecord.calculationDate, "");
  EXPECT_EQ(Line(3, 30), "Older");
}

TEST_F(CaseDescriptionTest, F1ShowsInputKeyHelpAndStaysOnTheLine) {
  console.Press(keys::kDown);
  console.Press(keys::kF1);
  EXPECT_FALSE(Edit());
  EXPECT_EQ(At(12, 16, 21), "Keys for input steps:");
  console.Press(keys::kDown);
  console.Press(keys::kF1);
  console.Press('k');  // closes the help
  EXPECT_FALSE(Edit());
  EXPECT_NE(At(12, 16, 21), "Keys for input steps:");
  EXPECT_EQ(console.frameCursor().row, 8);
}

TEST_F(CaseDescriptionTest, OverlongTextFromAFileStaysInsideItsField) {
  program.caseRecord.operatorId = "ABCDEFGH";
  program.caseRecord.calculationDate = "12-31-1999";
  EXPECT_FALSE(Edit());
  EXPECT_EQ(At(8, 45, 5), "ABCD ");
  EXPECT_EQ(At(8, 80, 1), "\xBA");
  // Passed through, it is kept whole, not cut to what the field shows.
  console.Press({keys::kDown, keys::kDown, keys::kEsc});
  ASSERT_TRUE(Edit());
  EXPECT_EQ(program.caseRecord.operatorId, "ABCDEFGH");
}

// A letter beyond the field beeps and is not taken: the last one typed
// replaced the one before it ("JSXYZ" in four cells gave "JSXZ").
TEST_F(CaseDescriptionTest, ALetterBeyondTheFieldBeeps) {
  console.Press(keys::kDown);
  console.Type("JSXYZ");
  console.Press({keys::kIns, keys::kHome, 'A', keys::kEsc});
  ASSERT_TRUE(Edit());
  EXPECT_EQ(program.caseRecord.operatorId, "JSXY");
  EXPECT_EQ(console.tones().size(), 4u);
}

}  // namespace
}  // namespace ventaro
