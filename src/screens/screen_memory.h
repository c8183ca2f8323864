#pragma once
#include <string>

#include "sizing/fluid_physics.h"
#include "sizing/flow_point.h"
#include "tui/column_picker.h"

namespace ventaro {

// What screens remember from one visit to the next. Cleared with the case by
// the reset before a load.

struct FluidScreenMemory {
  // The moisture side the air screen edited last; the dewpoint until then.
  MoistureInput airMoistureInput = MoistureInput::kDewpoint;
};

struct MaterialScreenMemory {
  std::string ownMaterialName;
  std::string ownMaterialMultiplier;
};

struct FileDialogMemory {
  ColumnPickerView caseFiles;
  ColumnPickerView unitFiles;
};

// The list position Pick units starts from when the current unit is in no table.
struct UnitPickMemory {
  int position = 1;
};

struct ScreenMemory {
  FluidScreenMemory fluid;
  MaterialScreenMemory material;
  CalculatorPoint calculator;
  FileDialogMemory files;
  UnitPickMemory unitPick;
};

}  // namespace ventaro
