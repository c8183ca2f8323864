// Batch data sheets by the two editions: the 1980 sheet stays byte for byte,
// the 2003 sheet marks itself and compares with the 1980 flow.
#include <gtest/gtest.h>
#include <cstdio>
#include <ctime>

#include "app/batch_print.h"
#include "app/batch_table.h"
#include "formats/case_file.h"
#include "fixtures/captured_stderr.h"
#include "sheet/case_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

// Runs the batch print with its messages on standard error kept aside.
int PrintQuietly(const std::string& casePath, const std::string& out, const std::string& errPath,
                 std::optional<Edition> edition) {
  CapturedStderr err(errPath);
  return edition ? RunBatchPrint({casePath}, PrinterTarget::Parse(out), {}, ComputeContext{*edition})
                 : RunBatchPrint({casePath}, PrinterTarget::Parse(out));
}

std::string WithTodaysDate(std::string sheet) {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char today[16];
  std::strftime(today, sizeof today, "%m-%d-%Y", &t);
  // Only the print date of the header; a case may be dated the same day.
  const std::string printed = "Program VENTARO   09-25-1990";
  for (std::size_t at; (at = sheet.find(printed)) != std::string::npos;) sheet.replace(at + 18, 10, today);
  return sheet;
}

class DefaultEdition : public ::testing::TestWithParam<const char*> {};

// The default and an explicit 1980 give the sheets the fixtures hold, byte
// for byte, and the same messages.
TEST_P(DefaultEdition, Is1980AndLeavesTheSheetUnchanged) {
  const std::string name = GetParam();
  const std::string casePath = (TestDataDir() / (name + ".CAS")).string();
  const std::string expected = WithTodaysDate(ReadWholeFile(TestDataDir() / (name + ".sheet")));
  const std::string messages = ReadWholeFile(TestDataDir() / (name + ".messages"));
  for (std::optional<Edition> edition : {std::optional<Edition>{}, std::optional<Edition>{Edition::k1980}}) {
    TempDir dir;
    ASSERT_EQ(PrintQuietly(casePath, dir.File("sheet.prn"), dir.File("stderr"), edition), 0);
    EXPECT_EQ(ReadWholeFile(dir.File("sheet.prn")), expected) << name << (edition ? " 1980" : " default");
    EXPECT_EQ(ReadWholeFile(dir.File("stderr")), messages) << name;
    EXPECT_EQ(ReadWholeFile(dir.File("sheet.prn")).find("Equations:"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, DefaultEdition, ::testing::Values("WATER", "OIL", "STEAM", "AIR", "GAS"));

// A case kept with its edition is printed in it: --edition wins over it, and it wins over
// the run's default (VENTARO_EDITION, else 1980).
TEST(CaseEdition, PrintUsesTheCasesEditionUnlessEditionIsGiven) {
  CaseFileRead water = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
  ASSERT_TRUE(water.ok) << water.error;
  const struct {
    std::optional<Edition> own;
    Edition runEdition;
    bool editionGiven;
    bool printed2003;
  } cases[] = {
      {Edition::k2003, Edition::k1980, false, true},   // the case's over the default
      {Edition::k2003, Edition::k1980, true, false},   // --edition 1980
      {Edition::k1980, Edition::k2003, false, false},  // the case's over VENTARO_EDITION 2003
      {Edition::k1980, Edition::k2003, true, true},    // --edition 2003
      {std::nullopt, Edition::k2003, false, true},     // none of its own: the run's
  };
  for (const auto& k : cases) {
    TempDir dir;
    ComputeContext run(k.runEdition);
    run.editionGiven = k.editionGiven;
    water.record.edition = k.own;
    WriteTestFile(dir.File("WATER.CAS"), WriteCaseFile(water.units, water.record));
    {
      CapturedStderr err(dir.File("stderr"));
      ASSERT_EQ(RunBatchPrint({dir.File("WATER.CAS")}, PrinterTarget::Parse(dir.File("sheet.prn")), {}, run), 0);
    }
    const std::string sheet = ReadWholeFile(dir.File("sheet.prn"));
    EXPECT_EQ(sheet.find("Equations: ISO 5167:2003") != std::string::npos, k.printed2003)
        << (k.own ? EditionName(*k.own) : "none") << " run " << EditionName(k.runEdition) << " given "
        << k.editionGiven;
    // The table names the edition each case was computed in.
    const std::string table = dir.File("table.csv");
    {
      CapturedStderr err(dir.File("stderr"));
      ASSERT_EQ(RunBatchTable({dir.File("WATER.CAS")}, table, run), 0);
    }
    EXPECT_NE(ReadWholeFile(table).find(k.printed2003 ? "ISO 5167:2003" : "ISO 5167:1980"), std::string::npos);
  }
}

// The value printed at column 50 on the line with this label.
float ValueOf(const std::vector<std::string>& lines, const std::string& label) {
  for (const std::string& line : lines)
    if (line.compare(0, 9 + label.size(), std::string(9, ' ') + label) == 0 && line.size() > 49)
      return std::stof(line.substr(49, 15));
  ADD_FAILURE() << "no line " << label;
  return 0;
}

int IndexOf(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == text) return i;
  return -1;
}

class Sheet2003 : public ::testing::TestWithParam<int> {};

// The gas sample (200 mm pipe, beta 0.7, 20 bar) with each device in turn:
// every device kind prints the 2003 sheet with its comparison line, and the
// 1980 flow it quotes is the full-scale flow of the 1980 sheet of that case.
TEST_P(Sheet2003, MarksBothPagesAndQuotesThe1980Flow) {
  const int type = GetParam();
  const char* names[] = {"", "Flange taps", "Corner taps", "Radius taps", "ISA nozzle", "L.R. nozzle",
                         "Venturi nozzle", "Venturi A", "Venturi B", "Venturi C"};
  std::string text = ReadWholeFile(TestDataDir() / "GAS.CAS");
  const std::string device = "5,\"L.R. nozzle\",";
  ASSERT_NE(text.find(device), std::string::npos);
  text.replace(text.find(device), device.size(), std::to_string(type) + ",\"" + names[type] + "\",");
  TempDir dir;
  const std::string casePath = dir.File("METER.CAS");
  { std::FILE* f = std::fopen(casePath.c_str(), "wb"); std::fputs(text.c_str(), f); std::fclose(f); }

  ASSERT_EQ(PrintQuietly(casePath, dir.File("old.prn"), dir.File("stderr"), Edition::k1980), 0);
  ASSERT_EQ(PrintQuietly(casePath, dir.File("new.prn"), dir.File("stderr"), Edition::k2003), 0);
  const std::vector<std::string> old = PrintedLines(ReadWholeFile(dir.File("old.prn")));
  const std::vector<std::string> now = PrintedLines(ReadWholeFile(dir.File("new.prn")));

  // Page 1: the line under the device name; page 2: the line under the header.
  const std::string mark = "         Equations: ISO 5167:2003";
  const int first = IndexOf(now, mark);
  ASSERT_GT(first, 0);
  const DeviceKind kind = DeviceKindOfCode(static_cast<std::int16_t>(type));
  EXPECT_EQ(now[first - 1], "         " + LoadDeviceLimits(kind).deviceDescription);
  const int page2 = IndexOf(now, "\f");
  ASSERT_GT(page2, first);
  EXPECT_EQ(IndexOf(now, mark, page2), page2 + 10);
  EXPECT_EQ(now[page2 + 11], "         Standard deviations:");
  EXPECT_NE(IndexOf(now, "         Sdev of C and Eps. are half the ISO 5167:2003 values (stated at 95 %)"), -1);

  // "1980 equations: flow 141720 m3/h (+0.42 %)" right under the full-scale flow.
  const std::string start = "         1980 equations: flow ";
  int at = -1;
  for (int i = 0; i < static_cast<int>(now.size()); ++i)
    if (now[i].rfind(start, 0) == 0) at = i;
  ASSERT_GT(at, 0);
  EXPECT_EQ(now[at - 1].rfind("         Full scale flow", 0), 0u);
  // The flow, " m3/h (", the signed difference with two decimals, " %)", and
  // the note where the case breaks a limit of the 1980 device row.
  std::string rest = now[at].substr(start.size());
  const std::string note = " (outside the 1980 limits)";
  bool outside1980 = false;
  for (const char* limit : {"Maximum Reynolds' number", "Minimum permitted bore", "Minimum permitted pipe diam",
                            "Maximum permitted pipe diam"})
    for (const std::string& line : old) outside1980 = outside1980 || line.find(limit) != std::string::npos;
  EXPECT_EQ(rest.ends_with(note), outside1980) << now[at];
  if (rest.ends_with(note)) rest.resize(rest.size() - note.size());
  const std::size_t unit = rest.find(" m3/h (");
  ASSERT_NE(unit, std::string::npos) << now[at];
  const std::string flowText = rest.substr(0, unit), differenceText = rest.substr(unit + 7);
  ASSERT_GE(differenceText.size(), 7u) << now[at];
  EXPECT_TRUE(differenceText[0] == '+' || differenceText[0] == '-') << now[at];
  EXPECT_EQ(differenceText.substr(differenceText.size() - 3), " %)") << now[at];
  const std::string signedDifference = differenceText.substr(0, differenceText.size() - 3);
  EXPECT_EQ(signedDifference[signedDifference.size() - 3], '.') << "two decimals: " << now[at];
  const float flow1980 = std::stof(flowText), difference = std::stof(signedDifference);
  const float old1980 = ValueOf(old, "Full scale flow"), new2003 = ValueOf(now, "Full scale flow");
  EXPECT_EQ(flow1980, old1980);
  EXPECT_NEAR(difference, 100 * (new2003 / old1980 - 1), 0.01) << now[at];
  // Only the orifice plates and the ISA nozzle change their equations.
  if (type >= 5) {
    EXPECT_EQ(signedDifference, "+0.00");
    EXPECT_EQ(new2003, old1980);
  }
  // No other line comes or goes: the two marks, the comparison and the 95 % note.
  EXPECT_EQ(now.size(), old.size() + 4);
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, Sheet2003, ::testing::Range(1, 10));

// The fields of one CSV record of these tables (quoted fields hold no quotes).
std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char ch : record) {
    if (ch == '"') quoted = !quoted;
    else if (ch == ',' && !quoted) fields.emplace_back();
    else if (ch != '\r' && ch != '\n') fields.back() += ch;
  }
  return fields;
}

std::vector<std::vector<std::string>> Table(const std::vector<std::string>& cases, Edition edition, TempDir& dir) {
  CapturedStderr err(dir.File("stderr"));
  RunBatchTable(cases, dir.File("table.csv"), ComputeContext{edition});
  err.Finish();
  std::vector<std::vector<std::string>> rows;
  const std::string text = ReadWholeFile(dir.File("table.csv"));
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    rows.push_back(Fields(text.substr(start, end - start)));
  return rows;
}

int Column(const std::vector<std::string>& headings, const std::string& name) {
  const auto at = std::find(headings.begin(), headings.end(), name);
  EXPECT_NE(at, headings.end()) << name;
  return static_cast<int>(at - headings.begin());
}

// Under 2003 the table has both full-scale flows and their difference after
// the flow unit; the 1980 flow is the 1980 table's full-scale flow and the
// difference the one page 1 prints. Under 1980 the columns are as they were.
TEST(Table2003, BothEditionsHaveTheSameColumnsAndOnly2003TheComparison) {
  TempDir dir;
  const std::vector<std::string> cases = {(TestDataDir() / "WATER.CAS").string(), (TestDataDir() / "AIR.CAS").string(),
                                          dir.File("MISSING.CAS")};
  const auto old = Table(cases, Edition::k1980, dir);
  const auto now = Table(cases, Edition::k2003, dir);
  ASSERT_EQ(old.size(), 4u);
  ASSERT_EQ(now.size(), 4u);
  const std::vector<std::string> headings = CaseTableHeadings();
  EXPECT_EQ(old[0], headings);
  EXPECT_EQ(now[0], headings);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(old[row].size(), headings.size()) << "row " << row;
    EXPECT_EQ(now[row].size(), headings.size()) << "row " << row;
  }
  const int edition = Column(headings, "edition");
  const int flow = Column(headings, "full-scale flow");
  const int flow1980 = Column(headings, "full-scale flow 1980");
  const int difference = Column(headings, "difference 2003 to 1980 %");
  ASSERT_EQ(flow1980, Column(headings, "flow unit") + 1);
  ASSERT_EQ(difference, flow1980 + 1);

  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(old[row][edition], "ISO 5167:1980");
    EXPECT_EQ(now[row][edition], "ISO 5167:2003");
    // Under 1980 there is nothing to compare with.
    EXPECT_EQ(old[row][flow1980], "");
    EXPECT_EQ(old[row][difference], "");
    const std::vector<std::string>& n = now[row];
    EXPECT_EQ(n[flow1980], old[row][flow]);
    EXPECT_NE(n[flow], "");
    // The difference of page 1 of the same case.
    TempDir sheetDir;
    ASSERT_EQ(PrintQuietly(cases[row - 1], sheetDir.File("s.prn"), sheetDir.File("err"), Edition::k2003), 0);
    const std::string sheet = ReadWholeFile(sheetDir.File("s.prn"));
    EXPECT_NE(sheet.find("(" + n[difference] + " %)"), std::string::npos) << n[difference];
    EXPECT_TRUE(n[difference][0] == '+' || n[difference][0] == '-') << n[difference];
  }
  // A case that cannot be read leaves the cells empty, its edition too.
  for (int column : {edition, flow1980, difference}) EXPECT_EQ(now[3][column], "");
}

}  // namespace
}  // namespace ventaro
