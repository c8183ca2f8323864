// Standard error of a batch run: messages and the progress line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/batch_report.h"

namespace ventaro {
namespace {

// Points a BatchReport at a temporary file and checks the exact characters it writes for three
// cases, with and without the progress line. CaseDone counts a case, true meaning that it failed,
// Line writes a message, and Finish ends the report before Contents flushes, rewinds and reads the
// file back.
std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(BatchReport, WithoutProgressOnlyTheLinesAppear) {
  std::FILE* f = std::tmpfile();
  BatchReport report(f, 3, false);
  report.CaseDone(false);
  report.Line("ventaro: B.CAS: cannot read: No such file or directory");
  report.CaseDone(true);
  report.CaseDone(false);
  report.Finish();
  EXPECT_EQ(Contents(f), "ventaro: B.CAS: cannot read: No such file or directory\n");
  // One message and one CaseDone(true) give one failure: Line does not count.
  EXPECT_EQ(report.failures(), 1u);
  std::fclose(f);
}

TEST(BatchReport, TheProgressLineRewritesItselfAndLinesGoAboveIt) {
  std::FILE* f = std::tmpfile();
  BatchReport report(f, 3, true);
  report.CaseDone(false);
  report.Line("ventaro: B.CAS: not a case file");
  report.CaseDone(true);
  report.CaseDone(false);
  report.Finish();
  const std::string text = Contents(f);
  const std::string clear = "\r\033[K";
  // rfind with position 0 can match only at the start, so this tests how the text begins, without
  // a search through the rest.
  EXPECT_EQ(text.rfind(clear + "ventaro: 0/3 cases, 0 failed", 0), 0u) << text;
  // The message clears the progress line, stands on a line of its own, and the progress comes back.
  EXPECT_NE(text.find(clear + "ventaro: B.CAS: not a case file\n" + clear + "ventaro: 1/3 cases, 0 failed"),
            std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with(clear + "ventaro: 3/3 cases, 1 failed\n")) << text;
  // "not a case file" has 15 characters, so adding 15 to its position gives the line break behind
  // it. As the first line break in the text it proves that the progress before it was rewritten in
  // place.
  EXPECT_EQ(text.find('\n'), text.find("not a case file\n") + 15) << "one line besides the last";
  std::fclose(f);
}

TEST(BatchReport, AFewDozenCasesShowNoProgress) {
  // A count equal to kProgressAbove still shows no progress.
  EXPECT_FALSE(BatchReport::ProgressWanted(BatchReport::kProgressAbove, false));
  EXPECT_FALSE(BatchReport::ProgressWanted(0, false));
}

}  // namespace
}  // namespace ventaro
