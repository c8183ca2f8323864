#include "case/pipe_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "case/item_names.h"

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

// The ASME table's outside diameter less twice the wall against the inside
// diameters the published schedules print, over small and large sizes, the
// stainless (S) and the carbon-steel schedules and the weight classes; an
// entry off by one thousandth of an inch (25 um) fails.
TEST(PipeTables, AsmeDiametersAreThePublishedInsideDiameters) {
  struct Pair {
    const char* size;
    const char* schedule;
    double insideInches;
  };
  constexpr Pair kPairs[] = {
      {"1/2 IN", "Sch 40", 0.622},   {"3/4 IN", "Sch 80", 0.742},    {"1 IN", "Sch 160", 0.815},
      {"1 1/4 IN", "XXS", 0.896},    {"1 1/2 IN", "Sch 10S", 1.682}, {"2 IN", "Sch 5S", 2.245},
      {"2 1/2 IN", "Sch 40", 2.469}, {"3 IN", "Sch 80", 2.900},      {"3 1/2 IN", "STD", 3.548},
      {"4 IN", "Sch 120", 3.624},    {"5 IN", "Sch 160", 4.313},     {"6 IN", "Sch 40", 6.065},
      {"8 IN", "Sch 20", 8.125},     {"8 IN", "XXS", 6.875},         {"10 IN", "Sch 140", 8.750},
      {"12 IN", "Sch 40", 11.938},   {"14 IN", "Sch 10", 13.500},    {"18 IN", "Sch 160", 14.438},
      {"24 IN", "Sch 60", 22.062},   {"30 IN", "Sch 10S", 29.376},   {"36 IN", "Sch 40", 34.500},
      {"48 IN", "XS", 47.000},
  };
  auto item = [](std::span<const ItemName> names, const char* name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (std::string_view(names[i].name) == name) return static_cast<std::int16_t>(i + 1);
    return std::int16_t{0};
  };
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(std::string(p.size) + " " + p.schedule);
    const std::int16_t size = item(AsmeSizeNames(), p.size);
    const std::int16_t schedule = item(kAsmeScheduleNames, p.schedule);
    ASSERT_NE(size, 0);
    ASSERT_NE(schedule, 0);
    const float metres = StandardPipeDiameter(PipeKind::kAsme, schedule, size);
    EXPECT_NEAR(metres, p.insideInches * 0.0254, 2e-7);
    EXPECT_EQ(metres, AsmeDiameter(size, schedule));
  }
  // As the issue names it, and as the ASA table holds it.
  EXPECT_EQ(StandardPipeDiameter(PipeKind::kAsme, item(kAsmeScheduleNames, "Sch 40"), item(AsmeSizeNames(), "6 IN")),
            static_cast<float>(6.065 * 0.0254));
}

// A size lists only the schedules the tables give it, and a schedule it lacks
// has no diameter rather than a neighbour's.
TEST(PipeTables, AsmeSizesHaveOnlyTheirOwnSchedules) {
  ASSERT_EQ(AsmePipeSizes().size(), 33u);
  std::vector<std::string> all;
  for (const ItemName& n : kAsmeScheduleNames) all.push_back(n.name);
  auto names = [&](const char* size) {
    std::int16_t index = 0;
    for (std::size_t i = 0; i < AsmePipeSizes().size(); ++i)
      if (std::string_view(AsmePipeSizes()[i].name) == size) index = static_cast<std::int16_t>(i + 1);
    std::string out;
    for (std::int16_t s : AsmeSchedulesOf(index)) out += (out.empty() ? "" : " ") + all[s - 1];
    return out;
  };
  EXPECT_EQ(names("3 1/2 IN"), "Sch 5S Sch 10S Sch 10 Sch 30 Sch 40S STD Sch 40 Sch 80S XS Sch 80");
  EXPECT_EQ(names("22 IN"), "Sch 5S Sch 10S Sch 10 Sch 20 Sch 30 STD Sch 60 XS Sch 80 Sch 100 Sch 120 Sch 140 Sch 160");
  EXPECT_EQ(names("26 IN"), "Sch 10 Sch 20 STD XS");
  EXPECT_EQ(names("48 IN"), "STD XS");
  EXPECT_EQ(names("7 IN"), "");
  // Every size has the standard wall the pipe screen offers first.
  for (std::int16_t size = 1; size <= 33; ++size) EXPECT_GT(AsmeDiameter(size, kAsmeStandardWall), 0) << size;
  EXPECT_EQ(AsmeDiameter(9, 16), 0);  // 3 1/2 IN has no Sch 160
  EXPECT_EQ(AsmeDiameter(1, 0), 0);
  EXPECT_EQ(AsmeDiameter(1, 18), 0);
  EXPECT_EQ(AsmeDiameter(34, 7), 0);
  EXPECT_EQ(MilsText(65), "0.065");
  EXPECT_EQ(MilsText(12750), "12.750");
}

}  // namespace
}  // namespace ventaro
