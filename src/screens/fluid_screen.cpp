#include "screens/fluid_screen.h"

#include <algorithm>

#include "screens/fluid_line_help.h"
#include "tui/field_editor.h"

namespace ventaro {

void ShowBaseConditionsNote(Tui& tui) {
  tui.WriteText("Base pressure and temperature are the conditions at which you want", 0, 21, 7);
  tui.WriteText("volume flow reported. The units will be printed without 'S' or 'N'.", 0, 22, 7);
}

std::vector<FluidField> FluidFields(std::span<const FluidLine> lines, CaseRecord& c) {
  std::vector<FluidField> fields;
  for (const FluidLine& line : lines)
    fields.push_back({line.label, line.unit, &(c.*line.member), line.use == FluidLineUse::kTyped, line.fixedUnit,
                      line.use == FluidLineUse::kShownOnce, line.acceptable, line.refusedText,
                      FluidLineHelp(c.fluidType, line.member)});
  return fields;
}

std::string FieldUnitText(const UnitSet& units, const FluidField& field) {
  switch (field.unit) {
    case FieldUnit::kNone:
      return "";
    case FieldUnit::kFixed:
      return field.fixedUnit;
    case FieldUnit::kPressure:
      return units.pressureUnit;
    case FieldUnit::kTemperature:
    case FieldUnit::kTemperatureDifference:
      return units.temperatureUnit;
    case FieldUnit::kDensity:
      return units.densityUnit;
    case FieldUnit::kViscosity:
      return units.viscosityUnit;
  }
  return "";
}

void ConvertField(const UnitSet& units, FieldUnit unit, float& internal, float& shown, float inletDensity,
                  ConversionDirection direction) {
  const bool toDisplay = direction == ConversionDirection::kToDisplay;
  switch (unit) {
    case FieldUnit::kNone:
    case FieldUnit::kFixed:
      if (toDisplay)
        shown = internal;
      else
        internal = shown;
      return;
    case FieldUnit::kPressure:
      ConvertPressure(units, internal, shown, direction);
      return;
    case FieldUnit::kTemperature:
      ConvertTemperature(units.temperatureUnit, internal, shown, direction);
      return;
    case FieldUnit::kTemperatureDifference:
      if (toDisplay)
        shown = TemperatureDifferenceToDisplay(units.temperatureUnit, internal);
      else
        internal = TemperatureDifferenceToInternal(units.temperatureUnit, shown);
      return;
    case FieldUnit::kDensity:
      ConvertDensity(units, internal, shown, direction);
      return;
    case FieldUnit::kViscosity:
      ConvertViscosity(units, internal, inletDensity, shown, direction);
      return;
  }
}

int NextEditableLine(const FluidScreen& screen, int line) {
  const int n = static_cast<int>(screen.fields.size());
  for (int step = 1; step <= n; ++step) {
    const int candidate = (line - 1 + step) % n + 1;
    if (screen.fields[candidate - 1].editable) return candidate;
  }
  return line;
}

int PreviousEditableLine(const FluidScreen& screen, int line) {
  const int n = static_cast<int>(screen.fields.size());
  for (int step = 1; step <= n; ++step) {
    const int candidate = ((line - 1 - step) % n + n) % n + 1;
    if (screen.fields[candidate - 1].editable) return candidate;
  }
  return line;
}

KeyCode RunFluidScreen(Program& program, FluidScreen& screen) {
  Tui& tui = program.tui;
  const UnitSet& units = program.units;
  CaseRecord& c = program.caseRecord;
  const int lines = static_cast<int>(screen.fields.size());

  tui.OpenScreen(screen.title);
  for (int n = 1; n <= lines; ++n) {
    const FluidField& f = screen.fields[n - 1];
    tui.ShowFieldLabel(f.label, FieldUnitText(units, f), n + 4);
  }
  if (screen.baseConditionsNote) ShowBaseConditionsNote(tui);
  if (std::ranges::any_of(screen.fields, [](const FluidField& f) { return f.unit == FieldUnit::kPressure; }))
    tui.WriteText(PressureBasisNote(units.pressureUnit), 0, 23, 7);
  if (screen.decorate) screen.decorate();

  // Scratch values in display units; line n is shown[n - 1].
  std::vector<float> shown(lines, 0.0f);
  for (int n = 1; n <= lines; ++n) {
    FluidField& f = screen.fields[n - 1];
    if (!f.showOnce) continue;
    ConvertField(units, f.unit, *f.value, shown[n - 1], c.inletDensity, ConversionDirection::kToDisplay);
    tui.ShowValue(shown[n - 1], n, 6);
  }

  int line = screen.firstLine;
  for (;;) {
    if (screen.pass) screen.pass();
    for (int n = 1; n <= lines; ++n) {
      FluidField& f = screen.fields[n - 1];
      if (f.showOnce) continue;
      ConvertField(units, f.unit, *f.value, shown[n - 1], c.inletDensity, ConversionDirection::kToDisplay);
      tui.ShowValue(shown[n - 1], n, 6);
    }
    const KeyCode key = EditNumber(tui, shown[line - 1], line);
    if (screen.edited) screen.edited(line);
    if (key == keys::kF1) {
      const FluidField& f = screen.fields[line - 1];
      tui.ShowKeyHelp(screen.help, LineHelp(f.label, f.help));
    } else if (key == keys::kDown) {
      line = NextEditableLine(screen, line);
    } else if (key == keys::kUp) {
      line = PreviousEditableLine(screen, line);
    }
    for (int n = 1; n <= lines; ++n) {
      FluidField& f = screen.fields[n - 1];
      if (!f.editable) continue;
      float stored = *f.value, display = 0;
      ConvertField(units, f.unit, stored, display, c.inletDensity, ConversionDirection::kToDisplay);
      if (LeftAsShown(shown[n - 1], display)) continue;
      ConvertField(units, f.unit, stored, shown[n - 1], c.inletDensity, ConversionDirection::kToInternal);
      if (OverflowedInConversion(stored) && !OverflowedInConversion(shown[n - 1])) {
        tui.ShowMessage(kNumberTooLargeText, MessageKind::kRefusal);
        continue;
      }
      if (f.acceptable && !f.acceptable(stored)) {
        tui.ShowMessage(f.refusedText, MessageKind::kRefusal);
        continue;
      }
      *f.value = stored;
    }
    if (screen.readBack) screen.readBack();
    if (key == keys::kEsc || key == keys::kPgDn ||
        std::find(screen.leaveKeys.begin(), screen.leaveKeys.end(), key) != screen.leaveKeys.end()) {
      // A value typed just before leaving is corrected and computed like one
      // confirmed with Enter, so the case never keeps stale properties.
      if (screen.pass) screen.pass();
      return key;
    }
  }
}

}  // namespace ventaro
