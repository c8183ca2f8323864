#include <gtest/gtest.h>

#include "formats/state_file.h"
#include "formats/unit_file.h"

namespace ventaro {
namespace {

TEST(UnitFile, BasicSiIsSevenFactorsOfOne) {
  const std::string text = WriteUnitFile(BasicSiUnitSet());
  EXPECT_EQ(text,
            "\"kg/s\",1\r\n\"Pa\",1\r\n\"Pa\",1\r\n\"m\",1\r\n\"m/s\",1\r\n\"kg/m3\",1\r\n\"Pa.s\",1\r\n"
            "\"deg C\"\r\n");
  const UnitFileRead read = ReadUnitFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  UnitSet expected = BasicSiUnitSet();
  expected.name = "";  // the caller names the set after the file
  EXPECT_EQ(read.units, expected);
}

TEST(UnitFile, DocumentedLinesRoundTrip) {
  UnitSet u;
  u.flowUnit = "kg/h";
  u.flowFactor = 2.77778E-4f;
  u.pressureUnit = "bar";
  u.pressureFactor = 100000;
  u.diffPressureUnit = "mm wg";
  u.diffPressureFactor = 9.80665f;
  u.lengthUnit = "mm";
  u.lengthFactor = .001f;
  u.velocityUnit = "m/s";
  u.velocityFactor = 1;
  u.densityUnit = "m3/kg";
  u.densityFactor = -1;
  u.viscosityUnit = "cP";
  u.viscosityFactor = .001f;
  u.temperatureUnit = "deg C";
  const std::string text = WriteUnitFile(u);
  EXPECT_EQ(text,
            "\"kg/h\",2.77778E-04\r\n\"bar\",100000\r\n\"mm wg\",9.80665\r\n\"mm\",.001\r\n\"m/s\",1\r\n"
            "\"m3/kg\",-1\r\n\"cP\",.001\r\n\"deg C\"\r\n");
  const UnitFileRead read = ReadUnitFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.units, u);
}

TEST(UnitFile, HandMadeFilesLoad) {
  // An editor's byte order mark, unquoted names, exponent factors, a unit no
  // table holds, LF ends, and whatever follows the temperature unit.
  const UnitFileRead read = ReadUnitFile(
      "\xEF\xBB\xBFm3/h, -2.77778e-4\nkPa,1E3\n Pa , 1\ncm,.01\nft/s,3.048D-1\nlb/ft3,16.01846\nPa.s,1\nK\nnotes: anything");
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.units.flowUnit, "m3/h");
  EXPECT_EQ(read.units.flowFactor, -2.77778E-4f);
  EXPECT_EQ(read.units.diffPressureUnit, "Pa");
  EXPECT_EQ(read.units.lengthUnit, "cm");
  EXPECT_EQ(read.units.lengthFactor, .01f);
  EXPECT_EQ(read.units.velocityFactor, .3048f);
  EXPECT_EQ(read.units.temperatureUnit, "K");
}

TEST(UnitFile, MalformedFiles) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"\"kg/s\",1\r\n\"Pa\",1\r\n", "Line 3, item 1 (diff. pressure unit): the file ends early"},
      {"\"kg/s\",1\r\n\"Pa\",bar\r\n", "Line 2, item 2 (pressure factor): not a number"},
      {"\"kg/s\",1e99\r\n", "Line 1, item 2 (flow factor): number out of range"},
      {"\"kg/s,1\r\n", "Line 1, item 1 (flow unit): no closing double quote"},
      {"\"kg/s\",1,\"Pa\",1,\"Pa\",1,\"m\",1,\"m/s\",1,\"kg/m3\",1,\"Pa.s\",1", "Line 1, item 15 (temperature unit): the file ends early"},
  };
  // Over 1 MiB is no unit file, whatever its start; exactly 1 MiB is still read.
  const std::string good = WriteUnitFile(BasicSiUnitSet());
  const std::string padded = good + std::string((1 << 20) - good.size(), ' ');
  EXPECT_TRUE(ReadUnitFile(padded).ok);
  EXPECT_EQ(ReadUnitFile(padded + " ").error, "the file is too large (more than 1 MiB)");
  EXPECT_EQ(ReadUnitFile(std::string((1 << 20) + 1, '"')).error, "the file is too large (more than 1 MiB)");
  for (const Case& c : cases) {
    const UnitFileRead read = ReadUnitFile(c.text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.units.flowUnit, "");
  }
}

TEST(UnitFile, FactorsTheConversionsCannotUseAreRefused) {
  auto withFactor = [](int line, const std::string& factor) {
    UnitSet u = BasicSiUnitSet();
    std::string text = WriteUnitFile(u);
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) at = text.find("\r\n", at) + 2;
    const std::size_t comma = text.find(',', at), end = text.find("\r\n", at);
    return text.replace(comma + 1, end - comma - 1, factor);
  };
  struct Case {
    int line;
    const char* factor;
    const char* error;  // empty: loads
  } cases[] = {
      {3, "0", "Line 3: factor must be above 0"},
      {2, "-100000", "Line 2: factor must be above 0"},
      {4, "1E-60", "Line 4: factor must be above 0"},  // reads as 0
      {5, "-0", "Line 5: factor must be above 0"},
      {1, "0", "Line 1: factor must not be 0"},  // flow: a negative factor marks a volume flow
      {7, "0", "Line 7: factor must not be 0"},
      {1, "-1", ""},
      {6, "-1", ""},  // specific volume
      {7, "-1E-06", ""},  // kinematic viscosity
  };
  for (const Case& c : cases) {
    const UnitFileRead read = ReadUnitFile(withFactor(c.line, c.factor));
    EXPECT_EQ(read.ok, *c.error == 0) << c.line << " " << c.factor;
    EXPECT_EQ(read.error, c.error) << c.line << " " << c.factor;
  }
}

TEST(StateLine, RoundTripAndErrors) {
  CarryOverState s;
  s.caseName = "PUMP1";
  s.screen.videoSegment = -18432;  // B800h
  s.screen.colorScheme = 1;
  s.screen.normalAttr = 30;
  s.screen.inverseAttr = 112;
  s.screen.cursorEndLine = 7;
  const std::string text = WriteStateLine(s);
  EXPECT_EQ(text, "\"PUMP1\",-18432,1,30,112,7\r\n");
  const StateLineRead read = ReadStateLine(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.state.caseName, "PUMP1");
  EXPECT_EQ(read.state.screen.videoSegment, -18432);
  EXPECT_EQ(read.state.screen.normalAttr, 30);
  EXPECT_EQ(read.state.screen.cursorEndLine, 7);

  const StateLineRead bad = ReadStateLine("\"PUMP1\",47104,1,30,112,7\r\n");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "Line 1, item 2 (videoSegment): number out of range");
  EXPECT_FALSE(ReadStateLine("\"PUMP1\",-18432,1\r\n").ok);
}

}  // namespace
}  // namespace ventaro
