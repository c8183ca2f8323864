// CSV records as spreadsheets read them.
#include <gtest/gtest.h>

#include "formats/csv.h"

namespace ventaro {
namespace {

TEST(Csv, QuotesOnlyTheFieldsThatNeedIt) {
  struct Case {
    const char* field;
    const char* written;
  } cases[] = {
      {"", ""},
      {"FT-101", "FT-101"},
      {" 1.5E+07", " 1.5E+07"},
      {"Boiler 3, feed water", "\"Boiler 3, feed water\""},
      {"the \"old\" plate", "\"the \"\"old\"\" plate\""},
      {"\"", "\"\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\""},
      {"line\nfeed", "\"line\nfeed\""},
      {"m\xC2\xB3/h", "m\xC2\xB3/h"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
}

TEST(Csv, ARecordEndsWithCrLf) {
  std::string out;
  AppendCsvRecord(out, {"file", "a,b", ""});
  AppendCsvRecord(out, {"only"});
  EXPECT_EQ(out, "file,\"a,b\",\r\nonly\r\n");
}

}  // namespace
}  // namespace ventaro
