// The extension block after the fifteen lines: keyed lines, the known read into the case,
// the unknown kept and written back as they came.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/test_data.h"
#include "formats/case_file.h"

namespace ventaro {
namespace {

// The composition line as the program has written it since it kept compositions.
const std::string kComposition = "\"GERG-2008\",90.1234,4.5,5.3766,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1E-05,0\r\n";

// A sample case as this program writes it: the fifteen lines alone.
std::string Written(const char* sample) {
  const CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / sample));
  EXPECT_TRUE(read.ok) << sample << ": " << read.error;
  return WriteCaseFile(read.units, read.record);
}

std::string Fifteen() { return Written("GAS.CAS"); }

// Read, written and read again: the second writing must equal the first.
std::string Resaved(const std::string& text) {
  const CaseFileRead read = ReadCaseFile(text);
  EXPECT_TRUE(read.ok) << read.error;
  const std::string written = WriteCaseFile(read.units, read.record);
  const CaseFileRead again = ReadCaseFile(written);
  EXPECT_TRUE(again.ok) << again.error;
  EXPECT_EQ(WriteCaseFile(again.units, again.record), written);
  return written;
}

TEST(CaseFileExtensions, FilesWrittenBeforeTheBlockWriteBackByteForByte) {
  for (const char* name : {"AIR.CAS", "GAS.CAS", "OIL.CAS", "STEAM.CAS", "WATER.CAS"}) {
    const std::string text = Written(name);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 15) << name;
    EXPECT_EQ(Resaved(text), text) << name;
    EXPECT_TRUE(ReadCaseFile(text).record.keptExtensionLines.empty()) << name;
  }
  const std::string withComposition = Fifteen() + kComposition;
  const CaseFileRead read = ReadCaseFile(withComposition);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.gasComposition[0], 90.1234f);
  EXPECT_EQ(read.record.gasComposition[19], 1E-05f);
  EXPECT_TRUE(read.record.keptExtensionLines.empty());
  EXPECT_EQ(Resaved(withComposition), withComposition);
}

TEST(CaseFileExtensions, LinesOfUnknownKeywordsSurviveASave) {
  // A newer program's file: its own lines around the composition, an unquoted keyword, blanks
  // inside a line, LF line ends, a blank line and no line end at the very end.
  const std::string newer =
      Fifteen() + "\"PIPE-KIND\",3\r\n" + kComposition + "\n  \nSTEAM, \"IF97\" ,1\n" + "\"NOTES\",\"a, b\",,\"\"";
  const CaseFileRead read = ReadCaseFile(newer);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.keptExtensionLines,
            (std::vector<std::string>{"\"PIPE-KIND\",3", "STEAM, \"IF97\" ,1", "\"NOTES\",\"a, b\",,\"\""}));
  EXPECT_EQ(read.record.gasComposition[2], 5.3766f);
  // The known lines come first, then the kept ones in the file's order, each as it was.
  const std::string expected =
      Fifteen() + kComposition + "\"PIPE-KIND\",3\r\nSTEAM, \"IF97\" ,1\r\n\"NOTES\",\"a, b\",,\"\"\r\n";
  EXPECT_EQ(Resaved(newer), expected);

  // They stay with the case while it is edited.
  CaseRecord edited = read.record;
  edited.inletPressure = 3e6f;
  edited.gasComposition = {};
  const CaseFileRead back = ReadCaseFile(WriteCaseFile(read.units, edited));
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.record.keptExtensionLines, read.record.keptExtensionLines);
  EXPECT_EQ(back.record.inletPressure, 3e6f);

  // Items after the last of the fifteen on its line are the block's first line.
  std::string sameLine = Fifteen();
  sameLine.insert(sameLine.size() - 2, ",\"LATE\",1");
  const CaseFileRead late = ReadCaseFile(sameLine);
  ASSERT_TRUE(late.ok) << late.error;
  EXPECT_EQ(late.record.keptExtensionLines, std::vector<std::string>{"\"LATE\",1"});
  EXPECT_EQ(Resaved(sameLine), Fifteen() + "\"LATE\",1\r\n");
}

TEST(CaseFileExtensions, AMalformedLineIsRefusedNamingIt) {
  std::string items21;
  for (int i = 0; i < 21; ++i) items21 += ",0";
  struct Case {
    std::string block;
    std::string error;
  };
  const Case cases[] = {
      {",1,2\r\n", "Line 16: an extension line without a keyword"},
      {"\"\",1\r\n", "Line 16: an extension line without a keyword"},
      {"\"NOTES,1\r\n", "Line 16, item 1 (keyword): no closing double quote"},
      {"NOTES,\"a\r\n", "Line 16, item 2 (NOTES): no closing double quote"},
      {"NOTES,\"x\"y\r\n", "Line 16, item 2 (NOTES): text after the closing quote"},
      {"NOTES,a\x01"
       "b\r\n",
       "Line 16, item 2 (NOTES): binary data"},
      {"NOTES," + std::string(256, 'x') + "\r\n", "Line 16, item 2 (NOTES): text too long"},
      {"\"GERG-2008\"" + items21.substr(2) + "\r\n", "Line 16, item 22 (gasComposition): the line ends early"},
      {"\"GERG-2008\"" + items21 + ",0\r\n", "Line 16: more items than GERG-2008 takes"},
      {kComposition + kComposition, "Line 17: GERG-2008 is given twice"},
      {"NOTES,1\r\n\r\n  \r\n,x\r\n", "Line 19: an extension line without a keyword"},
  };
  for (const Case& c : cases) {
    const CaseFileRead read = ReadCaseFile(Fifteen() + c.block);
    EXPECT_FALSE(read.ok) << c.block;
    EXPECT_EQ(read.error, c.error) << c.block;
    EXPECT_TRUE(read.record.keptExtensionLines.empty()) << c.block;
    EXPECT_EQ(read.record.caseHeader, "") << "nothing half-read is handed back";
  }
}

TEST(CaseFileExtensions, TheBlockIsBounded) {
  std::string block;
  for (std::size_t i = 0; i < kMaxKeptExtensionLines; ++i) block += "X" + std::to_string(i) + ",1\r\n";
  CaseFileRead read = ReadCaseFile(Fifteen() + block);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.keptExtensionLines.size(), kMaxKeptExtensionLines);
  EXPECT_EQ(Resaved(Fifteen() + block), Fifteen() + block);

  read = ReadCaseFile(Fifteen() + block + "ONE-MORE,1\r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "Line " + std::to_string(16 + kMaxKeptExtensionLines) +
                            ": more than 64 extension lines of unknown keywords");

  // A line of short items at the length bound, and one character over it.
  std::string longest = "WIDE";
  while (longest.size() < kMaxExtensionLineBytes) longest += ",1";
  longest.resize(kMaxExtensionLineBytes);
  if (longest.back() == ',') longest.back() = '2';
  read = ReadCaseFile(Fifteen() + longest + "\r\n");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.keptExtensionLines, std::vector<std::string>{longest});
  read = ReadCaseFile(Fifteen() + longest + "3\r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "Line 16: an extension line longer than 4096 characters");

  // A line that never ends, past the size of any case file.
  read = ReadCaseFile(Fifteen() + "HUGE," + std::string(kMaxCaseFileBytes, '1'));
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "the file is too large (more than 1 MiB)");
}

TEST(CaseFileExtensions, KeptLinesThatWouldNotReadBackAreNotWritten) {
  const CaseFileRead base = ReadCaseFile(Fifteen());
  ASSERT_TRUE(base.ok) << base.error;
  CaseRecord r = base.record;
  r.keptExtensionLines = {"GOOD,1",  "TWO\r\nLINES",  "", "   ", ",1", kComposition.substr(0, kComposition.size() - 2),
                          "CUT\x1A", "STILL,\"good\""};
  EXPECT_EQ(WriteCaseFile(base.units, r), Fifteen() + "GOOD,1\r\nSTILL,\"good\"\r\n");
}

// An ASME pipe: the fixed lines hold its kind (4), names and diameters, as
// they do for ASA and DIN, but not its item numbers, which there are the ASA
// and DIN lists'; its size and schedule are the ASME-B36 line's, by name.
TEST(CaseFileExtensions, AnAsmePipeKeepsItsSizeAndScheduleInItsLine) {
  const CaseFileRead base = ReadCaseFile(Fifteen());
  ASSERT_TRUE(base.ok) << base.error;
  CaseRecord r = base.record;
  r.pipeMaterial = 1;
  r.pipeType = PipeKind::kAsme;
  r.pipeTypeName = "ASME standard";
  r.pipeSizeIndex = 11;
  r.pipeSizeName = "5 IN";
  r.pipeScheduleIndex = 16;
  r.pipeScheduleName = "Sch 160";
  r.pipeDiameter20 = .1095502f;
  const std::string text = WriteCaseFile(base.units, r);
  const std::string line = "\"ASME-B36\",\"5 IN\",\"Sch 160\"\r\n";
  ASSERT_TRUE(text.ends_with(line)) << text;
  const std::size_t line11 = [&] {
    std::size_t at = 0;
    for (int n = 1; n < 11; ++n) at = text.find("\r\n", at) + 2;
    return at;
  }();
  EXPECT_EQ(text.substr(line11, text.find("\r\n", line11) - line11).substr(0, 8), "1,4,0,0,");

  const CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.pipeType, PipeKind::kAsme);
  EXPECT_EQ(read.record.pipeSizeIndex, 11);
  EXPECT_EQ(read.record.pipeScheduleIndex, 16);
  EXPECT_EQ(read.record.pipeSizeName, "5 IN");
  EXPECT_EQ(read.record.pipeDiameter20, .1095502f);
  EXPECT_TRUE(read.record.keptExtensionLines.empty());
  EXPECT_EQ(Resaved(text), text);

  // Without the line (a file cut short by hand) the case still computes from
  // its diameters; it has no size and schedule to offer the pipe screen.
  const std::string fifteen = text.substr(0, text.size() - line.size());
  const CaseFileRead bare = ReadCaseFile(fifteen);
  ASSERT_TRUE(bare.ok) << bare.error;
  EXPECT_EQ(bare.record.pipeSizeIndex, 0);
  EXPECT_EQ(bare.record.pipeDiameter20, .1095502f);
  EXPECT_EQ(WriteCaseFile(bare.units, bare.record), fifteen);

  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      // A pipe of another kind, a size the table lacks, a schedule the size lacks.
      {Fifteen() + line, "Line 16: ASME-B36: a value this program does not know"},
      {fifteen + "\"ASME-B36\",\"7 IN\",\"STD\"\r\n", "Line 16: ASME-B36: a value this program does not know"},
      {fifteen + "\"ASME-B36\",\"3 1/2 IN\",\"Sch 160\"\r\n", "Line 16: ASME-B36: a value this program does not know"},
      {fifteen + "\"ASME-B36\",\"5 IN\"\r\n", "Line 16, item 3 (pipeScheduleName): the line ends early"},
      {fifteen + "\"ASME-B36\",\"5 IN\",\"XS\",1\r\n", "Line 16: more items than ASME-B36 takes"},
      {text + line, "Line 17: ASME-B36 is given twice"},
  };
  for (const Case& c : cases) {
    const CaseFileRead bad = ReadCaseFile(c.text);
    EXPECT_FALSE(bad.ok) << c.error;
    EXPECT_EQ(bad.error, c.error);
  }
  // Blanks and case are as free as in a meter list.
  const CaseFileRead loose = ReadCaseFile(fifteen + "ASME-B36,\"1 1/4 in\",\"sch 40\"\r\n");
  ASSERT_TRUE(loose.ok) << loose.error;
  EXPECT_EQ(loose.record.pipeSizeIndex, 4);
  EXPECT_EQ(loose.record.pipeScheduleIndex, 8);
}

}  // namespace
}  // namespace ventaro
