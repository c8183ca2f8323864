#pragma once
#include <string>
#include <string_view>

#include "formats/screen_state.h"

namespace ventaro {

// The one-line state carry-over text: the chosen case name and the five screen settings.
struct CarryOverState {
  std::string caseName;
  ScreenState screen;
};

std::string WriteStateLine(const CarryOverState& state);

struct StateLineRead {
  bool ok = false;
  std::string error;
  CarryOverState state;
};

StateLineRead ReadStateLine(std::string_view text);

}  // namespace ventaro
