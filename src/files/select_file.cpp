#include "files/select_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/directory_listing.h"
#include "platform/file_system.h"

namespace ventaro {

namespace {
constexpr std::size_t kMaxListed = 100;
}  // namespace

FileSelection SelectFile(Tui& tui, ColumnPickerView& view, std::string_view extension, std::string_view title,
                         const UnitSet& units) {
  FileSelection result;
  // Shown in code page 437 like every text of the program, opened by the
  // name the directory gives.
  struct Listed {
    std::string shown, file;
  };
  std::vector<Listed> listed;
  for (std::string& file : ListFiles(extension, SIZE_MAX)) listed.push_back({ScreenName(file), std::move(file)});
  if (listed.empty()) {
    // Say what is missing: the directory may well hold other files.
    tui.ShowMessage(extension == ".UNI"   ? "No unit file (*.UNI) in this directory"
                    : extension == ".CAS" ? "No case file (*.CAS) in this directory"
                                          : "Disk or directory empty",
                    MessageKind::kRefusal);
    return result;
  }
  // std::string compares as unsigned characters: the order of the character codes.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return a.shown != b.shown ? a.shown < b.shown : a.file < b.file;
  });
  // Sorted first and cut afterwards, so that the list is the first names of
  // all, not of whichever the directory happened to give first.
  const std::size_t found = listed.size();
  if (found > kMaxListed) listed.resize(kMaxListed);
  std::vector<std::string> names;
  for (const Listed& l : listed) names.push_back(l.shown);

  tui.OpenScreen(title);
  if (extension == ".UNI") tui.WriteText("Unit file: " + units.name + ".UNI", 0, 4, 30);
  if (found > kMaxListed)
    tui.WriteText("Only the first " + std::to_string(kMaxListed) + " of " + std::to_string(found) + " files are listed",
                  0, 23, 5);
  const ScreenState& s = tui.state();
  const ColumnPickerBox box{0, 5, 5, 22, 75, s.normalAttr, 2, s.normalAttr, s.inverseAttr};
  int selection = 1;
  const KeyCode key = ColumnPicker(tui, box, view, selection, names);
  if (key == keys::kEsc) return result;

  // Every listed name ends in the extension (plain ASCII, one cell a
  // character); what stands before it is the base name.
  const Listed& chosen = listed[selection - 1];
  result.name = chosen.shown.substr(0, chosen.shown.size() - extension.size());
  result.file = chosen.file;
  result.count = static_cast<int>(listed.size());
  result.key = key;
  return result;
}

}  // namespace ventaro
