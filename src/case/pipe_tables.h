#pragma once
#include <cstdint>
#include <span>

#include "case/item_kinds.h"

namespace ventaro {

// Internal diameters at 20 deg C in m, one list per ASA schedule (1 Sch 40,
// 2 Sch 80) or DIN pressure class (1 ND 25, 2 ND 40, 3 ND 64); size item n is
// the n-th number. An unknown schedule or class gives an empty list.
std::span<const float> AsaDiameters(std::int16_t schedule);
std::span<const float> DinDiameters(std::int16_t pressureClass);

// The table diameter of a standard pipe, 0 for a general pipe or an item
// outside the tables.
float StandardPipeDiameter(PipeKind pipe, std::int16_t schedule, std::int16_t size);

}  // namespace ventaro
