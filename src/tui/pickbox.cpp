#include "tui/pickbox.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ventaro {

namespace {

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

std::string Fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return text;
}

void DrawMainScreen(Tui& tui) {
  tui.OpenScreen("Main Selection");
  int attr = tui.state().normalAttr;
  tui.DrawBox(attr, 2, attr, 0, 5, 30, 20, 72);
  for (std::size_t i = 0; i < kAdvice.size(); ++i)
    if (!kAdvice[i].empty()) tui.WriteText(kAdvice[i], 0, 6 + static_cast<int>(i), 33);
}

void DrawItems(Tui& tui, const PickboxDef& def, const std::vector<std::string>& shown, int selected) {
  int width = def.right - def.left - 3;
  for (int i = 1; i <= static_cast<int>(shown.size()); ++i) {
    int attr = i == selected ? tui.state().inverseAttr : tui.state().normalAttr;
    tui.WriteTextAttr(Fit(" " + shown[i - 1], width), 0, def.top + i, def.left + 2, attr);
  }
  const std::string& description = def.items[selected - 1].description;
  tui.WriteTextAttr(Fit("  " + description, 60), 0, 4, 10, tui.state().inverseAttr);
}

}  // namespace

KeyCode Pickbox(Tui& tui, PickboxList list, std::int16_t& selection, std::string& itemName) {
  if (list == PickboxList::kMainMenu) DrawMainScreen(tui);
  return Pickbox(tui, PickboxTable(list), selection, itemName);
}

KeyCode Pickbox(Tui& tui, const PickboxDef& def, std::int16_t& selection, std::string& itemName,
                std::span<const KeyCode> leaveKeys) {
  const int n = std::min(static_cast<int>(def.items.size()), static_cast<int>(kHotkeys.size()));

  std::vector<std::string> shown;
  for (int i = 0; i < n; ++i) shown.push_back(std::string(1, kHotkeys[i]) + ". " + def.items[i].name);
  int attr = tui.state().normalAttr;
  tui.DrawBox(attr, 2, attr, 0, def.top, def.left, def.bottom, def.right);

  if (n == 0) {
    // No such table: nothing to choose, leave as with Esc.
    itemName.clear();
    return keys::kEsc;
  }
  int current = std::clamp<int>(selection, 1, n);
  auto finish = [&](KeyCode key) {
    selection = static_cast<std::int16_t>(current);
    itemName = def.items[current - 1].name;
    return key;
  };

  for (;;) {
    DrawItems(tui, def, shown, current);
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
      case keys::kLeft:
        current = 1;
        continue;
      case keys::kRight:
      case keys::kEnd:
        current = n;
        continue;
      case keys::kUp:
      case keys::kBackspace:
        current = current == 1 ? n : current - 1;
        continue;
      case keys::kDown:
        current = current == n ? 1 : current + 1;
        continue;
      default:
        break;
    }
    if (std::find(leaveKeys.begin(), leaveKeys.end(), key) != leaveKeys.end()) return finish(key);
    if (key >= 'A' && key <= 'Z') {
      int position = static_cast<int>(kHotkeys.find(static_cast<char>(key))) + 1;
      if (position <= n) {
        current = position;
        DrawItems(tui, def, shown, current);
        tui.WaitSeconds(1);
        return finish(key);
      }
    }
  }
}

}  // namespace ventaro
