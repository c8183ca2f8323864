#include <array>

#include "case/item_names.h"
#include "tui/pickbox.h"

namespace ventaro {

namespace {

// The items of a list of names the case is made of.
std::vector<PickboxItem> Items(NameList list) {
  std::vector<PickboxItem> items;
  for (const ItemName& item : NamedItems(list)) items.push_back({item.name, item.description});
  return items;
}

// An empty description is shown as a blank line.
const std::array<PickboxDef, kPickboxCount> kTables = {{
    {5,
     7,
     21,
     27,
     {{"Drive/dir", "Drive selection. Directory operations. Delete files."},
      {"Load case", "Load an existing case file"},
      {"Description", "Input printer header and fluid name etc."},
      {"Fluid", "Input fluid properties and working inlet conditions"},
      {"Pipe", "Input pipe size, roughness and material"},
      {"Device", "Input device type and material"},
      {"Compute", "Compute flow, bore or differential pressure"},
      {"Save case", "Save the case to the actual drive and directory"},
      {"Printout", "Print the case to the printer"},
      {"Flow/dP", "Compute flow from differential or vice versa"},
      {"Load units", "Load an existing  unit file"},
      {"Pick units", "Pick a new selection of units"},
      {"Save units", "Save the actual units as a new unit file"},
      {"Colors", "Select color, positive mono or negative mono"},
      {"Steam tables", "Water and steam by IFC-67 or IAPWS-IF97"}}},
    {5, 8, 11, 30, Items(NameList::kFluids)},
    {5, 8, 14, 27, Items(NameList::kMaterials)},
    {5, 31, 10, 53, Items(NameList::kPipeTypes)},
    {10, 31, 13, 53, Items(NameList::kAsaSchedules)},
    {5, 57, 18, 70, Items(NameList::kAsaSizes)},
    {10, 31, 14, 53, Items(NameList::kDinPressures)},
    {5, 57, 16, 70, Items(NameList::kDinSizes)},
    {5, 29, 15, 51, Items(NameList::kDevices)},
    {5,
     38,
     10,
     58,
     {{"Skip", "Do not save anything"},
      {"Old file", "Select a file from disk to overwrite"},
      {"New name", "Input a new file name"},
      {"Save this", "Save the file with this name"}}},
    {5,
     38,
     9,
     58,
     {{"Skip", "Do not save anything"},
      {"Old file", "Select a file from disk to overwrite"},
      {"New name", "Input a new file name"}}},
    {11,
     10,
     20,
     35,
     {{"Change drive", "Select a new existing drive"},
      {"Change directory", "Select path (.. and \\ permitted)"},
      {"New directory", "Create subdirectory to current directory"},
      {"See files", "See the files in current directory"},
      {"Wide files", "See condensed current directory"},
      {"Remove directory", "Remove an empty directory"},
      {"Delete file", "Delete a file from current directory"},
      {"DOS shell", "Call DOS services. Return with EXIT"}}},
    // Longer than their boxes: they scroll. The schedules shown are those of
    // the size chosen before (screens/pipe_input.cpp).
    {5, 55, 20, 70, Items(NameList::kAsmeSizes)},
    {11, 31, 22, 53, Items(NameList::kAsmeSchedules)},
}};

// Has no items, which makes Pickbox clear the item name and return Esc.
const PickboxDef kNoTable{};

}  // namespace

// The named lists sit in the table at their own numbers.
static_assert(static_cast<int>(PickboxList::kFluids) == 2 && static_cast<int>(PickboxList::kDevices) == 9 &&
              static_cast<int>(PickboxList::kAsmeSchedules) == kPickboxCount);

const PickboxDef& PickboxTable(PickboxList list) {
  const int number = static_cast<int>(list);
  if (number < 1 || number > kPickboxCount) return kNoTable;
  return kTables[static_cast<std::size_t>(number - 1)];
}

}  // namespace ventaro
