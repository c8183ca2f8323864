#include <string>
#include <vector>

#include "case/pipe_tables.h"
#include "core/finite.h"
#include "engine/loss_uncertainty.h"
#include "screens/actions.h"
#include "screens/material_input.h"
#include "tui/big_text.h"
#include "tui/field_editor.h"
#include "tui/pickbox.h"

namespace ventaro {
namespace {

// The working and 20 deg C diameters follow each other through the
// expansion factor; the line edited last says which one was typed.
void DeriveDiameters(CaseRecord& c, int editedLine) {
  if (editedLine == 3) {
    if (c.pipeExpansionFactor > 0) c.pipeDiameter20 = Finite(c.pipeDiameter / c.pipeExpansionFactor);
  } else {
    c.pipeDiameter = Finite(c.pipeDiameter20 * c.pipeExpansionFactor);
  }
}

struct PipeLine {
  const char* label;
  bool length;       // the length unit; else "%" or none
  const char* help;  // F1 on the line; lines 2 to 5 are edited
};

constexpr PipeLine kPipeLines[] = {
    {"Inlet temperature", false, nullptr},
    {"Diam (20 deg C)", true,
     "the inside diameter at 20 deg C, above 0; the working one follows by the material's expansion."},
    {"Diam (working)", true, "the inside diameter at the inlet temperature; typed, it gives the one at 20 deg C."},
    {"Roughness", true, "the equivalent uniform roughness of the pipe wall; 0 for a smooth pipe (figures below)."},
    {"Diam standard dev", false, "the standard deviation of the diameter, in % of it (see below)."},
    {"Diam/Roughness", false, nullptr},
};

void PipeDataScreen(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  const UnitSet& units = program.units;
  auto& shown = program.displayValues;

  tui.OpenScreen("Pipe data input");
  const std::string lineUnits[] = {
      units.temperatureUnit, units.lengthUnit, units.lengthUnit, units.lengthUnit, "%", ""};
  for (int n = 1; n <= 6; ++n) tui.ShowFieldLabel(kPipeLines[n - 1].label, lineUnits[n - 1], n + 4);
  tui.WriteText("Sdev for measured commercial pipe is considered   = 0.1 %", 0, 12, 10);
  tui.WriteText("Sdev for unmeasured commercial pipe is considered = 0.5 %", 0, 13, 10);
  tui.WriteText("Some suggested roughness figures:", 0, 15, 10);
  tui.WriteText("New drawn pipe .................. 0.002 to 0.02 mm", 0, 16, 10);
  tui.WriteText("New welded pipe ................... 0.05 to 0.2 mm", 0, 17, 10);

  ConvertTemperature(units.temperatureUnit, c.inletTemperature, shown[1], ConversionDirection::kToDisplay);
  tui.ShowValue(shown[1], 1, 5);

  if (c.pipeDiameterSdev == 0) c.pipeDiameterSdev = 0.5f;
  int line = 2;
  int editedLine = 0;
  for (;;) {
    // The ratio is taken before the diameters follow the last edit.
    const float ratio = c.pipeRoughness == 0 ? 0.0f : Finite(c.pipeDiameter20 / c.pipeRoughness);
    DeriveDiameters(c, editedLine);
    ConvertLength(units, c.pipeDiameter20, shown[2], ConversionDirection::kToDisplay);
    ConvertLength(units, c.pipeDiameter, shown[3], ConversionDirection::kToDisplay);
    ConvertLength(units, c.pipeRoughness, shown[4], ConversionDirection::kToDisplay);
    shown[5] = c.pipeDiameterSdev;
    shown[6] = ratio;
    for (int n = 2; n <= 6; ++n) tui.ShowValue(shown[n], n, 6);

    const KeyCode key = EditNumber(tui, shown[line], line);
    editedLine = line;
    if (key == keys::kF1) {
      tui.ShowKeyHelp(KeyHelpKind::kInputSteps, LineHelp(kPipeLines[line - 1].label, kPipeLines[line - 1].help));
    } else if (key == keys::kDown) {
      line = line >= 5 ? 2 : line + 1;
    } else if (key == keys::kUp) {
      line = line <= 2 ? 5 : line - 1;
    }
    ReadBackNumber(tui, units, QuantityKind::kLength, c.pipeDiameter20, shown[2]);
    ReadBackNumber(tui, units, QuantityKind::kLength, c.pipeDiameter, shown[3]);
    ReadBackNumber(tui, units, QuantityKind::kLength, c.pipeRoughness, shown[4]);
    ReadBackNumber(tui, units, QuantityKind::kNone, c.pipeDiameterSdev, shown[5]);

    if (key == keys::kEsc || key == keys::kPgDn) {
      // A diameter typed just before leaving still sets the other one.
      DeriveDiameters(c, editedLine);
      if (key == keys::kPgDn && !(c.pipeDiameter > 0)) {
        tui.ShowMessage("Pipe diameter must be above 0", MessageKind::kRefusal);
        continue;
      }
      program.lastKey = key;
      return;
    }
  }
}

// The schedules of one ASME size, each with its wall and inside diameter.
PickboxDef AsmeScheduleBox(std::int16_t size, const std::vector<std::int16_t>& schedules) {
  PickboxDef def = PickboxTable(PickboxList::kAsmeSchedules);
  def.items.clear();
  const AsmePipeSize& pipe = AsmePipeSizes()[static_cast<std::size_t>(size) - 1];
  for (const std::int16_t schedule : schedules) {
    const int wall = pipe.wallMils[static_cast<std::size_t>(schedule) - 1];
    def.items.push_back(
        {kAsmeScheduleNames[static_cast<std::size_t>(schedule) - 1].name,
         "Wall " + MilsText(wall) + " in, inside diameter " + MilsText(pipe.outsideMils - 2 * wall) + " in"});
  }
  return def;
}

// An ASME pipe: the size first, since each size has schedules of its own.
// The schedule kept is the one the case had, where the size has it, else STD.
bool ChooseAsmePipe(Tui& tui, CaseRecord& c) {
  c.pipeSizeIndex = ItemWithin(c.pipeSizeIndex, PickboxList::kAsmeSizes);
  if (!ChooseItem(tui, PickboxList::kAsmeSizes, c.pipeSizeIndex, c.pipeSizeName)) return false;
  const std::vector<std::int16_t> schedules = AsmeSchedulesOf(c.pipeSizeIndex);
  std::int16_t item = 0;
  for (std::size_t i = 0; i < schedules.size(); ++i) {
    if (schedules[i] == c.pipeScheduleIndex) item = static_cast<std::int16_t>(i + 1);
    if (schedules[i] == kAsmeStandardWall && item == 0) item = static_cast<std::int16_t>(i + 1);
  }
  std::string name;
  if (Pickbox(tui, AsmeScheduleBox(c.pipeSizeIndex, schedules), item, name) == keys::kEsc) return false;
  c.pipeScheduleIndex = schedules[static_cast<std::size_t>(item) - 1];
  c.pipeScheduleName = name;
  return true;
}

}  // namespace

void PipeInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  Tui& tui = program.tui;
  program.lastKey = keys::kEsc;

  tui.OpenScreen("Pipe type selection");
  WriteBigText(tui, "Pipe", 0, 18, 30, tui.state().normalAttr);

  c.pipeMaterial = ItemWithin(c.pipeMaterial, PickboxList::kMaterials);
  KeyCode key = Pickbox(tui, PickboxList::kMaterials, c.pipeMaterial, c.pipeMaterialName);
  if (c.pipeMaterial == kOwnMaterial) {
    c.pipeExpansionFactor = EnterOwnMaterial(program, c.pipeMaterialName);
    key = program.lastKey;
  } else {
    const ThermalExpansion e = ThermalExpansionFactor(c.pipeMaterial, c.inletTemperature);
    c.pipeTemperatureLimit = e.temperatureLimit;
    c.pipeExpansionFactor = e.factor;
    if (c.pipeTemperatureLimit < c.inletTemperature &&
        !AskLimitContinue(program, "Pipe temperature limit = ", c.pipeTemperatureLimit, QuantityKind::kTemperature)) {
      program.lastKey = keys::kEsc;
      return;
    }
  }
  // Esc in the material step counts only once the factor is settled.
  if (key == keys::kEsc) {
    program.lastKey = keys::kEsc;
    return;
  }

  std::int16_t pipeItem = ItemWithin(PipeCode(c.pipeType), PickboxList::kPipeTypes);
  const bool chosen = ChooseItem(tui, PickboxList::kPipeTypes, pipeItem, c.pipeTypeName);
  c.pipeType = PipeKindOfCode(pipeItem);
  if (!chosen) return;

  if (c.pipeType == PipeKind::kGeneral) {
    const int attr = tui.state().normalAttr;
    tui.DrawBox(attr, 2, attr, 0, 17, 7, 19, 70);
    tui.ShowFieldLabel("Name of this pipe type", "", 18);
    key = EditText(tui, c.pipeTypeName, 15, 12);
    c.pipeScheduleName.clear();
    c.pipeSizeName.clear();
    if (key == keys::kEsc) return;
  } else if (c.pipeType == PipeKind::kAsme) {
    if (!ChooseAsmePipe(tui, c)) return;
  } else {
    const bool asa = c.pipeType == PipeKind::kAsa;
    const PickboxList schedulePickbox = asa ? PickboxList::kAsaSchedules : PickboxList::kDinPressures;
    const PickboxList sizePickbox = asa ? PickboxList::kAsaSizes : PickboxList::kDinSizes;
    c.pipeScheduleIndex = ItemWithin(c.pipeScheduleIndex, schedulePickbox);
    if (!ChooseItem(tui, schedulePickbox, c.pipeScheduleIndex, c.pipeScheduleName)) return;
    c.pipeSizeIndex = ItemWithin(c.pipeSizeIndex, sizePickbox);
    if (!ChooseItem(tui, sizePickbox, c.pipeSizeIndex, c.pipeSizeName)) return;
  }
  if (c.pipeType != PipeKind::kGeneral) {
    c.pipeDiameter20 = StandardPipeDiameter(c.pipeType, c.pipeScheduleIndex, c.pipeSizeIndex);
    c.pipeDiameter = c.pipeDiameter20 * c.pipeExpansionFactor;
    c.pipeDiameterSdev = 0.5f;
  }

  PipeDataScreen(program);
}

}  // namespace ventaro
