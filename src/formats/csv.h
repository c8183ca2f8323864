#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/utf8.h"  // ValidUtf8: text for a UTF-8 file

namespace ventaro {

// Comma-separated values as spreadsheets read them (RFC 4180): fields joined
// by commas, records ended by CR LF, a field between double quotes (its own
// quotes doubled) when it holds a comma, a double quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view field);
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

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

// Reads CSV as spreadsheets write it: UTF-8 with or without a byte-order
// mark, CR LF or LF line ends, quoted fields (with doubled quotes, and line
// ends inside), and a comma or semicolon separator, whichever the first
// record (the header) holds more of outside quotes. Records whose fields are
// all empty are left out. A quoted field that is not closed stops reading:
// the records before it are kept and the error names its line.
CsvRead ReadCsv(std::string_view text);

}  // namespace ventaro
