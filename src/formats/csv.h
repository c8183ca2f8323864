#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"  // ValidUtf8: text for a UTF-8 file

namespace ventaro {

// Comma-separated values as spreadsheets read them (RFC 4180): fields joined
// by commas (or semicolons, the dialect of decimal-comma locales), records
// ended by CR LF, a field between double quotes (its own quotes doubled) when
// it holds the separator, a double quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view field, char separator = ',');
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields, char separator = ',');

// A spreadsheet takes a cell that begins with = + - @, a tab or a CR as a
// formula; such a text cell gets a leading apostrophe, and so does one that
// begins with an apostrophe, so that reading strips exactly one again.
// Numbers are written as they are and do not go through these.
std::string ProtectCsvText(std::string_view text);
std::string UnprotectCsvText(std::string_view cell);

// One record of a CSV file and the line it starts on (from 1).
struct CsvRecord {
  int line = 0;
  std::vector<std::string> fields;
};

struct CsvRead {
  bool ok = false;
  char separator = ',';
  std::vector<CsvRecord> records;
  std::string error;  // "line 4: a quoted field is not closed"
  int errorLine = 0;
};

// The cells a record may hold up to its last that is not empty; empty cells
// after that are not kept.
inline constexpr std::size_t kMaxCsvFields = 1024;
// The text a record's cells may hold in all (separators and quotes aside): a
// meter list's widest row holds a few kilobytes, and a row is held whole while
// it is built.
inline constexpr std::size_t kMaxCsvRecordBytes = 64 * 1024;

// Reads CSV record by record from a source of bytes, as ReadCsv reads a whole
// text, holding no more than the record being read (and the header line,
// which names the separator, until it has been read). A record's empty
// fields after its last that is not empty are left out (the header's only
// beyond kMaxCsvFields: they name columns without a name); a record with more
// than kMaxCsvFields fields up to that one, or more than kMaxCsvRecordBytes
// of cell text, stops the reading, as an unclosed quote does (error() says
// which line).
class CsvReader {
 public:
  // Fills buffer with up to size bytes and returns how many, 0 at the end.
  // Its exceptions pass through Next.
  using Source = std::function<std::size_t(char* buffer, std::size_t size)>;
  explicit CsvReader(Source source);

  // The next record whose fields are not all blank; false at the end, and at
  // a quoted field that is not closed (error() then says so).
  bool Next(CsvRecord& record);
  char separator();
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }  // "line 4: a quoted field is not closed"
  int errorLine() const { return errorLine_; }

 private:
  void Start();
  bool Fill();
  bool AtEnd() { return pos_ == buffer_.size() && !Fill(); }
  bool ReadRecord(CsvRecord& record);
  bool ReadQuoted(std::string& field);
  bool TooLong(int line);

  Source source_;
  std::string buffer_;
  std::size_t pos_ = 0;
  bool started_ = false;
  bool ended_ = false;  // the source has given its last byte
  char separator_ = ',';
  int line_ = 1;
  std::string error_;
  int errorLine_ = 0;
  bool headerRead_ = false;  // the first record with something in it has been read
};

// Reads CSV as spreadsheets write it: UTF-8 with or without a byte-order
// mark, CR LF or LF line ends, quoted fields (with doubled quotes, and line
// ends inside), and a comma or semicolon separator, whichever the first
// record (the header) holds more of outside quotes. Records whose fields are
// all empty or blanks are left out. A quoted field that is not closed stops reading:
// the records before it are kept and the error names its line.
CsvRead ReadCsv(std::string_view text);

}  // namespace ventaro
