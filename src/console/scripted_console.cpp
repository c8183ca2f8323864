#include "console/scripted_console.h"

namespace ventaro {

void ScriptedConsole::Type(std::string_view chars) {
  for (char c : chars) keys_.push_back(static_cast<KeyCode>(static_cast<unsigned char>(c)));
}

void ScriptedConsole::Press(KeyCode key) { keys_.push_back(key); }

void ScriptedConsole::Press(std::initializer_list<KeyCode> keys) {
  for (KeyCode k : keys) keys_.push_back(k);
}

KeyCode ScriptedConsole::ReadKey() {
  if (keys_.empty()) throw ScriptExhausted();
  KeyCode k = keys_.front();
  keys_.pop_front();
  return k;
}

void ScriptedConsole::Present(const Screen& screen, const Cursor& cursor) {
  frame_ = screen;
  frameCursor_ = cursor;
  ++presents_;
}

void ScriptedConsole::Tone(int hz, int ticks) {
  tones_.push_back(hz);
  ticks_ += static_cast<std::uint32_t>(ticks);
}

void ScriptedConsole::WaitUntilTick(std::uint32_t target) {
  if (target > ticks_) ticks_ = target;
}

std::string ScriptedConsole::Dump() const {
  std::string out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    out += frame_.RowText(r);
    out += '\n';
  }
  return out;
}

}  // namespace ventaro
