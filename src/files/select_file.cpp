#include "files/select_file.h"

#include <algorithm>
#include <vector>

#include "platform/file_system.h"

namespace ventaro {

FileSelection SelectFile(Tui& tui, ColumnPickerView& view, std::string_view extension, std::string_view title,
                         const UnitSet& units) {
  FileSelection result;
  std::vector<std::string> names = ListFiles(extension, 100);
  if (names.empty()) {
    tui.ShowMessage("Disk or directory empty");
    return result;
  }
  // std::string compares as unsigned characters: the order of the character codes.
  std::sort(names.begin(), names.end());

  tui.OpenScreen(title);
  if (extension == ".UNI") tui.WriteText("Unit file: " + units.name + ".UNI", 0, 4, 30);
  const ScreenState& s = tui.state();
  const ColumnPickerBox box{0, 5, 5, 22, 75, s.normalAttr, 2, s.normalAttr, s.inverseAttr};
  int selection = 1;
  const KeyCode key = ColumnPicker(tui, box, view, selection, names);
  if (key == keys::kEsc) return result;

  // Every listed name ends in the extension; what stands before it is the base name.
  const std::string& chosen = names[selection - 1];
  result.name = chosen.substr(0, chosen.size() - extension.size());
  result.count = static_cast<int>(names.size());
  result.key = key;
  return result;
}

}  // namespace ventaro
