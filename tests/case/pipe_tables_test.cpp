#include "case/pipe_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ventaro {
namespace {

// The ASA inside diameters against the inch values of the pipe schedules
// (ASME B36.10, Sch 40 and Sch 80, 2 IN to 24 IN): a table value more than
// 0.1 % or 0.12 mm off is a slip, as 0.1544 m for the 6 IN Sch 40 pipe
// (6.065 in) and 0.5474 m for the 24 IN Sch 80 pipe (21.562 in, 0.27 mm more)
// were. The table's four digits are at most 0.1 mm off elsewhere.
TEST(PipeTables, AsaDiametersAreTheScheduleInsideDiameters) {
  constexpr double kSch40Inches[] = {2.067,  3.068,  4.026,  6.065,  7.981,  10.020,
                                     11.938, 13.124, 15.000, 16.876, 18.812, 22.624};
  constexpr double kSch80Inches[] = {1.939,  2.900,  3.826,  5.761,  7.625,  9.562,
                                     11.374, 12.500, 14.312, 16.124, 17.938, 21.562};
  for (std::int16_t schedule : {1, 2}) {
    const double* inches = schedule == 1 ? kSch40Inches : kSch80Inches;
    ASSERT_EQ(AsaDiameters(schedule).size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
      const double metres = inches[i] * 0.0254;
      const double table = AsaDiameters(schedule)[i];
      EXPECT_TRUE(std::fabs(table / metres - 1) < 1e-3 && std::fabs(table - metres) < 0.12e-3)
          << "Sch " << (schedule == 1 ? 40 : 80) << " size item " << i + 1 << ": " << table << " m against " << metres
          << " m";
    }
  }
  EXPECT_EQ(StandardPipeDiameter(PipeKind::kAsa, 1, 4), 0.15405f);
  EXPECT_EQ(StandardPipeDiameter(PipeKind::kAsa, 2, 12), 0.54767f);
}

}  // namespace
}  // namespace ventaro
