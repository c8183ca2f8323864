#pragma once
#include <cstdint>

namespace ventaro {

// The five screen settings, in the order the state carry-over line stores them.
struct ScreenState {
  std::int16_t videoSegment = 0;
  std::int16_t colorScheme = 0;   // 1 colour, 2 positive mono, 3 negative mono; 0 = not chosen
  std::int16_t normalAttr = 0;    // while a popup is open: the popup attribute
  std::int16_t inverseAttr = 0;
  std::int16_t cursorEndLine = 7;
};

}  // namespace ventaro
