/*
 * Shows a list in newspaper columns inside a box and lets the user move a bar through it.
 * ComputeLayout fixes the grid once per call; the outer loop scrolls and redraws the page, while
 * the inner loop moves the bar and returns to the outer one only when the selection leaves the
 * page. Item numbers count from 1 throughout, and the caller's view keeps the scroll position
 * between calls.
 */
#include "tui/column_picker.h"

#include <algorithm>

namespace ventaro {

namespace {

struct Layout {
  int itemWidth = 0;
  int rowsPerColumn = 1;
  int columns = 1;
  int gap = 1;
  int pageSize = 1;
};

// Example: a box with top 5, bottom 10, left 10 and right 46 has 4 rows and 33 usable cells. Ten
// items of width 8 need 3 columns and 33 / 9 allows 3; the remainder 33 % 27 = 6 gives a gap of 2,
// so columns start 10 cells apart.
Layout ComputeLayout(const ColumnPickerBox& box, const std::vector<std::string>& items) {
  Layout l;
  for (const std::string& item : items) l.itemWidth = std::max(l.itemWidth, static_cast<int>(item.size()));
  const int count = static_cast<int>(items.size());
  l.rowsPerColumn = std::max(box.bottom - box.top - 1, 1);
  const int usableWidth = box.right - box.left - 3;
  const int needed = (count + l.rowsPerColumn - 1) / l.rowsPerColumn;
  l.columns = std::max(std::min(usableWidth / (l.itemWidth + 1), needed), 1);
  l.gap = (usableWidth % ((l.itemWidth + 1) * l.columns)) / l.columns;
  if (l.gap <= 0) l.gap = 1;
  l.pageSize = l.columns * l.rowsPerColumn;
  return l;
}

}  // namespace

KeyCode ColumnPicker(Tui& tui, const ColumnPickerBox& box, ColumnPickerView& view, int& selection,
                     const std::vector<std::string>& items) {
  const Layout l = ComputeLayout(box, items);
  const int count = static_cast<int>(items.size());

  if (box.frameStyle != 0)
    tui.DrawBox(box.textAttr, box.frameStyle, box.frameAttr, box.page, box.top, box.left, box.bottom, box.right);
  else
    tui.DrawBox(box.textAttr, ' ', box.textAttr, box.page, box.top + 1, box.left + 1, box.bottom - 1,
                box.right - 1);
  if (count == 0) {
    selection = 0;
    return keys::kEsc;
  }

  // A list that fits on one page starts at item 1, whatever an earlier, longer list left in the
  // view.
  if (view.first < 1 || count <= l.pageSize) view.first = 1;
  selection = std::clamp(selection, 1, count);

  auto placeRow = [&](int item) { return box.top + 1 + (item - view.first) % l.rowsPerColumn; };
  auto placeCol = [&](int item) {
    return box.left + 2 + (item - view.first) / l.rowsPerColumn * (l.itemWidth + l.gap);
  };
  auto onView = [&](int item) { return item >= view.first && item < view.first + l.pageSize; };

  for (;;) {
    // Move the view by whole columns until it shows the selection, then redraw it.
    while (view.first + l.pageSize - 1 < selection) view.first += l.rowsPerColumn;
    while (selection < view.first) view.first -= l.rowsPerColumn;
    if (view.first < 1) view.first = 1;
    for (int item = view.first; item < view.first + l.pageSize; ++item) {
      std::string text = item <= count ? items[item - 1] : std::string();
      // Padding also wipes old text, in places past the last item too.
      text.resize(l.itemWidth, ' ');
      tui.WriteTextAttr(text, box.page, placeRow(item), placeCol(item), box.textAttr);
    }

    for (;;) {
      tui.SetAttributes(box.page, placeRow(selection), placeCol(selection), box.barAttr, l.itemWidth);
      KeyCode key;
      // Typed characters are dropped here; the special keys handled below have negative codes.
      do key = tui.ReadKey();
      while (key >= 0 && key != keys::kEnter && key != keys::kEsc);

      if (key == keys::kEnter) return keys::kEnter;
      if (key == keys::kEsc) return keys::kEsc;
      if (key == keys::kPgDn) return 0;

      // The bar must be cleared before the selection changes, since its position is computed from
      // the selection.
      tui.SetAttributes(box.page, placeRow(selection), placeCol(selection), box.textAttr, l.itemWidth);
      switch (key) {
        case keys::kHome: selection = 1; break;
        case keys::kEnd: selection = count; break;
        case keys::kUp: selection = selection == 1 ? count : selection - 1; break;
        case keys::kDown: selection = selection == count ? 1 : selection + 1; break;
        // A step beyond the list lands on its end through the clamp below: with 4 rows, item 3
        // goes to -1 and then to 1.
        case keys::kLeft: selection = selection == 1 ? count : selection - l.rowsPerColumn; break;
        case keys::kRight: selection = selection == count ? 1 : selection + l.rowsPerColumn; break;
        case keys::kF1: tui.ShowKeyHelp(KeyHelpKind::kPickboxSteps); break;
        default: break;
      }
      selection = std::clamp(selection, 1, count);
      if (!onView(selection)) break;
    }
  }
}

}  // namespace ventaro
