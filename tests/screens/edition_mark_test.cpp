// The edition on the main calculation and calculator screens, and the limits
// the screens hold a case to.
#include <gtest/gtest.h>

#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"
#include "screens/actions.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

constexpr const char* kMark = "[ ISO 5167:2003 ]";

class EditionScreens : public ScreenFixture {
 protected:
  // The screen's last frame for the WATER sample (flange taps) under the edition.
  std::vector<std::string> Frame(Edition edition, void (*screen)(Program&), const std::vector<KeyCode>& keys = {}) {
    program.context.edition = edition;
    LoadSample("WATER");
    if (screen == FlowDpCalculator) {
      CollectingSink sink;
      struct Yes : Questions {
        bool AskContinue(std::string_view) override { return true; }
      } yes;
      EXPECT_TRUE(ComputeLoadedCase(program.caseRecord, program.units, program.solver, sink, yes).ok());
    }
    for (KeyCode k : keys) console.Press(k);
    console.messages.clear();
    EXPECT_FALSE(Run([&] { screen(program); })) << "the screen ended early";
    std::vector<std::string> rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(Row(row));
    return rows;
  }
};

// Under 2003 the bottom frame line carries the mark right of the help key;
// every label, unit and field stands where it stands under 1980, and the
// 1980 frame has no mark.
TEST_F(EditionScreens, MarkInTheFrameMovesNoField) {
  for (void (*screen)(Program&) : {MainCalculation, FlowDpCalculator}) {
    const std::vector<std::string> old = Frame(Edition::k1980, screen);
    const std::vector<std::string> now = Frame(Edition::k2003, screen);
    EXPECT_EQ(now[24].substr(61, 17), kMark);
    EXPECT_EQ(now[24].substr(0, 61), old[24].substr(0, 61));
    EXPECT_EQ(now[24].substr(78), old[24].substr(78));
    EXPECT_EQ(old[24].find("ISO"), std::string::npos);
    for (int row = 0; row < 24; ++row) {
      // Labels and unit texts (columns 1..44) are the same; the values in the
      // value column are those of the other equations.
      EXPECT_EQ(now[row].substr(0, 44), old[row].substr(0, 44)) << "row " << row + 1;
      EXPECT_EQ(now[row].find("ISO"), std::string::npos) << "row " << row + 1;
    }
  }
}

// A beta of 0.15 with flange taps is below the 1980 limit (0.2) but within
// the 2003 one (0.1).
TEST_F(EditionScreens, BetaLimitsAreThoseOfTheEdition) {
  const std::vector<KeyCode> toBeta = {keys::kDown};  // line 5 -> 6
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    program.context.edition = edition;
    LoadSample("WATER");
    console.Press(toBeta.front());
    Enter(".15");
    console.messages.clear();
    EXPECT_FALSE(Run([&] { MainCalculation(program); }));
    if (edition == Edition::k1980) {
      EXPECT_EQ(FieldText(6), " .2");
      ASSERT_FALSE(console.messages.empty());
      EXPECT_EQ(console.messages.front(), "Too low Beta corrected");
    } else {
      EXPECT_EQ(FieldText(6), " .15");
      EXPECT_TRUE(console.messages.empty()) << console.messages.front();
      EXPECT_EQ(program.caseRecord.limits.minBeta, .1f);
    }
  }
}

// The flow table of the calculator names the 2003 equations under its
// header; under 1980 the heading stays as it was.
TEST_F(EditionScreens, FlowTableHeadingNamesTheEquationsOfEitherEdition) {
  // A flow table read away from the screen says which equations gave it, 1980 too.
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    TempDir dir;
    program.printerDestination = PrinterTarget::Parse(dir.File("table.prn"));
    Frame(edition, FlowDpCalculator, {keys::kF8});
    const std::vector<std::string> rows = PrintedLines(ReadWholeFile(dir.File("table.prn")));
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(rows[13], std::string("         Equations: ") + EditionName(edition));
    EXPECT_EQ(rows[16], "         Real flow   Ind. flow   Ind. flow   Tolerance   Diff. pr.");
  }
}

}  // namespace
}  // namespace ventaro
