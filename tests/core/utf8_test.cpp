#include "core/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ventaro {
namespace {

const std::string r = "\xEF\xBF\xBD";  // U+FFFD

// Valid text stays as it is; each maximal start of a sequence that is not a
// character becomes one U+FFFD and what follows it is read as it stands.
TEST(Utf8, InvalidSequencesBecomeOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::string text;
    std::u32string codes;
  } cases[] = {
      {"plain.CAS", "plain.CAS", U"plain.CAS"},
      {"m\xC2\xB3/h \xE2\x82\xAC \xF0\x9F\x98\x80", "m\xC2\xB3/h \xE2\x82\xAC \xF0\x9F\x98\x80",
       U"m\u00B3/h \u20AC \U0001F600"},
      {"\xF4\x8F\xBF\xBF\xEF\xBF\xBD", "\xF4\x8F\xBF\xBF\xEF\xBF\xBD", U"\U0010FFFF\uFFFD"},  // the last, U+FFFD itself
      {"M\xDC"
       "LLER.CAS",
       "M" + r + "LLER.CAS", U"M\uFFFDLLER.CAS"},  // Latin-1
      {"\xE9"
       "AB",
       r + "AB", U"\uFFFDAB"},               // Windows-1252: E9 looks like a lead byte of three
      {"\x80\xBF", r + r, U"\uFFFD\uFFFD"},  // lone continuations
      {"\xC0\xAF", r + r, U"\uFFFD\uFFFD"},  // overlong
      {"\xC1\xBF", r + r, U"\uFFFD\uFFFD"},
      {"\xE0\x80\xAF", r + r + r, U"\uFFFD\uFFFD\uFFFD"},                // overlong, three bytes
      {"\xF0\x8F\xBF\xBF", r + r + r + r, U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // overlong, four bytes
      {"\xED\xA0\x80", r + r + r, U"\uFFFD\uFFFD\uFFFD"},                // a surrogate
      {"\xED\xBF\xBF", r + r + r, U"\uFFFD\uFFFD\uFFFD"},
      {"\xED\x9F\xBF", "\xED\x9F\xBF", U"\uD7FF"},                       // just below the surrogates
      {"\xF4\x90\x80\x80", r + r + r + r, U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xF5\x80\x80\x80", r + r + r + r, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut \xE2\x82", "cut " + r, U"cut \uFFFD"},  // cut at the end: one replacement
      {"\xE2\x82"
       "A",
       r + "A", U"\uFFFDA"},  // cut in the middle
      {"\xF0\x9F\x98", r, U"\uFFFD"},
      {"\xF0\x9F\x98\xF0\x9F\x98\x80", r + "\xF0\x9F\x98\x80", U"\uFFFD\U0001F600"},
      {"\xFF\xFE", r + r, U"\uFFFD\uFFFD"},
      {std::string("nul\0x", 5), std::string("nul\0x", 5), std::u32string(U"nul\0x", 5)},
      {"", "", U""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(DecodeUtf8(c.bytes), c.codes) << c.bytes;
    EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.text) << c.bytes;
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.bytes))) << c.bytes;
    std::string encoded;
    for (char32_t code : c.codes) AppendUtf8(encoded, code);
    EXPECT_EQ(encoded, c.text) << c.bytes;
  }
}

TEST(Utf8, OneCharacterAndTheBytesItTakes) {
  struct Case {
    std::string bytes;
    char32_t code;
    std::size_t size;
    bool valid;
  } cases[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA9x", U'\u00E9', 2, true},
      {"\xE2\x82\xAC", U'\u20AC', 3, true},
      {"\xF0\x9F\x98\x80", U'\U0001F600', 4, true},
      {"\xE2\x82", U'\uFFFD', 2, false},
      {"\xE2"
       "A",
       U'\uFFFD', 1, false},
      {"\xED\xA0\x80", U'\uFFFD', 1, false},
      {"\xF0\x9F\x98"
       "A",
       U'\uFFFD', 3, false},
      {"\xBF", U'\uFFFD', 1, false},
  };
  for (const Case& c : cases) {
    const Utf8Char got = DecodeUtf8Char(c.bytes);
    EXPECT_EQ(got.code, c.code) << c.bytes;
    EXPECT_EQ(got.size, c.size) << c.bytes;
    EXPECT_EQ(got.valid, c.valid) << c.bytes;
  }
  // What the one reading cannot write comes out as U+FFFD too.
  std::string out;
  AppendUtf8(out, 0xD800);
  AppendUtf8(out, 0x110000);
  EXPECT_EQ(out, r + r);
}

// A cut counts characters, never bytes, and never splits one; an invalid
// sequence counts as its one replacement.
TEST(Utf8, CutToCharacters) {
  struct Case {
    std::string bytes;
    std::size_t characters;
    std::string text;
  } cases[] = {
      {"ABCDEFGHIJ", 8, "ABCDEFGH"},
      {"ABC", 8, "ABC"},
      {"ABC", 0, ""},
      {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\xA9", 6,
       "\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC"},  // two-byte characters: 12 bytes
      {"a\xE2\x82\xAC\xF0\x9F\x98\x80z", 2, "a\xE2\x82\xAC"},
      {"a\xE2\x82\xAC\xF0\x9F\x98\x80z", 3, "a\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"\xE9"
       "ABCDEFGHIJ",
       8, r + "ABCDEFG"},
      {"AB\xE2\x82", 3, "AB" + r},  // the cut sequence at the end is a character
      {"\xE2\x82\xE2\x82\xAC", 1, r},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CutUtf8(c.bytes, c.characters), c.text) << c.bytes << " to " << c.characters;
    EXPECT_TRUE(IsValidUtf8(CutUtf8(c.bytes, c.characters))) << c.bytes;
  }
}

// Only A-Z change: a byte of a UTF-8 character (\xC3 of "Ä") is no letter, in
// whatever locale.
TEST(Utf8, AsciiLowerCase) {
  EXPECT_EQ(AsciiLower("FT-1.CAS"), "ft-1.cas");
  EXPECT_EQ(AsciiLower("\xC3\x84@[`{Z"), "\xC3\x84@[`{z");
  EXPECT_EQ(AsciiLower(std::string("A\0B", 3)), std::string("a\0b", 3));
  EXPECT_EQ(AsciiLower('Q'), 'q');
  EXPECT_EQ(AsciiLower('\xC4'), '\xC4');
  EXPECT_TRUE(EqualIgnoringAsciiCase("Plant.CSV", "pLANT.csv"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("ab", "abc"));
  EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
}

}  // namespace
}  // namespace ventaro
