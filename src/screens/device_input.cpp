#include "engine/device_table.h"
#include "engine/loss_uncertainty.h"
#include "screens/actions.h"
#include "screens/edition_mark.h"
#include "screens/material_input.h"
#include "tui/big_text.h"
#include "tui/field_editor.h"
#include "tui/pickbox.h"

namespace ventaro {
namespace {

struct SdevLine {
  const char* label;
  const char* help;  // F1 on the line
};

constexpr SdevLine kSdevLines[] = {
    {"Sdev of device bore", "the standard deviation of the bore diameter, in % of it (0.05 unless set)."},
    {"Sdev of F.S. diff. pres.",
     "the standard deviation of the dP transmitter, in % of its full scale (0.5 unless set)."},
};

void StandardDeviationScreen(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  auto& shown = program.displayValues;

  tui.OpenScreen("Standard deviation input");
  tui.ShowFieldLabel(kSdevLines[0].label, "%", 5);
  tui.ShowFieldLabel(kSdevLines[1].label, "%", 6);
  if (c.boreSdev == 0) c.boreSdev = 0.05f;
  if (c.diffPressureSdev == 0) c.diffPressureSdev = 0.5f;
  int line = 1;
  for (;;) {
    shown[1] = c.boreSdev;
    shown[2] = c.diffPressureSdev;
    tui.ShowValue(shown[1], 1, 6);
    tui.ShowValue(shown[2], 2, 6);
    const KeyCode key = EditNumber(tui, shown[line], line);
    if (key == keys::kF1) {
      const SdevLine& l = kSdevLines[line - 1];
      tui.ShowKeyHelp(KeyHelpKind::kInputSteps, LineHelp(l.label, l.help));
    } else if (key == keys::kDown) {
      line = line % 2 + 1;
    } else if (key == keys::kUp) {
      line = line == 1 ? 2 : line - 1;
    }
    c.boreSdev = shown[1];
    c.diffPressureSdev = shown[2];
    if (key == keys::kEsc || key == keys::kPgDn) {
      program.lastKey = key;
      return;
    }
  }
}

}  // namespace

void DeviceInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  program.lastKey = keys::kEsc;

  tui.OpenScreen("Measuring device input");
  WriteBigText(tui, "Device", 0, 18, 30, tui.state().normalAttr);

  // Both pickboxes here take their selection whatever key ended them.
  c.deviceMaterial = ItemWithin(c.deviceMaterial, PickboxList::kMaterials);
  Pickbox(tui, PickboxList::kMaterials, c.deviceMaterial, c.deviceMaterialName);
  if (c.deviceMaterial == kOwnMaterial) {
    c.deviceExpansionFactor = EnterOwnMaterial(program, c.deviceMaterialName);
  } else {
    const ThermalExpansion e = ThermalExpansionFactor(c.deviceMaterial, c.inletTemperature);
    c.deviceTemperatureLimit = e.temperatureLimit;
    c.deviceExpansionFactor = e.factor;
    if (c.deviceTemperatureLimit < c.inletTemperature &&
        !AskLimitContinue(program, "Device temperature limit = ", c.deviceTemperatureLimit,
                          QuantityKind::kTemperature)) {
      program.lastKey = keys::kEsc;
      return;
    }
  }

  // The pickbox items are the device kinds' numbers. F3 changes the edition the device is
  // computed by.
  std::int16_t item = ItemWithin(DeviceCode(c.deviceType), PickboxList::kDevices);
  const KeyCode editionKey[] = {kEditionKey};
  for (;;) {
    ShowEditionChoice(program);
    if (Pickbox(tui, PickboxTable(PickboxList::kDevices), item, c.deviceTypeName, editionKey) != kEditionKey) break;
    ChangeEdition(program);
  }
  c.deviceType = DeviceKindOfCode(item);
  c.limits = LoadDeviceLimits(c.deviceType, program.context);
  if (c.pipeDiameter < c.limits.minPipeDiameter &&
      !AskLimitContinue(program, "Min. pipe diam = ", c.limits.minPipeDiameter, QuantityKind::kLength)) {
    program.lastKey = keys::kEsc;
    return;
  }
  if (c.pipeDiameter > c.limits.maxPipeDiameter &&
      !AskLimitContinue(program, "Max. pipe diam = ", c.limits.maxPipeDiameter, QuantityKind::kLength)) {
    program.lastKey = keys::kEsc;
    return;
  }

  StandardDeviationScreen(program);
}

}  // namespace ventaro
