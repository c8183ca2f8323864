#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/screen.h"

namespace ventaro {

// Thrown when the program waits for a key and the script has none left, so a
// test can never hang.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("scripted keys ran out") {}
};

// A console for tests: plays a queue of keys, keeps the last frame shown,
// and runs a fake clock that jumps instead of sleeping.
class ScriptedConsole : public Console {
 public:
  // Queues each character as a key.
  void Type(std::string_view chars);
  void Press(KeyCode key);
  void Press(std::initializer_list<KeyCode> keys);
  std::size_t KeysLeft() const { return keys_.size(); }

  KeyCode ReadKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  // Every queued key is typed ahead of the program, as a fast typist's or a
  // pasted burst is: discarding drops them all, as the terminal would.
  void DiscardTypeahead() override { keys_.clear(); }
  void Present(const Screen& screen, const Cursor& cursor) override;
  void Tone(int hz, int ticks) override;
  void Bell() override { ++bells_; }
  std::uint32_t Ticks() override { return ticks_; }
  void WaitUntilTick(std::uint32_t target) override;
  CalendarDate Today() override { return today_; }
  void Suspend() override { ++suspends_; }
  void Resume() override {}

  void SetToday(CalendarDate date) { today_ = date; }

  // The frame shown at the last Present (what the user saw at the last wait).
  const Screen& frame() const { return frame_; }
  const Cursor& frameCursor() const { return frameCursor_; }
  // Row text of the last frame, code page 437 bytes.
  std::string Row(int row) const { return frame_.RowText(row); }
  // Text of length cells from (row, col) of the last frame.
  std::string Text(int row, int col, int length) const { return frame_.Text(row, col, length); }
  // The whole last frame, 25 lines joined by '\n' (for failure messages).
  std::string Dump() const;

  int presents() const { return presents_; }
  int bells() const { return bells_; }
  const std::vector<int>& tones() const { return tones_; }  // frequencies in order
  int suspends() const { return suspends_; }

 private:
  std::deque<KeyCode> keys_;
  Screen frame_;
  Cursor frameCursor_;
  std::uint32_t ticks_ = 1000;
  CalendarDate today_{1990, 9, 25};
  int presents_ = 0;
  int bells_ = 0;
  int suspends_ = 0;
  std::vector<int> tones_;
};

}  // namespace ventaro
