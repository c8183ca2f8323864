#include "screens/edition_mark.h"

#include <string>

namespace ventaro {

namespace {
constexpr int kRow = 25;
constexpr int kColumn = 62;  // right of "[ F1: Help ]", clear of the corner
}  // namespace

void ShowEditionMark(Program& program) {
  if (program.context.edition == Edition::k1980) return;
  program.tui.WriteText(std::string("[ ") + EditionName(program.context.edition) + " ]", 0, kRow, kColumn);
}

}  // namespace ventaro
