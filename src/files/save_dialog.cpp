#include "files/save_dialog.h"

#include <cstdint>
#include <string>

#include "files/select_file.h"
#include "files/unit_set_box.h"
#include "platform/file_system.h"
#include "tui/big_text.h"
#include "tui/field_editor.h"
#include "tui/pickbox.h"

namespace ventaro {

namespace {

void DrawSaveScreen(Tui& tui, std::string_view extension, const UnitSet& units) {
  tui.OpenScreen("Save a file");
  WriteBigText(tui, "Save", 0, 13, 40, tui.state().normalAttr);
  if (extension == ".UNI") {
    ShowUnitSet(tui, units);
    tui.WriteText(std::string(30, ' '), 0, 3, 40);
  }
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr std::size_t kNameCells = 8;

// A typed name must stay a file of the current directory: a separator
// anywhere makes it a path (also one that cutting the extension would empty,
// "../x"), and the name before the full stop takes no character a file
// name cannot hold. The extension after the full stop is dropped.
int BadNameCell(std::string_view typed) {
  const std::size_t stop = typed.find('.');
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const bool separator = typed[i] == '/' || typed[i] == '\\';
    if (separator || (i < stop && !IsPlainFileName(typed.substr(i, 1)))) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

KeyCode SaveDialog(Tui& tui, ColumnPickerView& view, std::string& name, std::string_view extension,
                   std::string_view title, const UnitSet& units) {
  DrawSaveScreen(tui, extension, units);
  std::int16_t choice = 1;
  std::string itemName;
  const KeyCode key =
      Pickbox(tui, name.empty() ? PickboxList::kSaveUnnamed : PickboxList::kSaveNamed, choice, itemName);
  if (key == keys::kEsc) return keys::kEsc;
  switch (choice) {
    case 1:
      return kSkipKey;
    case 2: {
      FileSelection old = SelectFile(tui, view, extension, title, units);
      if (old.key == keys::kEsc || old.count == 0) {
        name.clear();
        return keys::kEsc;
      }
      name = old.name;
      return old.key;
    }
    case 3: {
      tui.ShowFieldLabel("Filename (without drive or ext.)", "", 18);
      // A name too long for the field would show cut; a new one is typed.
      const std::string start = name.size() > kNameCells ? std::string() : name;
      std::string typed = start;
      const KeyCode edited = EditRuledText(tui, typed, kNameCells, 12, BadNameCell);
      // Esc on a name the field refused leaves the name as it was.
      if (edited == keys::kEsc && typed == start) return edited;
      if (std::size_t stop = typed.find('.'); stop != std::string::npos) typed.erase(stop);
      // Blanks around a name are no part of it; blanks only are no name.
      name = TrimBlanks(typed);
      return edited;
    }
    default:
      return key;
  }
}

}  // namespace ventaro
