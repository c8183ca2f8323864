#include "tui/pickbox.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ventaro {

namespace {

// An item's position here is its hotkey, so all 26 letters must appear exactly once.
constexpr std::string_view kHotkeys = "QWERTYUIOPASDFGHJKLZXCVBNM";

// The general advice beside the main menu, rows 6 to 19.
constexpr std::array<std::string_view, 14> kAdvice = {
    "You may input a new case manually or",
    "load an existing case and modify it.",
    "The case files are partial in order to",
    "save disk space. After loading a case",
    "file, the program computes the missing",
    "values for modification or printout.",
    "",
    "Input Fluid before Pipe and Device.",
    "Repeat Pipe and Device if you change",
    "the fluid temperature, then Compute.",
    "Step forward with <PgDn>.",
    "Return to main menu with <Esc>.",
    "",
    "Press <Esc> to end the program.",
};

// Cuts or pads to the exact width, so a shorter text overwrites the whole of a longer one before
// it.
std::string Fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return text;
}

void DrawMainScreen(Tui& tui) {
  tui.OpenScreen("Main Selection");
  int attr = tui.state().normalAttr;
  tui.DrawBox(attr, 2, attr, 0, 5, 30, 21, 72);
  for (std::size_t i = 0; i < kAdvice.size(); ++i)
    if (!kAdvice[i].empty()) tui.WriteText(kAdvice[i], 0, 6 + static_cast<int>(i), 33);
}

// The rows of a box that show items, as many as it has rows for and letters
// to choose them by; a longer list scrolls through them.
struct Window {
  int count = 0;  // items in the list
  int rows = 0;   // rows shown
  int first = 1;  // the item on the first row
  bool Scrolls() const { return count > rows; }
  // Moves the rows as little as it takes to show item.
  void Show(int item) {
    if (item < first) first = item;
    if (item > first + rows - 1) first = item - rows + 1;
  }
};

Window WindowOf(const PickboxDef& def) {
  Window w;
  w.count = static_cast<int>(def.items.size());
  const int boxRows = std::max(def.bottom - def.top - 1, 1);
  w.rows = std::min({w.count, boxRows, static_cast<int>(kHotkeys.size())});
  return w;
}

void DrawItems(Tui& tui, const PickboxDef& def, const Window& w, int selected) {
  const int width = def.right - def.left - 3;
  for (int row = 1; row <= w.rows; ++row) {
    const int item = w.first + row - 1;
    const int attr = item == selected ? tui.state().inverseAttr : tui.state().normalAttr;
    const std::string shown = std::string(1, kHotkeys[static_cast<std::size_t>(row - 1)]) + ". " +
                              def.items[static_cast<std::size_t>(item - 1)].name;
    tui.WriteTextAttr(Fit(" " + shown, width), 0, def.top + row, def.left + 2, attr);
  }
  if (w.Scrolls()) {
    // Arrows in the frame say that more items lie above or below.
    const int normal = tui.state().normalAttr;
    tui.WriteTextAttr(w.first > 1 ? "\x18" : "\xCD", 0, def.top, def.right - 2, normal);
    tui.WriteTextAttr(w.first + w.rows - 1 < w.count ? "\x19" : "\xCD", 0, def.bottom, def.right - 2, normal);
  }
  const std::string& description = def.items[static_cast<std::size_t>(selected - 1)].description;
  tui.WriteTextAttr(Fit("  " + description, 60), 0, 4, 10, tui.state().inverseAttr);
}

}  // namespace

KeyCode Pickbox(Tui& tui, PickboxList list, std::int16_t& selection, std::string& itemName) {
  if (list == PickboxList::kMainMenu) DrawMainScreen(tui);
  return Pickbox(tui, PickboxTable(list), selection, itemName);
}

KeyCode Pickbox(Tui& tui, const PickboxDef& def, std::int16_t& selection, std::string& itemName,
                std::span<const KeyCode> leaveKeys) {
  Window w = WindowOf(def);
  const int n = w.count;
  int attr = tui.state().normalAttr;
  tui.DrawBox(attr, 2, attr, 0, def.top, def.left, def.bottom, def.right);

  if (n == 0) {
    // No such table: nothing to choose, leave as with Esc.
    itemName.clear();
    return keys::kEsc;
  }
  int current = std::clamp<int>(selection, 1, n);
  w.Show(current);
  auto finish = [&](KeyCode key) {
    selection = static_cast<std::int16_t>(current);
    itemName = def.items[static_cast<std::size_t>(current - 1)].name;
    return key;
  };

  for (;;) {
    DrawItems(tui, def, w, current);
    KeyCode key = tui.ReadKey();
    if (key >= 'a' && key <= 'z') key = static_cast<KeyCode>(key - 'a' + 'A');
    switch (key) {
      case keys::kEnter:
      case keys::kEsc:
      case keys::kPgDn:
        return finish(key);
      case keys::kF1:
        tui.ShowKeyHelp(KeyHelpKind::kSelectionSteps);
        continue;
      case keys::kHome:
        current = 1;
        break;
      case keys::kEnd:
        current = n;
        break;
      case keys::kLeft:
        // A page back; in a box that shows its whole list, the first item.
        current = std::max(1, current - w.rows);
        w.first = std::max(1, w.first - w.rows);
        break;
      case keys::kRight:
        current = std::min(n, current + w.rows);
        w.first = std::min(n - w.rows + 1, w.first + w.rows);
        break;
      case keys::kUp:
      case keys::kBackspace:
        current = current == 1 ? n : current - 1;
        break;
      case keys::kDown:
        current = current == n ? 1 : current + 1;
        break;
      default:
        if (std::find(leaveKeys.begin(), leaveKeys.end(), key) != leaveKeys.end()) return finish(key);
        if (key >= 'A' && key <= 'Z') {
          // A letter names a row of those shown.
          const int row = static_cast<int>(kHotkeys.find(static_cast<char>(key))) + 1;
          if (row <= w.rows) {
            current = w.first + row - 1;
            DrawItems(tui, def, w, current);
            tui.WaitSeconds(1);
            return finish(key);
          }
        }
        continue;
    }
    w.Show(current);
  }
}

}  // namespace ventaro
