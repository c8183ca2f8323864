#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tui/tui.h"

namespace ventaro {

struct PickboxItem {
  std::string name;
  std::string description;
};

struct PickboxDef {
  int top = 0, left = 0, bottom = 0, right = 0;
  std::vector<PickboxItem> items;
};

// The twelve built-in pickbox tables, by number 1..12.
const PickboxDef& PickboxTable(int number);

// Runs pickbox number. selection is in/out (0 counts as 1); itemName gets the
// chosen item's name. Returns the ending key (13, 27, -81, or the upper-case hotkey).
KeyCode Pickbox(Tui& tui, int number, std::int16_t& selection, std::string& itemName);
// The same over a table the caller adjusted (an item named for this system).
KeyCode Pickbox(Tui& tui, const PickboxDef& def, std::int16_t& selection, std::string& itemName);

}  // namespace ventaro
