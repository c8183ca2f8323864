/*
 * Turns the carry-over state into one line of items and back: the case name, then the screen
 * settings. Writer and reader walk the same table, which keeps their order in step.
 */
#include "formats/state_file.h"

#include "formats/item_text.h"

namespace ventaro {

namespace {

struct Setting {
  // Passed only when reading; the writer stores values without names, so reordering kSettings
  // breaks lines already written.
  const char* name;
  std::int16_t ScreenState::*member;
};

// videoSegment is a signed 16-bit value: B800h is written as -18432.
constexpr Setting kSettings[] = {
    {"videoSegment", &ScreenState::videoSegment}, {"colorScheme", &ScreenState::colorScheme},
    {"normalAttr", &ScreenState::normalAttr},     {"inverseAttr", &ScreenState::inverseAttr},
    {"cursorEndLine", &ScreenState::cursorEndLine},
};

}  // namespace

std::string WriteStateLine(const CarryOverState& state) {
  ItemWriter w;
  w.Text(state.caseName);
  for (const Setting& s : kSettings) w.Integer(state.screen.*s.member);
  w.EndLine();
  return w.Take();
}

StateLineRead ReadStateLine(std::string_view text) {
  StateLineRead out;
  ItemReader r(text);
  bool ok = r.Text(out.state.caseName, "case name");
  for (const Setting& s : kSettings) {
    if (!ok) break;
    ok = r.Integer(out.state.screen.*s.member, s.name);
  }
  if (!ok) {
    // A fresh result, so values read before the failing item don't reach the caller.
    StateLineRead failed;
    failed.error = r.error();
    return failed;
  }
  out.ok = true;
  return out;
}

}  // namespace ventaro
