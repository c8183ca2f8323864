// --files-from: one case file name a line, from a file or a pipe.
#include "app/files_from.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/captured_stderr.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

TEST(FilesFrom, OneNameALineAfterTheGivenOnes) {
  TempDir dir;
  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"A.CAS\nB.CAS\n", {"given.CAS", "A.CAS", "B.CAS"}},
      {"A.CAS\r\n\r\n\nsub dir/B C.CAS", {"given.CAS", "A.CAS", "sub dir/B C.CAS"}},  // CR LF, blank lines, no last end
      {" lead and trail \n", {"given.CAS", " lead and trail "}},                      // blanks are part of a name
      {"", {"given.CAS"}},
  };
  for (const Case& c : cases) {
    WriteTestFile(dir.File("names"), c.text);
    std::vector<std::string> names = {"given.CAS"};
    std::string error;
    EXPECT_TRUE(ReadFilesFrom(dir.File("names"), names, error)) << error;
    EXPECT_EQ(names, c.names) << c.text;
  }
  // A name longer than a piece of the read, and many of them.
  std::string many;
  for (int i = 0; i < 20000; ++i) many += std::string(i == 7 ? 70000 : 8, 'x') + std::to_string(i) + "\n";
  WriteTestFile(dir.File("names"), many);
  std::vector<std::string> names;
  std::string error;
  ASSERT_TRUE(ReadFilesFrom(dir.File("names"), names, error)) << error;
  ASSERT_EQ(names.size(), 20000u);
  EXPECT_EQ(names[7].size(), 70001u);
  EXPECT_EQ(names[19999], "xxxxxxxx19999");
}

TEST(FilesFrom, AFileThatCannotBeReadOrHoldsANulIsAnError) {
  TempDir dir;
  std::vector<std::string> names;
  std::string error;
  EXPECT_FALSE(ReadFilesFrom(dir.File("missing"), names, error));
  EXPECT_NE(error.find("cannot read " + dir.File("missing") + ": "), std::string::npos) << error;
  EXPECT_FALSE(ReadFilesFrom(dir.path().string(), names, error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  WriteTestFile(dir.File("nul"), std::string("A.CAS\nB\0.CAS\n", 13));
  error.clear();
  EXPECT_FALSE(ReadFilesFrom(dir.File("nul"), names, error));
  EXPECT_NE(error.find(":2: a NUL byte"), std::string::npos) << error;
}

}  // namespace
}  // namespace ventaro
