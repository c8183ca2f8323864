#include "screens/gas_composition.h"

#include <array>
#include <cctype>
#include <string>

#include "fluids/gerg2008.h"
#include "formats/number_text.h"
#include "tui/field_editor.h"

namespace ventaro {
namespace {

// Two columns of eleven and ten components; each line: name, formula, amount, "%".
constexpr int kFirstRow = 5;
constexpr int kPerColumn = 11;
constexpr int kAmountWidth = 9;
constexpr int kSumRow = 17;

struct Place {
  int row, nameCol, formulaCol, amountCol;
};
Place PlaceOf(int component) {
  if (component < kPerColumn) return {kFirstRow + component, 4, 21, 29};
  return {kFirstRow + component - kPerColumn, 42, 60, 68};
}

// "Methane", but "n-butane" as chemists write it.
std::string Capitalised(std::string_view name) {
  std::string text(name);
  if (!text.empty() && !text.starts_with("n-"))
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void ShowNumber(Tui& tui, double value, int row, int col) {
  tui.WriteText(std::string(kAmountWidth, ' '), 0, row, col);
  tui.WriteText(NumberText(RoundSignificant(static_cast<float>(value), 6)), 0, row, col);
}

// The keys, and under them what the current line is.
void ShowHelp(Tui& tui, int component) {
  PopupHandle handle = tui.OpenPopup(10, 10, 22, 70);
  tui.DrawBox(tui.state().inverseAttr, 2, tui.state().inverseAttr, 0, 10, 10, 22, 70);
  static constexpr const char* kLines[] = {
      "Keys for the gas composition:",
      "",
      "Type the mol % of each component",
      "Move with <Up>, <Dn>; sum with <Enter>",
      "Accept with <PgDn> (normalised to 100 %;",
      " asked when the sum is not 99 to 101 %)",
      "All components 0: no composition",
      "Leave without changes with <Esc>",
  };
  int row = 12;
  for (const char* line : kLines) tui.WriteText(line, 0, row++, 16);
  const std::string name = Capitalised(kGergComponentNames[component]);
  const std::string text = name + " (" + std::string(kGergFormulas[component]) +
                           "): its amount in mol % of the gas, not negative; PgDn normalises the sum to 100 %.";
  row = 20;
  for (const std::string& part : WrapHelpText(text)) tui.WriteText(part, 0, row++, 13);
  tui.WriteText("[ Press any key ]", 0, 22, 31);
  tui.ReadKey();
  tui.ClosePopup(10, 10, 22, 70, handle);
}

bool AskNormalise(Tui& tui, const std::string& question) {
  for (;;) {
    const KeyCode key = tui.AskKey(question);
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n' || key == keys::kEsc) return false;
  }
}

}  // namespace

KeyCode GasCompositionInput(Program& program) {
  Tui& tui = program.tui;
  CaseRecord& c = program.caseRecord;
  std::array<float, kGasComponentCount> amounts = c.gasComposition;

  tui.OpenScreen("Gas composition input");
  for (int i = 0; i < kGergComponentCount; ++i) {
    const Place p = PlaceOf(i);
    tui.WriteText(Capitalised(kGergComponentNames[i]), 0, p.row, p.nameCol);
    tui.WriteText(kGergFormulas[i], 0, p.row, p.formulaCol);
    tui.WriteText("%", 0, p.row, p.amountCol + kAmountWidth + 1);
  }
  tui.WriteText("Sum", 0, kSumRow, 4);
  tui.WriteText("%", 0, kSumRow, 29 + kAmountWidth + 1);
  tui.WriteText("Mol % of each component: GERG-2008 (ISO 20765-2) computes the gas data.", 0, 19, 4);
  tui.WriteText("All 0: no composition, the gas data are typed.  <PgDn> accept, <Esc> back", 0, 20, 4);

  int line = 0;
  for (;;) {
    double sum = 0;
    for (int i = 0; i < kGergComponentCount; ++i) {
      const Place p = PlaceOf(i);
      ShowNumber(tui, amounts[i], p.row, p.amountCol);
      sum += amounts[i];
    }
    ShowNumber(tui, sum, kSumRow, 29);

    const Place p = PlaceOf(line);
    float edited = amounts[line];
    const KeyCode key = EditNumberAt(tui, edited, p.row, p.amountCol, kAmountWidth);
    // A value left as shown keeps what is stored (a normalised amount has more digits).
    if (!LeftAsShown(edited, amounts[line])) amounts[line] = edited;
    if (key == keys::kF1) {
      ShowHelp(tui, line);
    } else if (key == keys::kDown) {
      line = (line + 1) % kGergComponentCount;
    } else if (key == keys::kUp) {
      line = (line + kGergComponentCount - 1) % kGergComponentCount;
    } else if (key == keys::kEsc) {
      return key;
    } else if (key == keys::kPgDn) {
      GergComposition percent{};
      for (int i = 0; i < kGergComponentCount; ++i) percent[i] = amounts[i];
      const GergCompositionCheck check = CheckGergComposition(percent, kStoredCompositionTolerance);
      if (check.error == GergCompositionCheck::Error::kSumZero) {
        // A composition removed: the gas data are typed again.
        c.gasComposition = {};
        return key;
      }
      // A sum far from 100 % is more likely an emptied or mistyped field than a scale: the
      // user decides (N stays on the screen, on the first component).
      if (check.error == GergCompositionCheck::Error::kFarFromHundred) {
        if (!AskNormalise(tui, check.message + ". Normalise Y/N ?")) {
          line = 0;
          continue;
        }
        for (int i = 0; i < kGergComponentCount; ++i) amounts[i] = static_cast<float>(100 * check.fractions[i]);
        c.gasComposition = amounts;
        return key;
      }
      if (check.error != GergCompositionCheck::Error::kNone) {
        tui.ShowMessage(check.message, MessageKind::kRefusal);
        line = check.component;
        continue;
      }
      if (check.normalised) {
        tui.ShowMessage(check.message, MessageKind::kCorrection);
        for (int i = 0; i < kGergComponentCount; ++i) amounts[i] = static_cast<float>(100 * check.fractions[i]);
      }
      c.gasComposition = amounts;
      return key;
    }
  }
}

}  // namespace ventaro
