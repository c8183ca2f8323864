#pragma once
#include <cstdint>
#include <string>

#include "tui/column_picker.h"

namespace ventaro {

// What screens remember from one visit to the next. Cleared with the case by
// the reset before a load.

struct FluidScreenMemory {
  std::int16_t airLastEditedLine = 0;  // 0 selects the dewpoint as the humidity driver
};

struct MaterialScreenMemory {
  std::string ownMaterialName;
  std::string ownMaterialMultiplier;
};

struct CalculatorMemory {
  float realFlow = 0;        // Qr, kg/s
  float indicatedFlow = 0;   // Qi, kg/s
  float flowFraction = 0;    // F
  float diffPressure = 0;    // dp, Pa
  float dpFraction = 0;      // G
  float realReynolds = 0;
  float sC = 0, sEps = 0, sDp = 0, sRho = 0, sFlow = 0;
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
  CalculatorMemory calculator;
  FileDialogMemory files;
  UnitPickMemory unitPick;
};

}  // namespace ventaro
