#include "formats/csv.h"

namespace ventaro {

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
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

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvField(out, fields[i]);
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

// Which separator the header line uses: the one that occurs more often
// outside quotes before the first line end.
char FindSeparator(std::string_view text) {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted) {
      if (c == '\n' || c == '\r') break;
      if (c == ',') ++commas;
      if (c == ';') ++semicolons;
    }
  }
  return semicolons > commas ? ';' : ',';
}

bool AllEmpty(const std::vector<std::string>& fields) {
  for (const std::string& f : fields)
    if (!f.empty()) return false;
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

CsvRead ReadCsv(std::string_view text) {
  CsvRead out;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  out.separator = FindSeparator(text);
  const char sep = out.separator;

  std::size_t pos = 0;
  int line = 1;
  while (pos < text.size()) {
    CsvRecord record;
    record.line = line;
    std::string field;
    bool recordEnded = false;
    while (!recordEnded) {
      if (pos < text.size() && text[pos] == '"') {
        // A quoted field runs to the quote that is not doubled.
        const int startLine = line;
        ++pos;
        bool closed = false;
        while (pos < text.size()) {
          const char c = text[pos++];
          if (c == '"') {
            if (pos < text.size() && text[pos] == '"') {
              field += '"';
              ++pos;
              continue;
            }
            closed = true;
            break;
          }
          if (c == '\n') ++line;
          field += c;
        }
        if (!closed) {
          out.error = "line " + std::to_string(startLine) + ": a quoted field is not closed";
          out.errorLine = startLine;
          return out;
        }
      }
      // The rest of the field up to the separator or the line end; after a
      // closing quote spreadsheets write nothing, but take what stands there.
      while (pos < text.size() && text[pos] != sep && text[pos] != '\n' && text[pos] != '\r') field += text[pos++];
      record.fields.push_back(std::move(field));
      field.clear();
      if (pos >= text.size()) {
        recordEnded = true;
      } else if (text[pos] == sep) {
        ++pos;
      } else {
        if (text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        ++line;
        recordEnded = true;
      }
    }
    if (!AllEmpty(record.fields)) out.records.push_back(std::move(record));
  }
  out.ok = true;
  return out;
}

}  // namespace ventaro
