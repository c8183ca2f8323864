#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/program.h"
#include "console/scripted_console.h"
#include "tui/tui.h"
#include "units/unit_set.h"

namespace ventaro {

// A program on a scripted console, as it stands after start-up: positive
// monochrome, "BASIC-SI" units, an empty case. ConsoleT may be a console that
// records more than the last frame.
template <class ConsoleT>
class AppFixtureOn : public ::testing::Test {
 protected:
  AppFixtureOn() {
    tui.SetColorScheme(2);
    program.units = BasicSiUnitSet();
  }

  // Runs fn until it returns (true) or the scripted keys run out (false).
  template <class Fn>
  bool Run(Fn&& fn) {
    try {
      fn();
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // Row text (code page 437 bytes) of the last frame shown.
  std::string Row(int row) const { return console.Row(row); }
  // Text at (row, col) of the last frame shown.
  std::string At(int row, int col, int length) const { return console.Text(row, col, length); }
  // The value field of numeric line n (row n + 4, column 45, 13 cells), blanks and fill cells trimmed.
  std::string FieldText(int line) const {
    std::string s = console.Text(line + 4, 45, 13);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\xB0')) s.pop_back();
    return s;
  }
  // The line the cursor is on at the last wait.
  int CursorLine() const { return console.frameCursor().row - 4; }

  ConsoleT console;
  Tui tui{console};
  Program program{tui};
};

using AppFixture = AppFixtureOn<ScriptedConsole>;

}  // namespace ventaro
