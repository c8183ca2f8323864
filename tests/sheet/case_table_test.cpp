// The summary table's rows against the data sheets derived for the sample
// cases: every number is the text the sheet prints.
#include "sheet/case_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct Yes : Questions {
  bool AskContinue(std::string_view) override { return true; }
};

CaseTableEntry ComputedEntry(const std::string& caseText, const std::string& file) {
  CaseFileRead read = ReadCaseFile(caseText);
  EXPECT_TRUE(read.ok) << read.error;
  CaseTableEntry e;
  e.file = file;
  e.read = true;
  e.record = read.record;
  e.units = read.units;
  e.record.limits = LoadDeviceLimits(e.record.deviceType);
  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  e.computed = ComputeLoadedCase(e.record, e.units, solver, sink, yes).ok();
  e.messages = sink.messages;
  if (e.computed) ComputeTablePoints(e, solver);
  return e;
}

std::map<std::string, std::string> Cells(const CaseTableEntry& e) {
  const std::vector<std::string> headings = CaseTableHeadings();
  const std::vector<std::string> row = CaseTableRow(e);
  EXPECT_EQ(row.size(), headings.size());
  std::map<std::string, std::string> cells;
  for (std::size_t i = 0; i < std::min(row.size(), headings.size()); ++i) cells[headings[i]] = row[i];
  return cells;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string w; std::getline(in, w, ';');) words.push_back(w.substr(w.find_first_not_of(' ')));
  return words;
}

// The sheet line that starts with label at column 10.
std::string SheetLine(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines)
    if (line.compare(0, 9 + label.size(), std::string(9, ' ') + label) == 0) return line;
  ADD_FAILURE() << "no sheet line " << label;
  return {};
}

// The blank-separated words from column `from` on.
std::vector<std::string> Fields(const std::string& line, std::size_t from) {
  std::istringstream in(line.size() > from ? line.substr(from) : "");
  std::vector<std::string> fields;
  for (std::string w; in >> w;) fields.push_back(w);
  return fields;
}

class SampleRow : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleRow, NumbersAreTheTextsOfTheDataSheet) {
  const std::string name = GetParam();
  const CaseTableEntry e = ComputedEntry(ReadWholeFile(TestDataDir() / (name + ".CAS")), name + ".CAS");
  ASSERT_TRUE(e.computed);
  const auto cells = Cells(e);
  const std::vector<std::string> sheet = PrintedLines(ReadWholeFile(TestDataDir() / (name + ".sheet")));

  // Page-1 value lines: the number from column 50, the unit from column 65.
  const struct {
    const char* column;
    const char* label;
    const char* unitColumn;
  } values[] = {
      {"pipe diameter (20 deg C)", "Diam (20 deg C) ", "length unit"},
      {"bore (20 deg C)", "Normal bore diameter", "length unit"},
      {"beta", "Working beta (d/D)", nullptr},
      {"full-scale flow", "Full scale flow", "flow unit"},
      {"full-scale dp", "Full scale diff.press.", "dp unit"},
      {"C", "Discharge coefficient C", nullptr},
      {"epsilon", "Expansion factor epsilon", nullptr},
      {"full-scale ReD", "Full sc. Reynolds' number", nullptr},
      {"pressure loss", "Full sc. pressure loss", "pressure unit (absolute)"},
  };
  for (const auto& v : values) {
    const std::string line = SheetLine(sheet, v.label);
    EXPECT_EQ(cells.at(v.column), Fields(line.substr(0, 64), 49).at(0)) << name << ": " << v.column;
    if (v.unitColumn) {
      const std::string unit = line.substr(64);
      EXPECT_EQ(cells.at(v.unitColumn), unit.substr(0, unit.find_last_not_of(' ') + 1)) << name << ": " << v.column;
    }
  }
  // Page 2 prints 100, 70.7, 50 and 25 % of full-scale flow; the table
  // takes 100, 50 and 25 % from there.
  const std::vector<std::string> sdev = Fields(SheetLine(sheet, "Sdev flow  %"), 21);
  ASSERT_EQ(sdev.size(), 4u);
  EXPECT_EQ(cells.at("sdev flow % at 100 % flow"), sdev[0]);
  EXPECT_EQ(cells.at("sdev flow % at 50 % flow"), sdev[2]);
  EXPECT_EQ(cells.at("sdev flow % at 25 % flow"), sdev[3]);
  // Below a quarter of full scale the transmitter's share grows as 1/dp.
  EXPECT_GT(std::stof(cells.at("sdev flow % at 10 % flow")), std::stof(sdev[3]));
  // U95 as page 2's row prints it, and at 10 % twice the Sdev cell.
  const std::vector<std::string> u95 = Fields(SheetLine(sheet, "U95 flow   %"), 21);
  ASSERT_EQ(u95.size(), 4u);
  EXPECT_EQ(cells.at("U95 flow % at 100 % flow"), u95[0]);
  EXPECT_EQ(cells.at("U95 flow % at 50 % flow"), u95[2]);
  EXPECT_EQ(cells.at("U95 flow % at 25 % flow"), u95[3]);
  EXPECT_NEAR(std::stof(cells.at("U95 flow % at 10 % flow")), 2 * std::stof(cells.at("sdev flow % at 10 % flow")),
              2e-3f * std::stof(cells.at("U95 flow % at 10 % flow")));

  EXPECT_EQ(cells.at("file"), name + ".CAS");
  EXPECT_EQ(cells.at("tag"), Fields(SheetLine(sheet, "Fluid: "), 56).at(0));
  EXPECT_EQ(cells.at("error"), "");
}

TEST_P(SampleRow, LimitsAreTheLimitLinesOfPage1AndReDLow) {
  const std::string name = GetParam();
  const CaseTableEntry e = ComputedEntry(ReadWholeFile(TestDataDir() / (name + ".CAS")), name + ".CAS");
  const std::string sheet = ReadWholeFile(TestDataDir() / (name + ".sheet"));
  const std::string messages = ReadWholeFile(TestDataDir() / (name + ".messages"));
  const std::pair<const char*, const char*> lines[] = {
      {"Maximum Reynolds' number", "ReD high"},      {"Maximum relative roughness", "rough pipe"},
      {"Minimum permitted bore", "bore small"},      {"Minimum permitted pipe diam", "pipe small"},
      {"Maximum permitted pipe diam", "pipe large"}, {"Maximum permitted pipe temp", "pipe hot"},
      {"Maximum device temp", "device hot"},
  };
  std::vector<std::string> want;
  for (const auto& [label, word] : lines)
    if (sheet.find(label) != std::string::npos) want.push_back(word);
  if (messages.find("ReD low") != std::string::npos) want.push_back("ReD low");
  EXPECT_EQ(Words(Cells(e).at("limits broken")), want) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SampleRow, ::testing::Values("WATER", "OIL", "STEAM", "AIR", "GAS"));

TEST(CaseTable, TheSamplesBreakLimitsBetweenThem) {
  // So that the test above compares more than empty lists.
  EXPECT_EQ(Cells(ComputedEntry(ReadWholeFile(TestDataDir() / "GAS.CAS"), "GAS.CAS")).at("limits broken"),
            "ReD high; rough pipe");
  EXPECT_EQ(Cells(ComputedEntry(ReadWholeFile(TestDataDir() / "STEAM.CAS"), "STEAM.CAS")).at("limits broken"),
            "pipe hot");
}

// The columns added later (the corrections, the U95 flows) come after the error, at the end.
TEST(CaseTable, AnUnreadCaseHasItsFileAndErrorOnly) {
  const std::vector<std::string> headings = CaseTableHeadings();
  const std::vector<std::string> tail(headings.end() - 6, headings.end());
  EXPECT_EQ(tail,
            (std::vector<std::string>{"error", "corrections", "U95 flow % at 100 % flow", "U95 flow % at 50 % flow",
                                      "U95 flow % at 25 % flow", "U95 flow % at 10 % flow"}));
  const auto error = std::find(headings.begin(), headings.end(), "error");
  ASSERT_NE(error, headings.end());
  CaseTableEntry unread;
  unread.file = "MISSING.CAS";
  unread.error = "cannot read: No such file or directory";
  unread.corrections.push_back({"beta", 0, 0.8f, 0.75f, "the device's largest"});
  std::vector<std::string> row = CaseTableRow(unread);
  ASSERT_EQ(row.size(), headings.size());
  const std::size_t at = static_cast<std::size_t>(error - headings.begin());
  for (std::size_t i = 0; i < row.size(); ++i)
    EXPECT_EQ(row[i], i == 0 ? unread.file : i == at ? unread.error : "") << headings[i];
}

// A spreadsheet must not run a case text as a formula, nor lose a row whose
// file name is in another encoding; numbers stay numbers.
TEST(CaseTable, TextCellsAreProtectedFromFormulasAndMadeValidUtf8) {
  std::string text = ReadWholeFile(TestDataDir() / "WATER.CAS");
  text.replace(text.find("\"FT-101\""), 8, "\"=cmd|' /C calc'!A0\"");
  text.replace(text.find("\"Cooling water, unit 3\""), 23, "\"-unit 3\"");
  text.replace(text.find("\"Demineralised water\""), 21, "\"@water\"");
  CaseTableEntry e = ComputedEntry(text, "M\xDCLLER+1.CAS");
  ASSERT_TRUE(e.computed);
  e.messages = {"+ReD low"};
  e.error = "=1+1";
  const auto cells = Cells(e);
  EXPECT_EQ(cells.at("tag"), "'=cmd|' /C calc'!A0");
  EXPECT_EQ(cells.at("case header"), "'-unit 3");
  EXPECT_EQ(cells.at("fluid"), "'@water");
  EXPECT_EQ(cells.at("messages"), "'+ReD low");
  EXPECT_EQ(cells.at("error"), "'=1+1");
  EXPECT_EQ(cells.at("file"), "M\xEF\xBF\xBDLLER+1.CAS");
  EXPECT_EQ(cells.at("edition"), "ISO 5167:1980");
  EXPECT_EQ(cells.at("beta"), ".6");

  // A number that starts with a sign is written as it is.
  CaseTableEntry negative = e;
  negative.record.dischargeCoefficient = -0.5f;
  EXPECT_EQ(Cells(negative).at("C"), "-.5");
  CaseTableEntry dashed;
  dashed.file = "-dash.CAS";
  EXPECT_EQ(CaseTableRow(dashed).front(), "'-dash.CAS");
}

TEST(CaseTable, ACaseReadButNotComputedKeepsItsNamesAndNoNumbers) {
  std::string text = ReadWholeFile(TestDataDir() / "WATER.CAS");
  CaseTableEntry e = ComputedEntry(text, "WATER.CAS");
  e.computed = false;
  e.error = "the case cannot be computed: DiffFS wrong";
  const auto cells = Cells(e);
  EXPECT_EQ(cells.at("tag"), "FT-101");
  EXPECT_EQ(cells.at("device"), "Orifice plate with flange taps");
  for (const char* number : {"beta", "full-scale flow", "flow unit", "C", "sdev flow % at 10 % flow", "limits broken"})
    EXPECT_EQ(cells.at(number), "") << number;
  EXPECT_EQ(cells.at("error"), e.error);
}

TEST(CaseTable, TextsAreUtf8AndRepeatedMessagesShowOnce) {
  std::string text = ReadWholeFile(TestDataDir() / "WATER.CAS");
  // Code page 437 as typed on the screen: 81h is u with diaeresis, FDh the superscript two.
  text.replace(text.find("\"FT-101\""), 8, "\"FT-\x81\xFD\"");
  CaseTableEntry e = ComputedEntry(text, "WATER.CAS");
  e.messages = {"Too low Beta corrected", "Too low Beta corrected", "ReD low"};
  const auto cells = Cells(e);
  EXPECT_EQ(cells.at("tag"), "FT-\xC3\xBC\xC2\xB2");
  EXPECT_EQ(cells.at("messages"), "Too low Beta corrected; ReD low");
}

}  // namespace
}  // namespace ventaro
