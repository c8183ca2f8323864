#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"
#include "core/message_sink.h"
#include "formats/screen_state.h"

namespace ventaro {

// The key help box holds a line's help in at most this many rows of this
// many characters; WrapHelpText cuts what would not fit.
inline constexpr int kLineHelpWidth = 55;
inline constexpr int kLineHelpRows = 3;
// text in rows of at most width characters, broken between words (a word
// longer than a row is broken inside it); runs of blanks count as one.
std::vector<std::string> WrapHelpText(std::string_view text, int width = kLineHelpWidth);
// The help of a line as the key help shows it: its label (without the blanks
// around it), a colon and text; empty without a text.
std::string LineHelp(std::string_view label, const char* text);

// Identifies the saved cells of one open popup.
struct PopupHandle {
  int id = -1;
};

// kCalculationSteps: the input keys and what F2, F3 and F4 compute;
// kGasInputSteps: the input steps and the key of the gas composition.
enum class KeyHelpKind : std::int16_t {
  kInputSteps = 1,
  kSelectionSteps = 2,
  kPickboxSteps = 3,
  kCalculationSteps = 4,
  kGasInputSteps = 5,
};

// The screen toolkit: the cell screen, the screen settings, the cursor and the
// console it is shown on. Every screen of the program draws through one Tui.
class Tui : public MessageSink {
 public:
  explicit Tui(Console& console);

  Console& console() { return console_; }
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  ScreenState& state() { return state_; }
  Cursor& cursor() { return cursor_; }

  // The current case file name shown in every screen title (empty = none).
  void SetCaseFileName(const std::string* name) { caseFileName_ = name; }

  // --- cells ---
  void WriteText(std::string_view text, int page, int row, int col);
  void WriteTextAttr(std::string_view text, int page, int row, int col, int attr);
  void SetAttributes(int page, int row, int col, int attr, int count);
  void DrawBox(int fillAttr, int style, int frameAttr, int page, int top, int left, int bottom, int right);
  // Clears page 0 to blanks in the output colour.
  void ClearScreen();

  // --- popups ---
  PopupHandle OpenPopup(int top, int left, int bottom, int right);
  void ClosePopup(int top, int left, int bottom, int right, PopupHandle& handle);

  // --- screens and fields ---
  // Draws the frame and title line; returns the full title line.
  std::string OpenScreen(std::string_view title);
  void ShowFieldLabel(std::string_view label, std::string_view unit, int row);
  // Shows value rounded to digits (at most 6) at row line + 4, column 45.
  void ShowValue(float value, int line, int digits);

  // --- colours ---
  // Sets normalAttr/inverseAttr of a scheme (1..3) and the output colour.
  void SetColorScheme(int scheme);
  // The output colour of character output, from normalAttr.
  void SetOutputColorFromNormal();
  std::uint8_t OutputAttr() const { return outputAttr_; }
  // The popup attribute and the normal attribute of the current scheme.
  int PopupAttr() const;
  int SchemeNormalAttr() const;

  // --- character output at the cursor (field editors) ---
  void MoveCursor(int row, int col) {
    cursor_.row = row;
    cursor_.col = col;
  }
  void ShowCursor(bool visible) { cursor_.visible = visible; }
  void SetCursorShape(CursorShape shape) { cursor_.shape = shape; }
  // Writes text at the cursor in the output colour and advances the cursor.
  void WriteAtCursor(std::string_view text);

  // --- time, sound, keys ---
  void WaitSeconds(int seconds);
  void ErrorBeep();
  void Bell();
  // Presents the screen, then waits for a key.
  KeyCode ReadKey();
  bool KeyWaiting();
  void DiscardTypeahead();
  // Reads an echoed line at the cursor, ended by Enter.
  std::string ReadLine(int maxLength);
  void Present();
  CalendarDate Today();

  // --- messages ---
  void ShowMessage(const std::string& text, MessageKind kind = MessageKind::kNote) override;
  // The message popup with one line, or two (rows 17 and 19), kept up until a
  // key is pressed; returns that key. For a question whose answer is any key.
  KeyCode AskKey(std::string_view line, std::string_view secondLine = {});
  // "Continue Y/N ?"; true for Y.
  bool AskContinue(std::string_view text);
  // The keys of the step; with lineHelp (an input screen's current line:
  // what it is, its range) that text too, word-wrapped above the keys.
  void ShowKeyHelp(KeyHelpKind kind, std::string_view lineHelp = {});

 private:
  Console& console_;
  Screen screen_;
  ScreenState state_;
  Cursor cursor_;
  std::uint8_t outputAttr_ = 0x07;
  const std::string* caseFileName_ = nullptr;
  struct SavedArea {
    int top, left, bottom, right;
    std::vector<Cell> cells;
  };
  std::vector<SavedArea> popups_;
};

}  // namespace ventaro
