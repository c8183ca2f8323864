#include "formats/item_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "formats/number_text.h"

namespace ventaro {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The parameter is unsigned so that bytes from 0x80 up, such as accented letters, pass; as a
// negative char they would compare below 0x20 and be refused.
bool IsBinary(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

// [sign] digits [. digits] [E|D [sign] digits], at least one mantissa digit;
// the result is the same number in the form from_chars takes.
bool NumberSyntax(const std::string& raw, std::string& plain) {
  std::size_t i = 0;
  plain.clear();
  if (i < raw.size() && (raw[i] == '+' || raw[i] == '-')) {
    // from_chars takes a minus but no plus, so "+5" becomes "5" and "-5" stays as it is.
    if (raw[i] == '-') plain.push_back('-');
    ++i;
  }
  bool digits = false;
  while (i < raw.size() && IsDigit(raw[i])) plain.push_back(raw[i++]), digits = true;
  if (i < raw.size() && raw[i] == '.') {
    plain.push_back(raw[i++]);
    while (i < raw.size() && IsDigit(raw[i])) plain.push_back(raw[i++]), digits = true;
  }
  if (!digits) return false;
  if (i < raw.size() && (raw[i] == 'E' || raw[i] == 'e' || raw[i] == 'D' || raw[i] == 'd')) {
    // An exponent written with D becomes E, the letter from_chars knows: "1.5D3" gives "1.5E3".
    plain.push_back('E');
    ++i;
    if (i < raw.size() && (raw[i] == '+' || raw[i] == '-')) plain.push_back(raw[i++]);
    bool expDigits = false;
    while (i < raw.size() && IsDigit(raw[i])) plain.push_back(raw[i++]), expDigits = true;
    if (!expDigits) return false;
  }
  return i == raw.size();
}

}  // namespace

bool ItemReader::Fail(const char* field, const char* problem) {
  error_ =
      "Line " + std::to_string(itemLine_) + ", item " + std::to_string(itemIndex_) + " (" + field + "): " + problem;
  return false;
}

void ItemReader::Separator() {
  if (AtEnd()) {
    ++item_;  // a missing item would have followed on this line
    return;
  }
  if (text_[pos_] == ',') {
    ++pos_;
    ++item_;
    return;
  }
  if (text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else {
    ++pos_;  // '\n'
  }
  ++line_;
  item_ = 1;
}

bool ItemReader::MoreItems() {
  while (!AtEnd() && (IsBlank(text_[pos_]) || AtLineEnd())) Separator();
  return !AtEnd();
}

bool ItemReader::Next(std::string& raw, Token& kind, const char* field) {
  while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
  itemLine_ = line_;
  itemIndex_ = item_;
  raw.clear();
  if (AtEnd()) return Fail(field, oneLine_ ? "the line ends early" : "the file ends early");
  if (text_[pos_] == '"') {
    kind = Token::kQuoted;
    const std::size_t start = ++pos_;
    while (!AtEnd() && text_[pos_] != '"' && !AtLineEnd()) ++pos_;
    if (AtEnd() || text_[pos_] != '"') return Fail(field, "no closing double quote");
    raw.assign(text_.substr(start, pos_ - start));
    ++pos_;
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
    if (!AtEnd() && text_[pos_] != ',' && !AtLineEnd()) return Fail(field, "text after the closing quote");
  } else {
    kind = Token::kPlain;
    const std::size_t start = pos_;
    while (!AtEnd() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    std::size_t end = pos_;
    while (end > start && IsBlank(text_[end - 1])) --end;
    raw.assign(text_.substr(start, end - start));
    // A double quote could never be written back inside a text; it reads as
    // the apostrophe the writer would put in its place.
    std::replace(raw.begin(), raw.end(), '"', '\'');
  }
  if (raw.size() > kMaxText) return Fail(field, "text too long");
  for (char c : raw)
    if (IsBinary(static_cast<unsigned char>(c))) return Fail(field, "binary data");
  Separator();
  return true;
}

bool ItemReader::Text(std::string& out, const char* field) {
  Token kind;
  if (!Next(out, kind, field)) return false;
  return true;
}

bool ItemReader::Real(float& out, const char* field) {
  std::string raw, plain;
  Token kind;
  if (!Next(raw, kind, field)) return false;
  // A number between quotes is refused even when its digits are good. Next has already moved on,
  // but Fail still names this item.
  if (kind == Token::kQuoted || !NumberSyntax(raw, plain)) return Fail(field, "not a number");
  const char* first = plain.data();
  const char* last = first + plain.size();
  float value = 0;
  const auto res = std::from_chars(first, last, value);
  if (res.ec == std::errc::result_out_of_range) {
    // Tell an underflow (read as 0, as the old program did) from an overflow.
    double wide = 0;
    bool tiny;
    // 1E-50 does not fit a float but fits a double, where it is below 1 and so an underflow; 1E50
    // is an overflow and fails. 1E-400 fits neither, so the sign of the exponent decides.
    if (std::from_chars(first, last, wide).ec == std::errc()) {
      tiny = std::fabs(wide) < 1;
    } else {
      const std::size_t e = plain.find('E');
      tiny = e != std::string::npos && plain[e + 1] == '-';
    }
    if (!tiny) return Fail(field, "number out of range");
    value = plain[0] == '-' ? -0.0f : 0.0f;
  } else if (res.ec != std::errc() || res.ptr != last) {
    return Fail(field, "not a number");
  }
  out = value;
  return true;
}

bool ItemReader::Integer(std::int16_t& out, const char* field) {
  float value = 0;
  if (!Real(value, field)) return false;
  // Real has already accepted the syntax, so "1E3" and "12.0" are good whole numbers here while
  // "12.5" is not.
  if (value != std::floor(value)) return Fail(field, "not a whole number");
  if (value < -32768 || value > 32767) return Fail(field, "number out of range");
  out = static_cast<std::int16_t>(value);
  return true;
}

void ItemWriter::Comma() {
  if (!lineStart_) out_.push_back(',');
  lineStart_ = false;
}

void ItemWriter::Text(const std::string& text) {
  Comma();
  out_.push_back('"');
  const std::size_t n = std::min(text.size(), ItemReader::kMaxText);
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[i];
    out_.push_back(c == '"' ? '\'' : IsBinary(static_cast<unsigned char>(c)) ? ' ' : c);
  }
  out_.push_back('"');
}

void ItemWriter::Real(float value) {
  Comma();
  // NumberSyntax has no form for infinity or NaN, so such a value is written as 0 to keep the line
  // readable.
  out_ += std::isfinite(value) ? FileNumberText(value) : "0";
}

void ItemWriter::Integer(long value) {
  Comma();
  out_ += std::to_string(value);
}

void ItemWriter::EndLine() {
  out_ += "\r\n";
  lineStart_ = true;
}

}  // namespace ventaro
