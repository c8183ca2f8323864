// Load units, Pick units and Save units.
#include <vector>

#include "files/directory_listing.h"
#include "files/save_dialog.h"
#include "files/select_file.h"
#include "files/unit_set_box.h"
#include "formats/unit_file.h"
#include "platform/file_system.h"
#include "screens/actions.h"
#include "screens/file_actions.h"
#include "tui/column_picker.h"

namespace ventaro {

namespace {

// One list of the picking screen: where its title and box stand, where its units come from and
// which members of UnitSet the choice sets. The member pointers let a single loop serve lists that
// write to different members.
struct PickList {
  const char* title;
  int titleRow, titleCol;
  int top, left, bottom, right;
  std::span<const UnitEntry> (*table)();
  std::string UnitSet::*name;
  float UnitSet::*factor;  // nullptr for temperature
};

const PickList kPickLists[] = {
    {"Flow", 6, 6, 7, 4, 21, 14, FlowUnitTable, &UnitSet::flowUnit, &UnitSet::flowFactor},
    // The pressure list holds the gauge units too.
    {"Press", 6, 18, 7, 16, 22, 26, PressureUnitTable, &UnitSet::pressureUnit, &UnitSet::pressureFactor},
    {"DiffPr", 6, 30, 7, 28, 18, 38, DiffPressureUnitTable, &UnitSet::diffPressureUnit, &UnitSet::diffPressureFactor},
    {"Diam", 6, 42, 7, 40, 12, 47, LengthUnitTable, &UnitSet::lengthUnit, &UnitSet::lengthFactor},
    {"Velo", 14, 42, 15, 40, 18, 47, VelocityUnitTable, &UnitSet::velocityUnit, &UnitSet::velocityFactor},
    {"Dens", 6, 51, 7, 49, 15, 59, DensityUnitTable, &UnitSet::densityUnit, &UnitSet::densityFactor},
    {"Visc", 6, 63, 7, 61, 12, 68, ViscosityUnitTable, &UnitSet::viscosityUnit, &UnitSet::viscosityFactor},
    {"Temp", 14, 63, 15, 61, 20, 69, TemperatureUnitTable, &UnitSet::temperatureUnit, nullptr},
};

// Flow units after the sixth are volume flows, which a steam case cannot use.
constexpr int kLastMassFlowUnit = 6;

}  // namespace

// Gives a position counted from 1, as the picker uses it: the first entry gives 1, not 0. A name
// that is not in the table gives nullopt.
std::optional<int> FindUnitIndex(std::string_view name, std::span<const UnitEntry> table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (name == table[i].name) return static_cast<int>(i) + 1;
  return std::nullopt;
}

void PickUnits(Program& program) {
  Tui& tui = program.tui;
  UnitSet& units = program.units;
  tui.OpenScreen("Unit picking routine");
  program.lastKey = keys::kEsc;
  if (UnitSetBox(tui, units) == keys::kEsc) return;

  units.name = "NEW_MIX";
  // A name no table holds leaves the position of the list shown before.
  int& position = program.memory.unitPick.position;
  const ScreenState& s = tui.state();
  for (const PickList& list : kPickLists) {
    const std::span<const UnitEntry> table = list.table();
    std::vector<std::string> items;
    for (const UnitEntry& e : table) items.emplace_back(e.name);
    const ColumnPickerBox box{0, list.top,     list.left,    list.bottom, list.right, s.normalAttr,
                              2, s.normalAttr, s.inverseAttr};
    KeyCode key;
    for (;;) {
      if (std::optional<int> at = FindUnitIndex(units.*list.name, table)) position = *at;
      tui.WriteText(list.title, 0, list.titleRow, list.titleCol);
      ColumnPickerView view;
      key = ColumnPicker(tui, box, view, position, items);
      units.*list.name = table[position - 1].name;
      if (list.factor == &UnitSet::flowFactor && program.caseRecord.fluidType == FluidKind::kSteam &&
          position > kLastMassFlowUnit) {
        tui.ShowMessage("Not steam with volume flow units", MessageKind::kRefusal);
        continue;
      }
      break;
    }
    if (list.factor != nullptr) units.*list.factor = table[position - 1].factor;
    if (key == keys::kEsc) return;
  }
  UnitSetBox(tui, units);
  program.lastKey = keys::kEnter;
}

void LoadUnitFile(Program& program) {
  Tui& tui = program.tui;
  tui.ClearScreen();
  UnitSetBox(tui, program.units);
  const FileSelection chosen =
      SelectFile(tui, program.memory.files.unitFiles, ".UNI", "Load a unit file", program.units);
  program.lastKey = keys::kEsc;
  if (chosen.key == keys::kEsc) return;
  if (chosen.count > 0) {
    program.trapArmed = true;
    // Read whole before anything changes, so a bad file leaves the set as it was.
    UnitFileRead read = ReadUnitFile(ReadFileText(chosen.file, kMaxUnitFileBytes + 1));
    if (!read.ok) {
      tui.ShowMessage(FileErrorMessage("Not a unit file: ", read.error), MessageKind::kRefusal);
      return;
    }
    program.units = std::move(read.units);
    program.units.name = chosen.name;
  }
  UnitSetBox(tui, program.units);
  program.menuSelection = 3;
  program.lastKey = keys::kEnter;
}

void SaveUnitFile(Program& program) {
  std::string name = program.units.name;
  const KeyCode key =
      SaveDialog(program.tui, program.memory.files.unitFiles, name, ".UNI", "Save the unit file", program.units);
  program.lastKey = key;
  program.menuSelection = 3;
  if (key == keys::kEsc || key == kSkipKey || name.empty()) return;
  program.units.name = name;
  program.trapArmed = true;
  WriteFileSafely(FileNameFor(NativeName(name), ".UNI"), WriteUnitFile(program.units));
  program.tui.ShowMessage("Saved as " + name + ".UNI");
}

}  // namespace ventaro
