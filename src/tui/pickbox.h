#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "case/item_names.h"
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

// The built-in pickboxes; those between the menu and the save dialogs, and
// those after the drive menu, show the named lists of a case, under the
// lists' own numbers. A list longer than its box scrolls.
enum class PickboxList : int {
  kMainMenu = 1,
  kFluids = static_cast<int>(NameList::kFluids),
  kMaterials = static_cast<int>(NameList::kMaterials),
  kPipeTypes = static_cast<int>(NameList::kPipeTypes),
  kAsaSchedules = static_cast<int>(NameList::kAsaSchedules),
  kAsaSizes = static_cast<int>(NameList::kAsaSizes),
  kDinPressures = static_cast<int>(NameList::kDinPressures),
  kDinSizes = static_cast<int>(NameList::kDinSizes),
  kDevices = static_cast<int>(NameList::kDevices),
  kSaveNamed = 10,    // saving what has a name: also "Save this"
  kSaveUnnamed = 11,  // saving what has none yet
  kDriveDirectory = 12,
  kAsmeSizes = static_cast<int>(NameList::kAsmeSizes),
  kAsmeSchedules = static_cast<int>(NameList::kAsmeSchedules),
};
inline constexpr int kPickboxCount = 14;

// The pickbox that shows a named list.
inline constexpr PickboxList PickboxOf(NameList list) { return static_cast<PickboxList>(list); }

// The table of a built-in pickbox; an empty one for a value outside them.
const PickboxDef& PickboxTable(PickboxList list);

// Runs a built-in pickbox. selection is in/out (0 counts as 1); itemName gets
// the chosen item's name. Returns the ending key (13, 27, -81, or the
// upper-case hotkey). The letters name the rows shown: in a list that
// scrolls, Left and Right go a page back and forward.
KeyCode Pickbox(Tui& tui, PickboxList list, std::int16_t& selection, std::string& itemName);
// The same over a table the caller adjusted (an item named for this system);
// leaveKeys also end it, with the item under the bar taken.
KeyCode Pickbox(Tui& tui, const PickboxDef& def, std::int16_t& selection, std::string& itemName,
                std::span<const KeyCode> leaveKeys = {});

}  // namespace ventaro
