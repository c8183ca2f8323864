#include "files/save_dialog.h"

#include <cstdint>
#include <string>

#include "files/unit_set_box.h"
#include "files/select_file.h"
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

}  // namespace

KeyCode SaveDialog(Tui& tui, ColumnPickerView& view, std::string& name, std::string_view extension,
                   std::string_view title, const UnitSet& units) {
  DrawSaveScreen(tui, extension, units);
  for (;;) {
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
        std::string typed = name;
        const KeyCode edited = EditText(tui, typed, 8, 12);
        // A separator anywhere makes it a path, also one that cutting would empty ("../x").
        const bool path = typed.find_first_of("/\\") != std::string::npos;
        if (std::size_t stop = typed.find('.'); stop != std::string::npos) typed.erase(stop);
        // Blanks around a name are no part of it; blanks only are no name.
        typed = TrimBlanks(typed);
        if (typed.size() > 8) typed.resize(8);
        if (edited != keys::kEsc && (path || (!typed.empty() && !IsPlainFileName(typed)))) {
          // The name must stay a file of the current directory.
          tui.ShowMessage("Not a valid file name", MessageKind::kRefusal);
          DrawSaveScreen(tui, extension, units);
          continue;
        }
        name = typed;
        return edited;
      }
      default:
        return key;
    }
  }
}

}  // namespace ventaro
