#pragma once
#include <array>
#include <cstdint>
#include <cwchar>
#include <deque>
#include <string>

#include "console/console.h"
#include "console/screen.h"

struct screen;

namespace ventaro {

// The user's terminal through ncursesw: page 0 drawn in code page 437 glyphs
// and PC colours, keys decoded to KeyCodes, a steady 18.2 Hz clock. Only one
// may exist at a time; it restores the terminal when destroyed, on a fatal
// error and on every signal that would end the program (console/end_signals.h).
// The Ctrl+C key is no signal here but a key like Esc, so it cannot throw
// away unsaved work.
class TerminalConsole : public Console {
 public:
  static constexpr int kMinRows = 25;
  static constexpr int kMinCols = 80;
  static constexpr const char* kEnlargeNotice = "Please enlarge the terminal to at least 80 x 25";

  // Whether the controlling terminal (standard output) is at least 80 x 25;
  // checked before start. Also false when standard input or output is no terminal.
  static bool TerminalLargeEnough();
  // Empty when TerminalLargeEnough; else why not and how to get 80 x 25 (most
  // terminals open with 24 rows), for standard error before the start.
  static std::string TerminalSizeProblem();
  // That text for a terminal of cols x rows (0 x 0: its size is unknown).
  static std::string TerminalSizeAdvice(int cols, int rows);

  // Empty when the terminal type in TERM can show the screen; else the reason
  // it cannot: an unknown type, or one that cannot place the cursor (dumb,
  // hard-copy).
  static std::string TerminalTypeProblem();

  // Puts the terminal back as it was; safe to call from a signal handler or
  // after a fatal error, and does nothing when no console is active.
  static void EmergencyRestore();
  // An async-signal-safe function the handlers of the signals that end the
  // program call first (the program ends the printer commands it started).
  static void SetEndSignalHook(void (*hook)());

  // Throws std::runtime_error when the terminal cannot be set up.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  KeyCode ReadKey() override;
  bool KeyWaiting() override;
  void DiscardTypeahead() override;
  void Present(const Screen& screen, const Cursor& cursor) override;
  void Tone(int hz, int ticks) override;
  void Bell() override;
  std::uint32_t Ticks() override;
  void WaitUntilTick(std::uint32_t target) override;
  CalendarDate Today() override;
  void Suspend() override;
  void Resume() override;

 private:
  // Reads and decodes what the terminal sends within timeoutMs (-1 blocks):
  // keys go to the queue, a resize redraws. Returns false on time-out.
  bool Poll(int timeoutMs);
  void Decode(int status, wint_t ch);
  void HandleResize();
  void Draw();
  void DrawNotice();
  void PlaceCursor();
  void SendCursorShape(CursorShape shape);
  int PairFor(std::uint8_t attr) const;
  void SetupColours();

  struct screen* screen_ = nullptr;
  std::deque<KeyCode> keys_;
  // What the program last presented, and what was last sent to curses.
  std::array<Cell, Screen::kCellsPerPage> frame_{};
  std::array<Cell, Screen::kCellsPerPage> sent_{};
  bool sentValid_ = false;
  Cursor cursor_;
  bool tooSmall_ = false;
  bool colours_ = false;
  bool sixteen_ = false;
  bool cursorShapes_ = false;
  int sentShape_ = -1;
  std::uint32_t lastBeep_ = 0;
  bool beeped_ = false;
};

// Page 0 of the screen as the terminal's own text and colour sequences, the
// cursor left on row 24 for the shell prompt: for after the full-screen mode,
// as the terminal may switch back from its alternate screen when curses ends
// and the end screen must stay.
std::string ScreenAsTerminalText(const Screen& screen);

// Writes it to standard output.
void LeaveOnTerminal(const Screen& screen);

}  // namespace ventaro
