#include "formats/csv.h"

#include <algorithm>
#include <utility>

namespace ventaro {

void AppendCsvField(std::string& out, std::string_view field, char separator) {
  const char special[] = {separator, '"', '\r', '\n'};
  if (field.find_first_of(std::string_view(special, 4)) == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields, char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += separator;
    AppendCsvField(out, fields[i], separator);
  }
  out += "\r\n";
}

namespace {

bool StartsFormula(std::string_view text) {
  if (text.empty()) return false;
  switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'':
      return true;
    default:
      return false;
  }
}

// A spreadsheet row of blank cells (spaces, tabs) is no record.
bool AllBlank(const std::vector<std::string>& fields) {
  for (const std::string& f : fields)
    if (f.find_first_not_of(" \t") != std::string::npos) return false;
  return true;
}

}  // namespace

std::string ProtectCsvText(std::string_view text) {
  std::string out;
  if (StartsFormula(text)) out += '\'';
  out += text;
  return out;
}

std::string UnprotectCsvText(std::string_view cell) {
  if (cell.size() >= 2 && cell.front() == '\'' && StartsFormula(cell.substr(1))) return std::string(cell.substr(1));
  return std::string(cell);
}

namespace {

constexpr std::size_t kReadPiece = std::size_t{1} << 16;
// How far ahead the header line is read to find its separator.
constexpr std::size_t kMaxHeaderScan = std::size_t{1} << 20;

// Where the header line ends outside quotes, from the scan's state; npos
// while it goes on. Counts the separators met on the way.
struct HeaderScan {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  std::size_t scanned = 0;
  bool Ended(std::string_view text) {
    for (; scanned < text.size(); ++scanned) {
      const char c = text[scanned];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted) {
        if (c == '\n' || c == '\r') return true;
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
      }
    }
    return false;
  }
};

}  // namespace

CsvReader::CsvReader(Source source) : source_(std::move(source)) {}

bool CsvReader::Fill() {
  if (ended_) return false;
  buffer_.erase(0, pos_);
  pos_ = 0;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kReadPiece);
  const std::size_t got = source_(buffer_.data() + had, kReadPiece);
  buffer_.resize(had + got);
  ended_ = got == 0;
  return got > 0;
}

// The separator is the one of comma and semicolon that the header line holds
// more of outside quotes, so the whole line is read ahead first.
void CsvReader::Start() {
  started_ = true;
  while (buffer_.size() < 3 && Fill()) {
  }
  if (std::string_view(buffer_).substr(0, 3) == "\xEF\xBB\xBF") buffer_.erase(0, 3);
  // Nothing is taken from the buffer yet, so filling it keeps what was scanned in place.
  HeaderScan scan;
  // A header line past the row limit is refused as a row when it is read.
  while (!scan.Ended(buffer_) && buffer_.size() <= kMaxHeaderScan && Fill()) {
  }
  separator_ = scan.semicolons > scan.commas ? ';' : ',';
}

char CsvReader::separator() {
  if (!started_) Start();
  return separator_;
}

// A record whose cells hold more text than a row may: the reading stops there.
bool CsvReader::TooLong(int line) {
  error_ = "line " + std::to_string(line) + ": more than " + std::to_string(kMaxCsvRecordBytes / 1024) +
           " KiB of text in one row";
  errorLine_ = line;
  return false;
}

// A quoted field runs to the quote that is not doubled.
bool CsvReader::ReadQuoted(std::string& field) {
  const int startLine = line_;
  ++pos_;
  while (!AtEnd()) {
    const char c = buffer_[pos_++];
    if (c == '"') {
      if (AtEnd() || buffer_[pos_] != '"') return true;
      field += '"';
      ++pos_;
      continue;
    }
    if (c == '\n') ++line_;
    field += c;
    if (field.size() > kMaxCsvRecordBytes) return TooLong(startLine);
  }
  error_ = "line " + std::to_string(startLine) + ": a quoted field is not closed";
  errorLine_ = startLine;
  return false;
}

bool CsvReader::ReadRecord(CsvRecord& record) {
  record.line = line_;
  record.fields.clear();
  std::string field;
  // Empty fields are counted, and kept only once a field with something
  // follows: a spreadsheet pads rows with empty cells to its widest.
  std::size_t empties = 0;
  std::size_t bytes = 0;
  for (;;) {
    if (!AtEnd() && buffer_[pos_] == '"' && !ReadQuoted(field)) return false;
    // The rest of the field up to the separator or the line end; after a
    // closing quote spreadsheets write nothing, but take what stands there.
    while (!AtEnd()) {
      const std::size_t stop = buffer_.find_first_of(std::string_view(separator_ == ';' ? ";\r\n" : ",\r\n"), pos_);
      const std::size_t to = stop == std::string::npos ? buffer_.size() : stop;
      field.append(buffer_, pos_, to - pos_);
      pos_ = to;
      if (bytes + field.size() > kMaxCsvRecordBytes) return TooLong(record.line);
      if (stop != std::string::npos) break;
    }
    bytes += field.size();
    if (field.empty()) {
      ++empties;
    } else {
      if (record.fields.size() + empties >= kMaxCsvFields) {
        error_ = "line " + std::to_string(record.line) + ": more than " + std::to_string(kMaxCsvFields) +
                 " cells in one row";
        errorLine_ = record.line;
        return false;
      }
      record.fields.resize(record.fields.size() + empties);
      empties = 0;
      record.fields.push_back(std::move(field));
      field.clear();
    }
    if (!AtEnd() && buffer_[pos_] == separator_) {
      ++pos_;
      continue;
    }
    // The header keeps its empty cells (up to the limit): they name the
    // columns that have no name.
    if (!headerRead_) record.fields.resize(std::min(kMaxCsvFields, record.fields.size() + empties));
    if (AtEnd()) return true;
    if (buffer_[pos_] == '\r') ++pos_;
    if (!AtEnd() && buffer_[pos_] == '\n') ++pos_;
    ++line_;
    return true;
  }
}

bool CsvReader::Next(CsvRecord& record) {
  if (!started_) Start();
  while (!failed() && !AtEnd()) {
    if (!ReadRecord(record)) return false;
    if (!AllBlank(record.fields)) return headerRead_ = true;
  }
  return false;
}

CsvRead ReadCsv(std::string_view text) {
  CsvReader reader([&text](char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, text.size());
    text.copy(buffer, n);
    text.remove_prefix(n);
    return n;
  });
  CsvRead out;
  out.separator = reader.separator();
  for (CsvRecord record; reader.Next(record);) out.records.push_back(std::move(record));
  out.ok = !reader.failed();
  out.error = reader.error();
  out.errorLine = reader.errorLine();
  return out;
}

}  // namespace ventaro
