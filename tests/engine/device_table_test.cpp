#include <gtest/gtest.h>

#include "engine/device_table.h"

namespace ventaro {
namespace {

TEST(DeviceTable, Rows) {
  const DeviceLimits v = LoadDeviceLimits(DeviceKind::kVenturiNozzle);
  EXPECT_EQ(v.minBore, 0.05f);
  EXPECT_EQ(v.minPipeDiameter, 0.065f);
  EXPECT_EQ(v.maxPipeDiameter, 0.5f);
  EXPECT_EQ(v.minBeta, 0.316f);
  EXPECT_EQ(v.maxBeta, 0.775f);
  EXPECT_EQ(v.maxReynolds, 2E6f);
  EXPECT_EQ(v.deviceDescription, "Venturi flow nozzle (DIN)");
  for (std::int16_t t : {4, 5, 7, 8, 9}) EXPECT_EQ(LoadDeviceLimits(DeviceKindOfCode(t)).minBore, 0) << t;
  const DeviceLimits c = LoadDeviceLimits(DeviceKind::kCornerTaps);
  EXPECT_EQ(c.minBore, 0.0125f);
  EXPECT_EQ(c.maxPipeDiameter, 1);
  EXPECT_EQ(c.minBeta, 0.23f);
  EXPECT_EQ(c.maxReynolds, 1E8f);
  EXPECT_EQ(LoadDeviceLimits(DeviceKind::kVenturiC).deviceDescription, "Venturi tube with rough-welded convergent");
  EXPECT_EQ(LoadDeviceLimits(DeviceKind::kVenturiC).maxPipeDiameter, 1.2f);
  EXPECT_EQ(LoadDeviceLimits(DeviceKind::kIsaNozzle).deviceDescription, "Flow nozzle ISA 1932 (DIN)");
  EXPECT_EQ(LoadDeviceLimits(DeviceKind::kIsaNozzle).maxReynolds, 1E7f);
  EXPECT_EQ(LoadDeviceLimits(DeviceKind::kNone).deviceDescription, "");
  EXPECT_EQ(LoadDeviceLimits(DeviceKindOfCode(10)).maxBeta, 0);
}

TEST(DeviceTable, NamesAndFamilies) {
  struct Row {
    DeviceKind kind;
    const char *name, *pickboxDescription;
    bool orifice, venturi;
  } rows[] = {
      {DeviceKind::kFlangeTaps, "Flange taps", "Orifice plate with flange taps", true, false},
      {DeviceKind::kCornerTaps, "Corner taps", "Orifice plate with corner taps", true, false},
      {DeviceKind::kRadiusTaps, "Radius taps", "Orifice plate with 1 D - 1/2 D taps", true, false},
      {DeviceKind::kIsaNozzle, "ISA nozzle", "Flow nozzle (DIN)", false, false},
      {DeviceKind::kLongRadiusNozzle, "L.R. nozzle", "Long radius flow nozzle (ASME)", false, false},
      {DeviceKind::kVenturiNozzle, "Venturi nozzle", "Venturi outlet nozzle", false, true},
      {DeviceKind::kVenturiA, "Venturi A", "Venturi tube with rough-cast convergent", false, true},
      {DeviceKind::kVenturiB, "Venturi B", "Venturi tube with machined convergent", false, true},
      {DeviceKind::kVenturiC, "Venturi C", "Venturi tube with rough-welded convergent", false, true},
      {DeviceKind::kNone, "", "", false, false},
      {DeviceKindOfCode(10), "", "", false, false},
      {DeviceKindOfCode(-1), "", "", false, false},
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(DeviceName(r.kind), r.name) << DeviceCode(r.kind);
    EXPECT_STREQ(DevicePickboxDescription(r.kind), r.pickboxDescription) << DeviceCode(r.kind);
    EXPECT_EQ(IsOrificePlate(r.kind), r.orifice) << DeviceCode(r.kind);
    EXPECT_EQ(IsVenturiFamily(r.kind), r.venturi) << DeviceCode(r.kind);
  }
}

TEST(DeviceTable, MinimumReynolds) {
  struct Case {
    std::int16_t type;
    float beta, d, expected;
  } cases[] = {
      {1, 0.5f, 0.1f, 31500},   {3, 0.5f, 0.1f, 31500},  {2, 0.45f, 0.1f, 5000},  {2, 0.4501f, 0.1f, 10000},
      {2, 0.77f, 0.1f, 10000},  {2, 0.7701f, 0.1f, 20000}, {4, 0.44f, 0.1f, 20000}, {4, 0.4399f, 0.1f, 70000},
      {5, 0.5f, 0.1f, 10000},   {6, 0.5f, 0.1f, 150000}, {7, 0.5f, 0.1f, 200000}, {8, 0.5f, 0.1f, 200000},
      {9, 0.5f, 0.1f, 200000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MinimumReynolds(c.beta, c.d, DeviceKindOfCode(c.type)), c.expected) << c.type << " " << c.beta;
}

TEST(DeviceTable, MaxRelativeRoughness) {
  struct Case {
    std::int16_t type;
    float beta, expected;
  } cases[] = {
      // Typed betas that sit exactly on a threshold take that row.
      {1, 0.75f, 0.001f},   {1, 0.36f, 0.001f},    {1, 0.34f, 0.00129f},  {1, 0.32f, 0.00181f},
      {3, 0.3199f, 0.0025f}, {2, 0.8f, 0.00039f},  {2, 0.79f, 0.0004f},   {2, 0.81f, 0.0004f},
      {2, 0.75f, 0.0004f},  {2, 0.7f, 0.0004f},    {2, 0.6f, 0.00042f},   {2, 0.45f, 0.00056f},
      {2, 0.38f, 0.00083f}, {2, 0.32f, 0.00181f},  {2, 0.3f, 0.0025f},    {4, 0.77f, 0.00039f},
      {4, 0.772f, 0.00039f}, {6, 0.772f, 0.0004f}, {6, 0.775f, 0.00039f}, {4, 0.7f, 0.0004f},
      {6, 0.6f, 0.00045f},  {4, 0.48f, 0.00061f},  {4, 0.46f, 0.00067f},  {6, 0.44f, 0.00075f},
      {4, 0.42f, 0.00087f}, {4, 0.4f, 0.00106f},   {4, 0.38f, 0.00135f},  {4, 0.36f, 0.00186f},
      {6, 0.35f, 0.0025f},  {5, 0.2f, 0.0001f},    {5, 0.8f, 0.0001f},    {7, 0.5f, 1},
      {8, 0.3f, 1},         {9, 0.7f, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaxRelativeRoughness(c.beta, DeviceKindOfCode(c.type)), c.expected) << c.type << " " << c.beta;
}

}  // namespace
}  // namespace ventaro
