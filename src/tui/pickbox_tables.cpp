/*
 * Holds the built-in menus as box coordinates with their items, and hands them out by number. The
 * order of the tables is their number and the order of the items is the selection value that
 * Pickbox returns, so inserting or moving either changes what callers receive. The tables are
 * built once during static initialisation and are constant afterwards; a caller that needs a
 * different item name passes its own adjusted copy to the other Pickbox overload. In the tables
 * written out here, the box has one row per item between its borders: the main menu runs from row
 * 5 to 20, which leaves 14 rows for 14 items.
 */
#include <array>

#include "engine/device_table.h"
#include "tui/pickbox.h"

namespace ventaro {

namespace {

// The device kinds in the order of their numbers, named by the device table.
std::vector<PickboxItem> DeviceItems() {
  // Runs while the tables are being initialised, so the device names and descriptions it asks for
  // must be available by then.
  std::vector<PickboxItem> items;
  // Codes start at 1 like pickbox selections, so the item picked has the same number as its device
  // code. The box that shows these items spans rows 5 to 15 and has room for nine; a larger count
  // needs a larger box.
  for (std::int16_t code = 1; code <= kDeviceKindCount; ++code)
    items.push_back({DeviceName(DeviceKindOfCode(code)), DevicePickboxDescription(DeviceKindOfCode(code))});
  return items;
}

// An empty description is shown as a blank line.
const std::array<PickboxDef, 12> kTables = {{
    {5, 7, 20, 27,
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
      {"Colors", "Select color, positive mono or negative mono"}}},
    {5, 8, 11, 30,
     {{"Water", "Water and sufficiently waterlike fluids. IFC Subregion 1"},
      {"Liquid", "Any Newtonian liquid"},
      {"Steam", "Superheated and dry saturated steam, IFC Subregion 2"},
      {"Air", "Dry or humid air, without condensation"},
      {"Gas", "Any gas, without condensation"}}},
    {5, 8, 14, 27,
     {{"Carbon Steel", ""},
      {"CrMo Steel", "Corresponding to 13CrMo44"},
      {"304 SS", ""},
      {"316 SS", ""},
      {"Hastelloy C", ""},
      {"Titanium", ""},
      {"Tantalum", ""},
      {"Own input", ""}}},
    {5, 31, 9, 53,
     {{"General pipe", "Any circular pipe"},
      {"ASA standard", "Sch 40 and 80, 2 IN to 24 IN"},
      {"DIN standard", "ND 25, 40 and 64, NW 50 to 500"}}},
    {10, 31, 13, 53, {{"Sch 40", ""}, {"Sch 80", ""}}},
    {5, 57, 18, 70,
     {{" 2 IN", ""},
      {" 3 IN", ""},
      {" 4 IN", ""},
      {" 6 IN", ""},
      {" 8 IN", ""},
      {"10 IN", ""},
      {"12 IN", ""},
      {"14 IN", ""},
      {"16 IN", ""},
      {"18 IN", ""},
      {"20 IN", ""},
      {"24 IN", ""}}},
    {10, 31, 14, 53, {{"ND 25", ""}, {"ND 40", ""}, {"ND 64", ""}}},
    {5, 57, 16, 70,
     {{"NW  50", ""},
      {"NW  80", ""},
      {"NW 100", ""},
      {"NW 150", ""},
      {"NW 200", ""},
      {"NW 250", ""},
      {"NW 300", ""},
      {"NW 350", ""},
      {"NW 400", ""},
      {"NW 500", ""}}},
    {5, 29, 15, 51,
     DeviceItems()},
    {5, 38, 10, 58,
     {{"Skip", "Do not save anything"},
      {"Old file", "Select a file from disk to overwrite"},
      {"New name", "Input a new file name"},
      {"Save this", "Save the file with this name"}}},
    {5, 38, 9, 58,
     {{"Skip", "Do not save anything"},
      {"Old file", "Select a file from disk to overwrite"},
      {"New name", "Input a new file name"}}},
    {11, 10, 20, 35,
     {{"Change drive", "Select a new existing drive"},
      {"Change directory", "Select path (.. and \\ permitted)"},
      {"New directory", "Create subdirectory to current directory"},
      {"See files", "See the files in current directory"},
      {"Wide files", "See condensed current directory"},
      {"Remove directory", "Remove an empty directory"},
      {"Delete file", "Delete a file from current directory"},
      {"DOS shell", "Call DOS services. Return with EXIT"}}},
}};

// Has no items, which makes Pickbox clear the item name and return Esc.
const PickboxDef kNoTable{};

}  // namespace

// Returns a reference to static storage, so callers may keep it but cannot change it.
const PickboxDef& PickboxTable(int number) {
  // Zero, negative and too large numbers get the empty table, so the index below stays in range.
  if (number < 1 || number > static_cast<int>(kTables.size())) return kNoTable;
  return kTables[number - 1];
}

}  // namespace ventaro
