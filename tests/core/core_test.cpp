#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "core/device_kind.h"
#include "core/finite.h"
#include "core/fluid_kind.h"

namespace ventaro {
namespace {

// Every number a case file may hold names a kind or none; only 1..5 are
// fluids, and only water and liquid have epsilon 1.
TEST(FluidKind, PredicatesOverEveryCode) {
  struct Row {
    std::int16_t code;
    bool known, liquid, compressible;
  } rows[] = {
      {-1, false, false, false}, {0, false, false, false}, {1, true, true, false},  {2, true, true, false},
      {3, true, false, true},    {4, true, false, true},   {5, true, false, true},  {6, false, false, false},
      {32767, false, false, false},
  };
  for (const Row& r : rows) {
    const FluidKind kind = FluidKindOfCode(r.code);
    EXPECT_EQ(FluidCode(kind), r.code);
    EXPECT_EQ(IsKnownFluid(kind), r.known) << r.code;
    EXPECT_EQ(IsLiquid(kind), r.liquid) << r.code;
    EXPECT_EQ(IsCompressible(kind), r.compressible) << r.code;
  }
}

TEST(DeviceKind, KnownCodesAreTheNinePickboxItems) {
  for (int code = -2; code <= 12; ++code) {
    const DeviceKind kind = DeviceKindOfCode(static_cast<std::int16_t>(code));
    EXPECT_EQ(DeviceCode(kind), code);
    EXPECT_EQ(IsKnownDevice(kind), code >= 1 && code <= kDeviceKindCount) << code;
  }
}

TEST(Finite, NeverInfinityOrNaN) {
  EXPECT_EQ(Finite(NAN), 0);
  EXPECT_EQ(Finite(INFINITY), FLT_MAX);
  EXPECT_EQ(Finite(-INFINITY), -FLT_MAX);
  EXPECT_EQ(Finite(-2.5f), -2.5f);
}

}  // namespace
}  // namespace ventaro
