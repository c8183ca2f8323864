// The names --size gives the case files of a meter list's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/batch_size.h"
#include "core/utf8.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"

namespace ventaro {
namespace {

constexpr const char* kHeader =
    "tag,fluid type,inlet pressure,inlet temperature,pipe,pipe diameter,pipe material,device,device material,"
    "full-scale dp,beta\r\n";
constexpr const char* kRow = ",water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n";

struct Sized {
  int status = 0;
  std::string messages;
  std::vector<std::string> files;  // in --into
};

Sized Size(const TempDir& dir, const std::string& list) {
  std::filesystem::create_directories(dir.path() / "out");
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = (dir.path() / "out").string();
  options.tablePath = dir.File("table.csv");
  Sized out;
  {
    CapturedStderr err(dir.File("stderr"));
    out.status = RunBatchSize(dir.File("plant.csv"), options);
    out.messages = err.Finish();
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "out"))
    out.files.push_back(e.path().filename().string());
  std::sort(out.files.begin(), out.files.end());
  return out;
}

// A tag is read once, by the one UTF-8 reading: its file name and its text in
// the case are the same characters (code page 437 in the case), the name cut
// to 8 characters and never to bytes, also when "_2" makes room in a name taken.
TEST(MeterListNames, TheFileNameAndTheTagAreReadAlike) {
  const struct {
    std::string tag;
    std::string file;     // without .CAS
    std::string caseTag;  // code page 437
  } rows[] = {
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9", "\x8E\x99\x9A\x84\x94\x81\xE1\x82"},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC_2", "\x8E\x99\x9A\x84\x94\x81\xE1\x82"},
  };
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "out");
  std::string list = kHeader;
  for (const auto& r : rows) list += r.tag + kRow;
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = (dir.path() / "out").string();
  options.tablePath = dir.File("table.csv");
  {
    CapturedStderr err(dir.File("stderr"));
    ASSERT_EQ(RunBatchSize(dir.File("plant.csv"), options), 0) << ReadWholeFile(dir.File("stderr"));
  }
  std::vector<std::string> want, got;
  for (const auto& r : rows) want.push_back(r.file + ".CAS");
  for (const auto& e : std::filesystem::directory_iterator(dir.path() / "out")) {
    got.push_back(e.path().filename().string());
    EXPECT_TRUE(IsValidUtf8(got.back())) << got.back();
  }
  std::sort(want.begin(), want.end());
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got, want);
  for (const auto& r : rows) {
    const CaseFileRead sized = ReadCaseFile(ReadWholeFile(dir.path() / "out" / (r.file + ".CAS")));
    ASSERT_TRUE(sized.ok) << r.file << ": " << sized.error;
    EXPECT_EQ(sized.record.caseTag, r.caseTag) << r.file;
  }
}

// A name is text that reads back as typed: one that holds a byte-order mark
// or a control character (C0 or C1) is its row's error, shown escaped.
TEST(MeterListNames, ANameThatWouldNotReadBackAsTypedIsItsRowsError) {
  const struct {
    std::string tag;
    const char* error;
  } rows[] = {
      {"\xEF\xBB\xBF"
       "FT-1",
       "column 'tag': '\xEF\xBB\xBF"
       "FT-1' holds a byte-order mark"},
      {"FT\xC2\x85"
       "2",
       "column 'tag': 'FT\\xc2\\x852' holds a control character"},
      {"FT\x1B[2J3", "column 'tag': 'FT\\x1b[2J3' holds a control character"},
  };
  TempDir dir;
  std::string list = kHeader;
  for (const auto& r : rows) list += r.tag + kRow;
  list += std::string("GOOD") + kRow;
  const Sized sized = Size(dir, list);
  EXPECT_EQ(sized.status, 1);
  EXPECT_EQ(sized.files, std::vector<std::string>{"GOOD.CAS"});
  for (std::size_t i = 0; i < std::size(rows); ++i)
    EXPECT_NE(sized.messages.find(":" + std::to_string(i + 2) + ": " + rows[i].error +
                                  "; the file name would not read back as typed\n"),
              std::string::npos)
        << rows[i].error << "\n"
        << sized.messages;
  EXPECT_EQ(sized.messages.find('\x1b'), std::string::npos) << "no control character reaches the terminal";
}

}  // namespace
}  // namespace ventaro
