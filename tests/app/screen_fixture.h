#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/program.h"
#include "console/scripted_console.h"
#include "engine/device_table.h"
#include "formats/case_file.h"
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// A scripted console that also notes every message popup and question the
// program showed, as the user would have read them.
class RecordingConsole : public ScriptedConsole {
 public:
  // A message popup is shown, then beeps; a question is shown, then rings.
  void Tone(int hz, int ticks) override {
    ScriptedConsole::Tone(hz, ticks);
    if (hz == 3500) messages.push_back(Trim(Text(18, 10, 61)));
  }
  void Bell() override {
    ScriptedConsole::Bell();
    if (Text(22, 62, 14) == "Continue Y/N ?") questions.push_back(Trim(Text(21, 32, 46)));
  }
  static std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  std::vector<std::string> messages;
  std::vector<std::string> questions;

};

inline std::filesystem::path TestDataDir() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "data";
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The program after start-up, on a recording console, with a sample case
// loaded from tests/data as Load case leaves it.
class ScreenFixture : public AppFixtureOn<RecordingConsole> {
 protected:
  void LoadSample(const std::string& name) {
    CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / (name + ".CAS")));
    ASSERT_TRUE(read.ok) << read.error;
    program.ResetState();
    program.caseRecord = read.record;
    program.units = read.units;
    program.caseRecord.caseFileName = name;
    program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType);
  }

  // Replaces the field's text by text and ends the edit with key.
  void Enter(std::string_view text, KeyCode key = keys::kEnter) {
    console.Press(keys::kHome);
    for (int i = 0; i < 13; ++i) console.Press(keys::kDel);
    console.Type(text);
    console.Press(key);
  }

  double FieldValue(int line) const { return std::stod(FieldText(line)); }
};

}  // namespace ventaro

namespace ventaro {

// A directory of its own for a test's files, removed afterwards.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("ventaro_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace ventaro
