#include "tui/tui.h"

#include <cmath>

#include "formats/number_text.h"

namespace ventaro {
namespace {

struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};

FrameChars FrameFor(int style) {
  switch (style) {
    case 1:
      return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
    case 2:
      return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
    case 3:
      return {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3};
    case 4:
      return {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA};
    default: {
      auto c = static_cast<std::uint8_t>(style & 0xFF);
      return {c, c, c, c, c, c};
    }
  }
}

bool ValidPage(int page) { return page >= 0 && page < Screen::kPages; }

}  // namespace

Tui::Tui(Console& console) : console_(console) {}

// --- cells ---

void Tui::WriteText(std::string_view text, int page, int row, int col) {
  if (!ValidPage(page)) return;
  // The position becomes a flat, row-by-row index, so text longer than its row runs on into the
  // next one. A position without an index writes nothing, and the loop stops where the page has no
  // more cells.
  int start = Screen::Index(row, col);
  if (start < 0) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Cell* c = screen_.CellAt(page, start + static_cast<int>(i));
    if (!c) break;
    // The attribute is left alone, so the text takes the colour already in the cell, for example
    // the fill of a box drawn just before.
    c->ch = static_cast<std::uint8_t>(text[i]);
  }
}

void Tui::WriteTextAttr(std::string_view text, int page, int row, int col, int attr) {
  if (!ValidPage(page)) return;
  int start = Screen::Index(row, col);
  if (start < 0) return;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Cell* c = screen_.CellAt(page, start + static_cast<int>(i));
    if (!c) break;
    c->ch = static_cast<std::uint8_t>(text[i]);
    c->attr = static_cast<std::uint8_t>(attr);
  }
}

void Tui::SetAttributes(int page, int row, int col, int attr, int count) {
  if (!ValidPage(page)) return;
  int start = Screen::Index(row, col);
  if (start < 0) return;
  // A count of zero or less changes nothing; a count past the end of the page is cut off there.
  for (int i = 0; i < count; ++i) {
    Cell* c = screen_.CellAt(page, start + i);
    if (!c) break;
    c->attr = static_cast<std::uint8_t>(attr);
  }
}

void Tui::DrawBox(int fillAttr, int style, int frameAttr, int page, int top, int left, int bottom, int right) {
  if (!ValidPage(page)) return;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  const FrameChars f = FrameFor(style);
  auto put = [&](int row, int col, std::uint8_t ch, int attr) {
    if (col < 1 || col > Screen::kCols) return;
    if (Cell* c = screen_.CellAt(page, row, col)) *c = Cell{ch, static_cast<std::uint8_t>(attr)};
  };
  auto line = [&](int row, std::uint8_t leftCh, std::uint8_t rightCh) {
    put(row, left, leftCh, frameAttr);
    for (int col = left + 1; col < right; ++col) put(row, col, f.horizontal, frameAttr);
    put(row, right, rightCh, frameAttr);
  };
  line(top, f.topLeft, f.topRight);
  for (int row = top + 1; row < bottom; ++row) {
    put(row, left, f.vertical, frameAttr);
    for (int col = left + 1; col < right; ++col) put(row, col, ' ', fillAttr);
    put(row, right, f.vertical, frameAttr);
  }
  if (bottom != top) line(bottom, f.bottomLeft, f.bottomRight);
}

void Tui::ClearScreen() {
  for (int i = 0; i < Screen::kCellsPerPage; ++i) *screen_.CellAt(0, i) = Cell{' ', outputAttr_};
}

// --- popups ---

PopupHandle Tui::OpenPopup(int top, int left, int bottom, int right) {
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  SavedArea area{top, left, bottom, right, {}};
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) {
      // A position off the screen still gets a placeholder cell. This keeps the list complete, row
      // by row, so that the running index in ClosePopup meets the same positions again.
      const Cell* c = (col >= 1 && col <= Screen::kCols) ? screen_.CellAt(0, row, col) : nullptr;
      area.cells.push_back(c ? *c : Cell{});
    }
  popups_.push_back(std::move(area));
  // Callers draw their box with state_.normalAttr right after this call, so the popup colour must
  // be in place before returning.
  state_.normalAttr = static_cast<std::int16_t>(PopupAttr());
  // The id is the index in popups_. Entries are removed only from the end, so the ids of popups
  // still open stay valid.
  return PopupHandle{static_cast<int>(popups_.size()) - 1};
}

void Tui::ClosePopup(int /*top*/, int /*left*/, int /*bottom*/, int /*right*/, PopupHandle& handle) {
  // The saved rectangle is the one that was opened; the handle names it.
  if (handle.id >= 0 && handle.id < static_cast<int>(popups_.size()) && !popups_[handle.id].cells.empty()) {
    SavedArea& area = popups_[handle.id];
    std::size_t i = 0;
    for (int row = area.top; row <= area.bottom; ++row)
      for (int col = area.left; col <= area.right; ++col, ++i) {
        Cell* c = (col >= 1 && col <= Screen::kCols) ? screen_.CellAt(0, row, col) : nullptr;
        if (c) *c = area.cells[i];
      }
    area.cells.clear();
    // Closed areas at the end are dropped; one closed out of order waits for those above it.
    while (!popups_.empty() && popups_.back().cells.empty()) popups_.pop_back();
  }
  handle.id = -1;
  state_.normalAttr = static_cast<std::int16_t>(SchemeNormalAttr());
}

// --- screens and fields ---

std::string Tui::OpenScreen(std::string_view title) {
  cursor_.visible = false;
  DrawBox(state_.normalAttr, 2, state_.normalAttr, 0, 1, 1, 25, 80);
  std::string line = "Program VENTARO: ";
  line += title;
  // The prefix already makes the line longer than four characters, so the test depends on the
  // title alone. Title "METRIC.UNI" gets no case file part, while "Flow" with case name "TEST"
  // gives "Program VENTARO: Flow.   Case file: TEST.CAS".
  const bool unitFile = line.size() >= 4 && line.compare(line.size() - 4, 4, ".UNI") == 0;
  if (!unitFile) {
    // Only a pointer to the name is kept and it is read at each call. The string must therefore
    // outlive its use here, and a later change to it shows in the next title.
    if (caseFileName_ == nullptr || caseFileName_->empty())
      line += ".   Case file: none";
    else
      line += ".   Case file: " + *caseFileName_ + ".CAS";
  }
  WriteText(line, 0, 3, 10);
  WriteText("[ F1: Help ]", 0, 25, 34);
  return line;
}

void Tui::ShowFieldLabel(std::string_view label, std::string_view unit, int row) {
  // The label has columns 10 to 35, 26 characters; the unit is written second and covers anything
  // longer.
  WriteText(label, 0, row, 10);
  WriteText(unit, 0, row, 36);
}

void Tui::ShowValue(float value, int line, int digits) {
  // The old number is blanked first, since "12.5" written over "1234.5" would otherwise read
  // "12.5.5".
  WriteText(std::string(15, ' '), 0, line + 4, 45);
  WriteText(NumberText(RoundSignificant(value, digits)), 0, line + 4, 45);
}

// --- colours ---

void Tui::SetColorScheme(int scheme) {
  // A scheme outside 1 to 3 becomes 2, which also keeps the table indexes below in range.
  if (scheme < 1 || scheme > 3) scheme = 2;
  // These values are repeated in SchemeNormalAttr, and those of kInverse in PopupAttr. Change them
  // together, or closing a popup will leave a different colour from the one set here.
  static constexpr std::int16_t kNormal[] = {0x1E, 0x07, 0x70};
  static constexpr std::int16_t kInverse[] = {0x71, 0x70, 0x07};
  state_.colorScheme = static_cast<std::int16_t>(scheme);
  state_.normalAttr = kNormal[scheme - 1];
  state_.inverseAttr = kInverse[scheme - 1];
  SetOutputColorFromNormal();
}

void Tui::SetOutputColorFromNormal() {
  const int n = state_.normalAttr & 0xFF;
  const int b = n & 0x80;
  const int foreground = (n - b) % 16 + b / 8;  // a blinking attribute gives foreground + 16
  const int background = (n - b) / 16;
  outputAttr_ = static_cast<std::uint8_t>((background & 7) << 4 | (foreground & 15) | (foreground >= 16 ? 0x80 : 0));
}

int Tui::PopupAttr() const {
  switch (state_.colorScheme) {
    case 1:
      return 0x71;
    case 3:
      return 0x07;
    default:
      return 0x70;
  }
}

int Tui::SchemeNormalAttr() const {
  switch (state_.colorScheme) {
    case 1:
      return 0x1E;
    case 3:
      return 0x70;
    default:
      return 0x07;
  }
}

// --- character output ---

void Tui::WriteAtCursor(std::string_view text) {
  // A cursor off the page writes nothing and stays where it is.
  int index = Screen::Index(cursor_.row, cursor_.col);
  if (index < 0) return;
  for (char ch : text) {
    Cell* c = screen_.CellAt(0, index);
    if (!c) break;
    *c = Cell{static_cast<std::uint8_t>(ch), outputAttr_};
    ++index;
  }
  // Text that fills the last cell leaves the index one past the page, so the cursor is held on the
  // last cell; nothing scrolls. Otherwise, with 80 columns, index 85 becomes row 2, column 6.
  if (index >= Screen::kCellsPerPage) index = Screen::kCellsPerPage - 1;
  cursor_.row = index / Screen::kCols + 1;
  cursor_.col = index % Screen::kCols + 1;
}

// --- time, sound, keys ---

void Tui::WaitSeconds(int seconds) {
  // The screen is presented even for a wait of zero, so what was drawn before is visible during
  // the pause.
  Present();
  if (seconds <= 0) return;
  // This is 18.2 ticks a second in whole numbers: 5 seconds give 90 + 1 = 91 ticks, and below 5
  // seconds the fifth is dropped.
  const auto ticks = static_cast<std::uint32_t>(18 * seconds + seconds / 5);
  // Unsigned arithmetic keeps the wait length across a wrap of the counter.
  console_.WaitUntilTick(console_.Ticks() + ticks);
}

void Tui::ErrorBeep() {
  console_.Tone(3500, 1);
  console_.Tone(4000, 2);
}

void Tui::Bell() { console_.Bell(); }

KeyCode Tui::ReadKey() {
  Present();
  return console_.ReadKey();
}

// Unlike ReadKey this does not present the screen, so a loop that polls it must call Present for
// its drawing to appear.
bool Tui::KeyWaiting() { return console_.KeyWaiting(); }

void Tui::DiscardTypeahead() { console_.DiscardTypeahead(); }

std::string Tui::ReadLine(int maxLength) {
  std::string line;
  const bool wasVisible = cursor_.visible;
  cursor_.visible = true;
  for (;;) {
    KeyCode key = ReadKey();
    if (key == keys::kEnter) break;
    if (key == keys::kBackspace) {
      // With nothing typed, Backspace is ignored, which protects the cells to the left of where
      // the input began.
      if (line.empty()) continue;
      line.pop_back();
      // Stepping back through the flat index also crosses rows: with 80 columns, row 3 column 1 is
      // index 160, and 159 is row 2 column 80.
      int index = Screen::Index(cursor_.row, cursor_.col) - 1;
      if (index < 0) continue;
      cursor_.row = index / Screen::kCols + 1;
      cursor_.col = index % Screen::kCols + 1;
      WriteAtCursor(" ");
      // Writing the blank moved the cursor on by one, so it is set back to the erased cell.
      cursor_.row = index / Screen::kCols + 1;
      cursor_.col = index % Screen::kCols + 1;
      continue;
    }
    // Other codes, and characters beyond maxLength, are ignored without a sound; only Enter ends
    // the loop.
    if (key >= 32 && key <= 254 && key != 127 && static_cast<int>(line.size()) < maxLength) {
      char ch = static_cast<char>(key);
      line.push_back(ch);
      WriteAtCursor(std::string_view(&ch, 1));
    }
  }
  cursor_.visible = wasVisible;
  return line;
}

void Tui::Present() { console_.Present(screen_, cursor_); }

CalendarDate Tui::Today() { return console_.Today(); }

// --- messages ---

// Every kind shows the same popup.
void Tui::ShowMessage(const std::string& text, MessageKind) {
  PopupHandle handle = OpenPopup(16, 9, 20, 71);
  DrawBox(state_.normalAttr, 2, state_.normalAttr, 0, 16, 9, 20, 71);
  // nearbyint takes the halves of odd lengths to the even column
  const int col = static_cast<int>(std::nearbyint(39.0 - static_cast<double>(text.size()) / 2.0));
  WriteTextAttr(" " + text + " ", 0, 18, col, state_.inverseAttr);
  const bool wasVisible = cursor_.visible;
  cursor_.visible = false;
  Present();
  ErrorBeep();
  WaitSeconds(1);
  ClosePopup(16, 9, 20, 71, handle);
  cursor_.visible = wasVisible;
}

KeyCode Tui::AskKey(std::string_view line, std::string_view secondLine) {
  PopupHandle handle = OpenPopup(16, 9, 20, 71);
  DrawBox(state_.normalAttr, 2, state_.normalAttr, 0, 16, 9, 20, 71);
  auto centred = [&](std::string_view text, int row) {
    const int col = static_cast<int>(std::nearbyint(39.0 - static_cast<double>(text.size()) / 2.0));
    WriteTextAttr(" " + std::string(text) + " ", 0, row, col, state_.inverseAttr);
  };
  // A single line sits in the middle row of the box; a pair goes on either side of it.
  if (secondLine.empty()) {
    centred(line, 18);
  } else {
    centred(line, 17);
    centred(secondLine, 19);
  }
  const bool wasVisible = cursor_.visible;
  cursor_.visible = false;
  Present();
  ErrorBeep();
  const KeyCode key = ReadKey();
  ClosePopup(16, 9, 20, 71, handle);
  cursor_.visible = wasVisible;
  return key;
}

bool Tui::AskContinue(std::string_view text) {
  PopupHandle handle = OpenPopup(19, 30, 24, 78);
  DrawBox(state_.normalAttr, 2, state_.normalAttr, 0, 19, 30, 24, 78);
  WriteText(text, 0, 21, 32);
  WriteText("Continue Y/N ?", 0, 22, 62);
  // The whole cursor is saved, shape included, because its position is changed here as well as its
  // visibility.
  const Cursor saved = cursor_;
  cursor_.row = 22;
  cursor_.col = 77;
  cursor_.visible = true;
  Present();
  Bell();
  KeyCode key;
  do {
    key = ReadKey();
    // Small letters are raised to capitals so that the loop has two keys to test. Every other key
    // is swallowed and the question stays up.
    if (key >= 'a' && key <= 'z') key = static_cast<KeyCode>(key - 'a' + 'A');
  } while (key != 'Y' && key != 'N');
  ClosePopup(19, 30, 24, 78, handle);
  cursor_ = saved;
  return key == 'Y';
}

std::vector<std::string> WrapHelpText(std::string_view text, int width) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  const auto w = static_cast<std::size_t>(width);
  while (at < text.size()) {
    if (text[at] == ' ') {
      ++at;
      continue;
    }
    std::size_t end = text.find(' ', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    at = end;
    if (!row.empty() && row.size() + 1 + word.size() > w) {
      rows.push_back(row);
      row.clear();
    }
    while (word.size() > w) {
      if (!row.empty()) rows.push_back(row);
      rows.emplace_back(word.substr(0, w));
      row.clear();
      word.remove_prefix(w);
    }
    if (!word.empty()) {
      if (!row.empty()) row += ' ';
      row += word;
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

std::string LineHelp(std::string_view label, const char* text) {
  if (text == nullptr || *text == '\0') return {};
  const std::size_t first = label.find_first_not_of(' ');
  label = first == std::string_view::npos ? std::string_view() : label.substr(first);
  label = label.substr(0, label.find_last_not_of(' ') + 1);
  return std::string(label) + ": " + text;
}

namespace {

struct HelpLine {
  int row;
  const char* text;
};

const HelpLine kInputHelp[] = {
    {12, "Keys for input steps:"},
    {14, "Input with legal alphanumeric keys and"},
    {15, "<Right>, <Left>, <Home>, <End>, <Bksp>"},
    {16, "<Ins> and <Del> are active"},
    {17, "Calculate with <Enter>"},
    {18, "Calculate and move with <Up>, <Dn>"},
    {19, "Continue with <PgDn>"},
    {20, "Return to Main menu (or end) with <Esc>"},
};
const HelpLine kSelectionHelp[] = {
    {12, "Keys for selection steps:"},
    {14, "Select with <arrows>, <Home>, <End>"},
    {15, "or press a listed <Letter>"},
    {17, "Confirm and continue with <Enter> or <PgDn>"},
    {20, "Return to Main menu (or end) with <Esc>"},
};
const HelpLine kPickboxHelp[] = {
    {12, "Keys for pickbox steps:"},
    {14, "Select with <arrows>, <Home>, <End>"},
    {15, "a long list pages with <Left>, <Right>"},
    {17, "Confirm and continue with <Enter> or <PgDn>"},
    {20, "Return to Main menu (or end) with <Esc>"},
};
// The input keys, and the three keys that choose what is computed (the
// arrow beside F2, F3 or F4 is the only other hint of them).
const HelpLine kCalculationHelp[] = {
    {5, "Keys for the main calculation:"},
    {7, "Input with legal alphanumeric keys and"},
    {8, "<Right>, <Left>, <Home>, <End>, <Bksp>"},
    {9, "<Ins> and <Del> are active"},
    {10, "Calculate with <Enter>"},
    {11, "Calculate and move with <Up>, <Dn>"},
    {13, "<F2>: compute the full scale flow"},
    {14, "<F3>: compute the full scale diff.press."},
    {15, "<F4>: compute beta and the bores"},
    {16, "The arrow marks the one computed; the"},
    {17, "other two are yours to set."},
    {19, "Continue with <PgDn>"},
    {20, "Return to Main menu (or end) with <Esc>"},
};

}  // namespace

void Tui::ShowKeyHelp(KeyHelpKind kind, std::string_view lineHelp) {
  std::vector<std::string> help = WrapHelpText(lineHelp);
  if (help.size() > static_cast<std::size_t>(kLineHelpRows)) help.resize(kLineHelpRows);
  const int helpRows = static_cast<int>(help.size());
  const bool calculation = kind == KeyHelpKind::kCalculationSteps;
  // The line's help stands above the keys, a blank row between. The box of
  // the main calculation is full already: it grows to row 1 and its keys
  // close up by one row below their heading.
  int top = calculation ? 3 : 10;
  int helpRow = 0;
  if (helpRows > 0) {
    top = calculation ? 1 : 9 - helpRows;
    helpRow = top + 2;
  }
  PopupHandle handle = OpenPopup(top, 10, 22, 70);
  DrawBox(state_.inverseAttr, 2, state_.inverseAttr, 0, top, 10, 22, 70);
  for (const std::string& row : help) WriteText(row, 0, helpRow++, 13);
  auto write = [&](const auto& lines) {
    for (const HelpLine& l : lines) {
      int row = l.row;
      if (calculation && helpRows > 0) row += row == 5 ? 2 : 1;
      WriteText(l.text, 0, row, 16);
    }
  };
  switch (kind) {
    case KeyHelpKind::kInputSteps:
      write(kInputHelp);
      break;
    case KeyHelpKind::kGasInputSteps:
      write(kInputHelp);
      WriteText("Gas composition (GERG-2008) with <F2>", 0, 21, 16);
      break;
    case KeyHelpKind::kSelectionSteps:
      write(kSelectionHelp);
      break;
    case KeyHelpKind::kPickboxSteps:
      write(kPickboxHelp);
      break;
    case KeyHelpKind::kCalculationSteps:
      write(kCalculationHelp);
      break;
  }
  WriteText("[ Press any key ]", 0, 22, 31);
  const bool wasVisible = cursor_.visible;
  cursor_.visible = false;
  ReadKey();
  ClosePopup(top, 10, 22, 70, handle);
  cursor_.visible = wasVisible;
}

}  // namespace ventaro
