#include "screens/edition_mark.h"

#include <string>

#include "engine/device_table.h"

namespace ventaro {

namespace {
constexpr int kRow = 25;
constexpr int kColumn = 62;  // right of "[ F1: Help ]", clear of the corner
}  // namespace

void ShowEditionMark(Program& program) {
  if (program.context.edition == Edition::k1980) return;
  program.tui.WriteText(std::string("[ ") + EditionName(program.context.edition) + " ]", 0, kRow, kColumn);
}

void ShowEditionChoice(Program& program) {
  program.tui.WriteText(std::string("[ F3: ") + EditionName(program.context.edition) + " ]", 0, kRow, kColumn - 4);
}

void ChangeEdition(Program& program) {
  const Edition next = program.context.edition == Edition::k1980 ? Edition::k2003 : Edition::k1980;
  program.context.edition = next;
  program.caseRecord.edition = next;
  program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType, program.context);
}

}  // namespace ventaro
