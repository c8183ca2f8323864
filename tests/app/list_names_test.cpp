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

// A tag is read once, by the one UTF-8 reading: its file name and its text in
// the case are the same characters (an invalid byte U+FFFD in the one, '?' in
// the other, code page 437), the name cut to 8 characters and never to bytes,
// also when "_2" makes room in a name taken.
TEST(MeterListNames, TheFileNameAndTheTagAreReadAlike) {
  const struct {
    std::string tag;
    std::string file;     // without .CAS
    std::string caseTag;  // code page 437
  } rows[] = {
      {"\xE9"
       "ABCDEFGHIJ",
       "\xEF\xBF\xBD"
       "ABCDEFG",
       "?ABCDEFGHIJ"},  // Windows-1252
      {"K\xC3\xBChler\xFC", "K\xC3\xBChler\xEF\xBF\xBD", "K\x81hler?"},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9", "\x8E\x99\x9A\x84\x94\x81\xE1\x82"},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9",
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC_2", "\x8E\x99\x9A\x84\x94\x81\xE1\x82"},
  };
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "out");
  std::string list = "tag,fluid type,pipe,pipe diameter,pipe material,device,device material,full-scale dp,beta\r\n";
  for (const auto& r : rows) list += r.tag + ",water,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n";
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

}  // namespace
}  // namespace ventaro
