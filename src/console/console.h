#pragma once
#include <cstdint>
#include <string>

#include "console/key_code.h"

namespace ventaro {

class Screen;

enum class CursorShape { kUnderline, kHalfBlock };

struct Cursor {
  int row = 1;     // 1..25
  int col = 1;     // 1..80
  bool visible = false;
  CursorShape shape = CursorShape::kUnderline;
};

struct CalendarDate {
  int year = 1990;
  int month = 1;
  int day = 1;
};

// The one gateway to the user's terminal. The terminal backend talks to
// ncurses; the scripted backend plays a queue of keys for tests.
class Console {
 public:
  virtual ~Console() = default;

  // Blocking read of one key.
  virtual KeyCode ReadKey() = 0;
  virtual bool KeyWaiting() = 0;
  virtual void DiscardTypeahead() = 0;

  // Shows page 0 of the screen and the cursor; only changed cells need be sent.
  virtual void Present(const Screen& screen, const Cursor& cursor) = 0;

  // A tone of the given frequency lasting the given number of clock ticks.
  virtual void Tone(int hz, int ticks) = 0;
  // The console bell.
  virtual void Bell() = 0;

  // Monotonic tick count at 18.2 ticks per second.
  virtual std::uint32_t Ticks() = 0;
  // Returns once Ticks() has reached target (the scripted clock jumps there).
  virtual void WaitUntilTick(std::uint32_t target) = 0;

  virtual CalendarDate Today() = 0;

  // Around a sub-shell: give the terminal back and take it again.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace ventaro
