#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ventaro {

// The one reading of UTF-8 text (cells of a list, file names, typed names):
// a well-formed sequence is its character; anything else (a byte of another
// encoding, a cut sequence, an overlong form, a surrogate, a value above
// U+10FFFF) is U+FFFD, one for each maximal start of a sequence, so that the
// text after it is read as it stands.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

struct Utf8Char {
  char32_t code = kReplacementCharacter;
  std::size_t size = 1;  // the bytes it takes, at least one
  bool valid = false;
};

// The character at the start of bytes, which is not empty.
Utf8Char DecodeUtf8Char(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);
std::u32string DecodeUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t code);

// The bytes as valid UTF-8: well-formed characters as they are, each invalid
// sequence U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// The bytes as a terminal may show them: control characters (C0, DEL, C1)
// and bytes that are not UTF-8 written as \x1b, \x00, \xc2\x85, the rest as it is,
// so that a cell can neither drive the terminal nor cut a message short.
std::string ShownText(std::string_view bytes);

// ValidUtf8(bytes) cut to its first characters characters, never inside one.
std::string CutUtf8(std::string_view bytes, std::size_t characters);

// Letters A-Z lower-cased and no other byte touched: names of files, items
// and columns compare without case the same in every locale.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
std::string AsciiLower(std::string_view text);
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace ventaro
