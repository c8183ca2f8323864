#include "screens/material_input.h"

#include <cmath>

#include "formats/number_text.h"
#include "tui/field_editor.h"
#include "tui/pickbox.h"

namespace ventaro {

void MaterialInput(Program& program) {
  Tui& tui = program.tui;
  MaterialScreenMemory& memory = program.memory.material;
  const int attr = tui.state().normalAttr;
  tui.DrawBox(attr, 2, attr, 0, 20, 7, 23, 70);
  // Text line n lies on row n + 6.
  tui.ShowFieldLabel("Name of this material:", "", 21);
  EditText(tui, memory.ownMaterialName, 15, 15);
  tui.ShowFieldLabel("To get workdiam, mult. with:", "", 22);
  // A number field kept as typed: a factor such as 1.0024552 is taken with
  // all its digits, and "1.01 x" is no factor at all.
  program.lastKey = EditNumberTextAt(tui, memory.ownMaterialMultiplier, 22, 45, 15);
}

float MultiplierValue(const std::string& multiplier) { return static_cast<float>(ReadLeadingNumber(multiplier)); }

bool AcceptableExpansionFactor(float factor) { return factor > 0.0f && std::isfinite(factor); }

float EnterOwnMaterial(Program& program, std::string& materialName) {
  for (;;) {
    MaterialInput(program);
    const float factor = MultiplierValue(program.memory.material.ownMaterialMultiplier);
    if (AcceptableExpansionFactor(factor)) {
      materialName = program.memory.material.ownMaterialName;
      return factor;
    }
    // A factor of 0 or less would make the working diameter 0 or negative.
    program.tui.ShowMessage("Multiplier must be a number above 0", MessageKind::kRefusal);
  }
}

std::int16_t ItemWithin(std::int16_t item, PickboxList pickbox) {
  const auto count = static_cast<std::int16_t>(PickboxTable(pickbox).items.size());
  return item < 1 || item > count ? 1 : item;
}

bool ChooseItem(Tui& tui, PickboxList pickbox, std::int16_t& item, std::string& name) {
  // The pickbox hands back the last highlighted item also on Esc; taking it
  // would change, say, the fluid type of a case whose data stay the old ones.
  std::int16_t selection = item;
  std::string chosen;
  if (Pickbox(tui, pickbox, selection, chosen) == keys::kEsc) return false;
  item = selection;
  name = chosen;
  return true;
}

bool AskLimitContinue(Program& program, const std::string& text, float internalValue, QuantityKind kind) {
  const float shown = ToDisplay(program.units, kind, internalValue);
  return program.tui.AskContinue(text + NumberText(shown) + " " + UnitName(program.units, kind));
}

}  // namespace ventaro
