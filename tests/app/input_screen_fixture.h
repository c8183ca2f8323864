#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/program.h"
#include "console/scripted_console.h"
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// A scripted console that also notes every message popup and every
// "Continue Y/N ?" question at the moment it sounds, in order.
class InputRecordingConsole : public ScriptedConsole {
 public:
  void Tone(int hz, int ticks) override {
    ScriptedConsole::Tone(hz, ticks);
    // The message popup beeps first at 3500 Hz, with its box on the screen.
    if (hz == 3500 && frame().Text(16, 9, 1) == "\xC9" && frame().Text(20, 71, 1) == "\xBC")
      messages.push_back(Trim(frame().Text(18, 10, 61)));
  }
  void Bell() override {
    ScriptedConsole::Bell();
    if (frame().Text(22, 62, 14) == "Continue Y/N ?") questions.push_back(Trim(frame().Text(21, 32, 45)));
  }

  std::vector<std::string> messages;
  std::vector<std::string> questions;

 private:
  static std::string Trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    s.erase(0, s.find_first_not_of(' '));
    return s;
  }
};

// The program on the recording console as it stands after start-up.
class InputScreenTest : public AppFixtureOn<InputRecordingConsole> {
 protected:
  // Replaces the text of the numeric field being edited.
  void TypeValue(const std::string& text) {
    console.Press(keys::kHome);
    for (int i = 0; i < 13; ++i) console.Press(keys::kDel);
    console.Type(text);
  }
  void Down(int times = 1) {
    for (int i = 0; i < times; ++i) console.Press(keys::kDown);
  }

  int Count(const std::string& message) const {
    return static_cast<int>(std::count(console.messages.begin(), console.messages.end(), message));
  }
  CaseRecord& c = program.caseRecord;
};

}  // namespace ventaro
