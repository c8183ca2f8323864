// The Description screen: six free texts that name the case on the printout
// and in the case file.
#include <array>
#include <string>

#include "core/number_format.h"
#include "screens/actions.h"
#include "tui/big_text.h"
#include "tui/field_editor.h"

namespace ventaro {

namespace {

struct DescriptionLine {
  const char* label;
  int width;
  std::string CaseRecord::*field;
  const char* help;  // F1 on the line
};

constexpr std::array<DescriptionLine, 6> kLines = {{
    {"Calculation date", 10, &CaseRecord::calculationDate,
     "printed on both pages, as MM-DD-YYYY; F6 sets today's. 10 characters."},
    {"Operator identification", 4, &CaseRecord::operatorId,
     "who computed the case, printed after \"Calculated:\". 4 characters."},
    {"Case header (client, project etc)", 30, &CaseRecord::caseHeader,
     "the client, project or plant, at the head of both pages. 30 characters."},
    {"Case code or instrument tag", 12, &CaseRecord::caseTag,
     "the meter's tag, printed as \"Tag\" and in the summary table. 12 characters."},
    {"Revision code", 15, &CaseRecord::revisionCode, "the revision of the sheet, printed as \"Rev\". 15 characters."},
    {"Fluid name and description", 30, &CaseRecord::fluidDescription,
     "the fluid as the sheet names it (its kind is chosen under Fluid). 30 characters."},
}};

// Today as MM-DD-YYYY.
std::string DateText(const CalendarDate& d) {
  return PaddedInteger(d.month % 100, 2) + "-" + PaddedInteger(d.day % 100, 2) + "-" + PaddedInteger(d.year % 10000, 4);
}

}  // namespace

void EditCaseDescription(Program& program) {
  Tui& tui = program.tui;
  CaseRecord& record = program.caseRecord;
  tui.OpenScreen("Case description");
  WriteBigText(tui, "Description", 0, 18, 20, tui.state().normalAttr);

  std::array<std::string, 6> texts;
  for (std::size_t i = 0; i < kLines.size(); ++i) texts[i] = record.*kLines[i].field;
  if (texts[0].empty()) texts[0] = DateText(tui.Today());

  for (std::size_t i = 0; i < kLines.size(); ++i) tui.WriteText(kLines[i].label, 0, static_cast<int>(i) + 7, 10);
  tui.WriteText("To set the date of today, press   < F6 >", 0, 5, 10);

  int current = 1;
  KeyCode key = 0;
  do {
    for (int line = 1; line <= 6; ++line) {
      const DescriptionLine& d = kLines[line - 1];
      tui.WriteText(std::string(d.width, ' '), 0, line + 6, 45);
      // A hand-edited case file may hold a longer text; it must not run over the frame.
      tui.WriteText(texts[line - 1].substr(0, d.width), 0, line + 6, 45);
    }
    key = EditText(tui, texts[current - 1], kLines[current - 1].width, current);
    if (key == keys::kF6) texts[0] = DateText(tui.Today());
    if (key == keys::kDown) current = current == 6 ? 1 : current + 1;
    if (key == keys::kUp) current = current == 1 ? 6 : current - 1;
    if (key == keys::kF1)
      tui.ShowKeyHelp(KeyHelpKind::kInputSteps, LineHelp(kLines[current - 1].label, kLines[current - 1].help));
  } while (key != keys::kEsc && key != keys::kPgDn);

  for (std::size_t i = 0; i < kLines.size(); ++i) record.*kLines[i].field = texts[i];
  program.lastKey = key;
}

}  // namespace ventaro
