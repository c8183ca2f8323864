#pragma once
#include <array>
#include <cstdint>

namespace ventaro {

// One block-letter glyph: five rows of exactly width code page 437 cells.
struct BigGlyph {
  int width = 0;
  std::array<const char*, 5> rows{};
};

// The glyph of a character, or nullptr when the font has none.
const BigGlyph* FindBigGlyph(unsigned char ch);

}  // namespace ventaro
