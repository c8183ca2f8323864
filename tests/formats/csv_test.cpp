// CSV records as spreadsheets read them.
#include "formats/csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ventaro {
namespace {

// A comma, a double quote or a line break calls for quotes; a leading blank or a byte above ASCII
// does not. Inner quotes are doubled, so a lone quote becomes four: one to open, two for itself
// and one to close.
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
    // The function appends, so each case needs an empty string of its own.
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
}

TEST(Csv, ARecordEndsWithCrLf) {
  std::string out;
  // The empty last field still gets its separator, which is why the record ends in a comma before
  // CR LF. The second record is appended to the same string and must leave the first intact.
  AppendCsvRecord(out, {"file", "a,b", ""});
  AppendCsvRecord(out, {"only"});
  EXPECT_EQ(out, "file,\"a,b\",\r\nonly\r\n");
}

TEST(Csv, FormulaTextsGetAnApostropheThatReadingStrips) {
  struct Case {
    const char* text;
    const char* cell;
  } cases[] = {
      {"FT-101", "FT-101"},      {"=1+2", "'=1+2"}, {"+31 20", "'+31 20"},   {"-5 bar", "'-5 bar"},
      {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"},   {"'quoted", "''quoted"}, {"", ""},
      {"it's", "it's"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProtectCsvText(c.text), c.cell) << c.text;
    EXPECT_EQ(UnprotectCsvText(c.cell), c.text) << c.cell;
  }
  // An apostrophe a spreadsheet user typed before plain text stays.
  EXPECT_EQ(UnprotectCsvText("'abc"), "'abc");
}

// Drops the line numbers so that the fields can be compared with a nested list.
std::vector<std::vector<std::string>> Fields(const CsvRead& read) {
  std::vector<std::vector<std::string>> out;
  for (const CsvRecord& r : read.records) out.push_back(r.fields);
  return out;
}

TEST(CsvReader, ReadsWhatSpreadsheetsWrite) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::string text;
    char separator;
    Rows rows;
    std::vector<int> lines;
  } cases[] = {
      {"comma, CR LF", "a,b\r\n1,2\r\n", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"semicolon, LF, no end", "a;b,c;d\n1,5;2;", ';', {{"a", "b,c", "d"}, {"1,5", "2"}}, {1, 2}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "a;b\r\n",
       ';',
       {{"a", "b"}},
       {1}},
      {"quotes",
       "a,b\r\n\"x, \"\"y\"\"\",\"two\r\nlines\"\r\nlast,\r\n",
       ',',
       {{"a", "b"}, {"x, \"y\"", "two\r\nlines"}, {"last"}},
       {1, 2, 4}},
      {"separator in quotes does not count", "\"a;b;c\",d\r\n", ',', {{"a;b;c", "d"}}, {1}},
      {"empty rows left out", "a;b\r\n;\r\n\r\n1;2\r\n;;\r\n", ';', {{"a", "b"}, {"1", "2"}}, {1, 4}},
  };
  for (const Case& c : cases) {
    const CsvRead read = ReadCsv(c.text);
    EXPECT_TRUE(read.ok) << c.name << ": " << read.error;
    EXPECT_EQ(read.separator, c.separator) << c.name;
    EXPECT_EQ(Fields(read), c.rows) << c.name;
    std::vector<int> lines;
    for (const CsvRecord& r : read.records) lines.push_back(r.line);
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// A spreadsheet pads every row with empty cells to its widest: they are not
// kept after a row's last cell, so a row costs what it holds (the header
// keeps them up to the limit). Empty cells
// between full ones are kept; a row full past the limit stops the reading.
TEST(CsvReader, TrailingEmptyCellsAreNotKeptAndARowHasAtMostTheLimit) {
  const std::string pad(5000, ',');
  const std::string wide = [] {
    std::string row;
    for (std::size_t i = 0; i <= kMaxCsvFields; ++i) row += "x,";
    return row;
  }();
  const CsvRead read = ReadCsv("a,b" + pad + "\r\n1,,3" + pad + "\r\n" + std::string(kMaxCsvFields - 1, ',') +
                               "last\r\n" + wide + "\r\nnever,read\r\n");
  ASSERT_EQ(read.records.size(), 3u);
  // The header keeps its empty cells up to the limit: they name columns without a name.
  ASSERT_EQ(read.records[0].fields.size(), kMaxCsvFields);
  EXPECT_EQ(read.records[0].fields[1], "b");
  EXPECT_EQ(read.records[0].fields[2], "");
  EXPECT_EQ(read.records[1].fields, (std::vector<std::string>{"1", "", "3"}));
  ASSERT_EQ(read.records[2].fields.size(), kMaxCsvFields);
  EXPECT_EQ(read.records[2].fields.back(), "last");
  EXPECT_EQ(read.error, "line 4: more than 1024 cells in one row");
}

// A row is held whole while it is built, so its cells' text has a limit: a
// row at the limit reads, one past it (a cell plain or quoted, or the sum of
// its cells) stops the reading there, whatever follows.
TEST(CsvReader, ARowHoldsAtMostTheLimitOfText) {
  const std::string full(kMaxCsvRecordBytes - 2, 'x');
  const CsvRead fits = ReadCsv("a,b\r\n" + full + ",yz\r\n");
  ASSERT_TRUE(fits.ok) << fits.error;
  ASSERT_EQ(fits.records.size(), 2u);
  EXPECT_EQ(fits.records[1].fields[0].size(), full.size());
  const std::string over(kMaxCsvRecordBytes + 1, 'x');
  const std::string half(kMaxCsvRecordBytes / 2 + 1, 'x');
  for (const std::string& row : {over, "\"" + over + "\"", half + "," + half, "1,\"" + half + "\"," + half}) {
    const CsvRead read = ReadCsv("a,b\r\n1,2\r\n" + row + "\r\nnever,read\r\n");
    EXPECT_FALSE(read.ok) << row.size();
    EXPECT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.error, "line 3: more than 64 KiB of text in one row");
  }
}

// Read from a source that gives a few bytes at a time, as from a file: a
// CR LF, a doubled quote, the byte-order mark or the header line cut between
// two pieces reads as in one text.
CsvRead ReadInPieces(std::string_view text, std::size_t piece) {
  CsvReader reader([&text, piece](char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, piece, text.size()});
    text.copy(buffer, n);
    text.remove_prefix(n);
    return n;
  });
  CsvRead out;
  out.separator = reader.separator();
  for (CsvRecord record; reader.Next(record);) out.records.push_back(record);
  out.ok = !reader.failed();
  out.error = reader.error();
  out.errorLine = reader.errorLine();
  return out;
}

TEST(CsvReader, ReadPieceByPieceAsAWholeText) {
  const std::string texts[] = {
      "a,b\r\n1,2\r\n",
      "a;b,c;d\n1,5;2;",
      "\xEF\xBB\xBF"
      "a;b\r\n1;\"\"\"q\"\"\"\r\n",
      "a,b\r\n\"x, \"\"y\"\"\",\"two\r\nlines\"\r\nlast,\r\n",
      "\"a;b\r\nc;d\",e;f,g\r\n1,2\r\n",  // a header line end in quotes
      "a;b\r\n;\r\n\r\n1;2\r\n;;\r\n",
      "a,b\r\n1,2\r\n\"open,3\r\n4,5\r\n",
      "\xEF\xBB",
      "",
  };
  for (const std::string& text : texts) {
    const CsvRead whole = ReadCsv(text);
    for (std::size_t piece : {1, 2, 3, 5}) {
      const CsvRead read = ReadInPieces(text, piece);
      SCOPED_TRACE(testing::Message() << '"' << text << "\" in pieces of " << piece);
      EXPECT_EQ(read.separator, whole.separator);
      EXPECT_EQ(Fields(read), Fields(whole));
      std::vector<int> lines, wholeLines;
      for (const CsvRecord& r : read.records) lines.push_back(r.line);
      for (const CsvRecord& r : whole.records) wholeLines.push_back(r.line);
      EXPECT_EQ(lines, wholeLines);
      EXPECT_EQ(read.ok, whole.ok);
      EXPECT_EQ(read.error, whole.error);
      EXPECT_EQ(read.errorLine, whole.errorLine);
    }
  }
}

TEST(CsvReader, AnUnclosedQuoteKeepsTheRecordsBeforeItAndNamesItsLine) {
  const CsvRead read = ReadCsv("a,b\r\n1,2\r\n\"open,3\r\n4,5\r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.errorLine, 3);
  EXPECT_EQ(read.error, "line 3: a quoted field is not closed");
  EXPECT_EQ(Fields(read), (std::vector<std::vector<std::string>>{{"a", "b"}, {"1", "2"}}));
}

}  // namespace
}  // namespace ventaro

namespace ventaro {
namespace {

TEST(Csv, TextCellsThatASpreadsheetRunsAsFormulasGetAnApostrophe) {
  struct Case {
    const char* text;
    const char* cell;
  } cases[] = {
      {"FT-101", "FT-101"},      {"=1+2", "'=1+2"},
      {"+31 20", "'+31 20"},     {"-5 bar", "'-5 bar"},
      {"@SUM(A1)", "'@SUM(A1)"}, {"\tx", "'\tx"},
      {"'quoted", "''quoted"},   {"", ""},
      {"it's", "it's"},          {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProtectCsvText(c.text), c.cell) << c.text;
    EXPECT_EQ(UnprotectCsvText(c.cell), c.text) << c.cell;
  }
  // An apostrophe a spreadsheet user typed before plain text stays.
  EXPECT_EQ(UnprotectCsvText("'abc"), "'abc");
}

}  // namespace
}  // namespace ventaro
