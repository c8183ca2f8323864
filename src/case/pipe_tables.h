#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "case/item_kinds.h"

namespace ventaro {

// Internal diameters at 20 deg C in m, one list per ASA schedule (1 Sch 40,
// 2 Sch 80) or DIN pressure class (1 ND 25, 2 ND 40, 3 ND 64); size item n is
// the n-th number. An unknown schedule or class gives an empty list.
std::span<const float> AsaDiameters(std::int16_t schedule);
std::span<const float> DinDiameters(std::int16_t pressureClass);

// The ASME pipes: schedule n is the n-th of the schedule names (item_names.h,
// 5S to XXS), size n the n-th size of the table, NPS 1/2 to 48.
inline constexpr int kAsmeScheduleCount = 17;
struct AsmePipeSize {
  const char* name;                              // "1 1/4 IN"
  int outsideMils;                               // outside diameter in thousandths of an inch
  std::array<int, kAsmeScheduleCount> wallMils;  // 0: no such schedule for this size
};
std::span<const AsmePipeSize> AsmePipeSizes();
// Thousandths of an inch as the tables print them: "5.563", "0.065".
std::string MilsText(int mils);

// The schedules the size has, thinnest table column first; none for a size
// outside the table.
std::vector<std::int16_t> AsmeSchedulesOf(std::int16_t size);
// The schedule the pipe screen offers first for a size: STD, which every
// size has.
inline constexpr std::int16_t kAsmeStandardWall = 7;
// Outside diameter minus twice the wall, in m; 0 for a size without that schedule.
float AsmeDiameter(std::int16_t size, std::int16_t schedule);

// The table diameter of a standard pipe, 0 for a general pipe or an item
// outside the tables.
float StandardPipeDiameter(PipeKind pipe, std::int16_t schedule, std::int16_t size);

}  // namespace ventaro
