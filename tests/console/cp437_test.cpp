#include "console/cp437.h"

#include <gtest/gtest.h>

namespace ventaro {
namespace {

TEST(Cp437, GlyphsOfTheProgramsScreens) {
  struct Case {
    std::uint8_t byte;
    char32_t unicode;
  };
  const Case cases[] = {
      {0xB0, U'\u2591'}, {0xC9, U'\u2554'}, {0x1A, U'\u2192'}, {0xFD, U'\u00B2'},
      {0xBA, U'\u2551'}, {0xCD, U'\u2550'}, {0xDB, U'\u2588'}, {0x80, U'\u00C7'},
      {0xE6, U'\u00B5'}, {0xFF, U'\u00A0'}, {0x7F, U'\u2302'}, {0x00, U' '},
      {'A', U'A'},       {0x07, U'\u2022'},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(c.byte), c.unicode) << int(c.byte);
}

TEST(Cp437, Utf8TextAndTypedCharactersBack) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD A\xB0\xFD"), "\u2554\u2550 A\u2591\u00B2");
  EXPECT_EQ(Cp437ToUtf8(""), "");
  // Every upper byte but the non-breaking blank reads back from its glyph.
  for (int b = 0x80; b < 0xFF; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(b)), b) << b;
  EXPECT_EQ(UnicodeToCp437(U'x'), 'x');
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);  // the euro sign has no byte
  EXPECT_EQ(UnicodeToCp437(U'\n'), -1);
}

}  // namespace
}  // namespace ventaro
