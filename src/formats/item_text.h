#pragma once
// Items of the comma-separated file lines: case, unit and state files share them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace ventaro {

// Reads items in order. Commas and line ends (CR LF, LF or CR) both separate
// items; blanks before an item are skipped; a text may stand in double quotes
// or run unquoted to the next separator; a Ctrl-Z ends the text as on old
// disks. Every read either succeeds or leaves a message naming the line and item.
class ItemReader {
 public:
  // A UTF-8 byte order mark from a text editor is skipped.
  explicit ItemReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
  }
  // The items of one line of a longer text, numbered as that line: a line end
  // is the end, and is said as such.
  ItemReader(std::string_view line, int lineNumber) : text_(line), line_(lineNumber), oneLine_(true) {}

  bool Text(std::string& out, const char* field);
  bool Real(float& out, const char* field);
  bool Integer(std::int16_t& out, const char* field);
  // True when an item follows (blanks and line ends skipped).
  bool MoreItems();
  // What is left after the items read: the text from the next item, or from
  // the start of the next line when the last item ended its line.
  std::string_view Rest() const { return text_.substr(std::min(pos_, text_.size())); }
  // The line of the next item.
  int line() const { return line_; }

  // "Line 6, item 3 (inletPressure): not a number"
  const std::string& error() const { return error_; }
  // The item just read is not one the field takes: false, with the problem as the error.
  bool Refuse(const char* field, const char* problem) { return Fail(field, problem); }

  static constexpr std::size_t kMaxText = 255;

 private:
  enum class Token { kQuoted, kPlain };
  bool Next(std::string& raw, Token& kind, const char* field);
  bool Fail(const char* field, const char* problem);
  bool AtEnd() const { return pos_ >= text_.size() || text_[pos_] == '\x1A'; }
  bool AtLineEnd() const { return !AtEnd() && (text_[pos_] == '\r' || text_[pos_] == '\n'); }
  void Separator();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1, item_ = 1;           // position of the next item
  int itemLine_ = 1, itemIndex_ = 1;  // position of the item being read
  bool oneLine_ = false;
  std::string error_;
};

// Builds CR LF lines of comma-separated items.
class ItemWriter {
 public:
  // Between double quotes. A double quote would end the text early and a
  // control character would break the line, so they are written as an
  // apostrophe and a blank; texts are cut to what the reader accepts.
  void Text(const std::string& text);
  // The shortest text that reads back to the same 32-bit value.
  void Real(float value);
  void Integer(long value);
  void EndLine();
  std::string Take() { return std::move(out_); }

 private:
  void Comma();
  std::string out_;
  bool lineStart_ = true;
};

}  // namespace ventaro
