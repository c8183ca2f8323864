#include "formats/case_file.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <random>

#include "formats/item_text.h"
#include "formats/number_text.h"

namespace ventaro {
namespace {

// Splits at CR LF only, so a bare LF stays inside its line. For "a\r\nb\r\n" it returns a and b,
// and start ends at 6, the size of the text; a last line without its CR LF would leave start short
// and fail the check.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0, end;
  while ((end = text.find("\r\n", start)) != std::string::npos) {
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

// A case with every stored field set to a value of its own.
CaseRecord FullCase() {
  CaseRecord r;
  r.caseHeader = "Refinery, unit 3 \xB0 north";
  r.calculationDate = "12-31-1989";
  r.operatorId = "JK";
  r.caseTag = "FT-101";
  r.revisionCode = "";
  r.fluidDescription = "Natural gas, dry";
  r.fluidType = FluidKind::kGas;
  r.fluidTypeName = "Gas";
  r.inletPressure = 501325;
  r.inletTemperature = -12.5f;
  r.inletDensity = 4.123457f;
  r.inletViscosity = 1.1E-5f;
  r.isentropicExponent = 1.31f;
  r.basePressure = 101325;
  r.baseTemperature = 0;
  r.baseDensity = .7812f;
  r.densityPressureCoefficient = 9.97E-7f;
  r.densityTemperatureCoefficient = -1.9E-3f;
  r.inletCompressibility = .987f;
  r.baseCompressibility = .9981f;
  r.molecularMass = 17.4f;
  r.airHumidity = 1E-5f;
  r.dewpointTemperature = -40;
  r.vapourPressure = 12.8f;
  r.inletPressureSdev = .25f;
  r.inletTemperatureSdev = .5f;
  r.baseDensitySdev = .3f;
  r.pipeMaterialName = "Carbon Steel";
  r.pipeTypeName = "ASA standard";
  r.pipeScheduleName = "Sch 40";
  r.pipeSizeName = " 4 IN";
  r.pipeMaterial = 1;
  r.pipeType = PipeKind::kAsa;
  r.pipeSizeIndex = 9;
  r.pipeScheduleIndex = 1;
  r.pipeExpansionFactor = .9996f;
  r.pipeTemperatureLimit = 500;
  r.pipeDiameter20 = .10226f;
  r.pipeDiameter = .1022191f;
  r.pipeRoughness = 4.5E-5f;
  r.pipeDiameterSdev = .4f;
  r.deviceType = DeviceKind::kFlangeTaps;
  r.deviceTypeName = "Flange taps";
  r.deviceMaterial = 8;
  r.deviceMaterialName = "Monel";
  r.boreSdev = .05f;
  r.diffPressureSdev = .1f;
  r.deviceExpansionFactor = .9995f;
  r.deviceTemperatureLimit = 350;
  r.calcFlowRatio = .7f;
  r.calcDiffPressureRatio = .49f;
  r.fullScaleFlow = 2.345678f;
  r.fullScaleDiffPressure = 25000;
  r.workingBeta = .6123457f;
  return r;
}

UnitSet MixedUnits() {
  UnitSet u = BasicSiUnitSet();
  u.name = "PLANT";
  u.flowUnit = "m3/h";
  // Negative on purpose of the test: the reader accepts a negative factor for flow and for density
  // and refuses only 0 there, while the pressure difference, length and velocity factors must be
  // above 0.
  u.flowFactor = -2.77778E-4f;
  u.pressureUnit = "bar";
  u.pressureFactor = 1E5f;
  u.diffPressureUnit = "mm wg";
  u.diffPressureFactor = 9.80665f;
  u.lengthUnit = "mm";
  u.lengthFactor = 1E-3f;
  u.densityUnit = "m3/kg";
  u.densityFactor = -1;
  u.viscosityUnit = "cP";
  u.viscosityFactor = 1E-3f;
  u.temperatureUnit = "deg F";
  return u;
}

TEST(CaseFile, SavedRightAfterStartUp) {
  const std::vector<std::string> lines = Lines(WriteCaseFile(BasicSiUnitSet(), CaseRecord{}));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], R"("BASIC-SI","kg/s","Pa","Pa","m")");
  EXPECT_EQ(lines[1], R"("m/s","kg/m3","Pa.s","deg C")");
  // Four factors and then three, for seven of the eight units: the temperature unit has a name but
  // no factor.
  EXPECT_EQ(lines[2], "1,1,1,1");
  EXPECT_EQ(lines[3], "1,1,1");
  EXPECT_EQ(lines[4], R"("","","","","","")");
  EXPECT_EQ(lines[5], R"(0,"",0,0,0,0,0)");
  EXPECT_EQ(lines[10], "0,0,0,0,0,0");
  EXPECT_EQ(lines[12], R"(0,"",0,"")");
  EXPECT_EQ(lines[14], "0,0,0,0,0");
}

TEST(CaseFile, FullCaseRoundTrip) {
  const CaseRecord full = FullCase();
  const UnitSet units = MixedUnits();
  const std::string text = WriteCaseFile(units, full);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 15u);
  // Shows the number format: 1E5 is written out as 100000, .001 has no leading zero, and a small
  // value gets a two-digit exponent.
  EXPECT_EQ(lines[2], "-2.77778E-04,100000,9.80665,.001");
  EXPECT_EQ(lines[5], R"(5,"Gas",501325,-12.5,4.123457,1.1E-05,1.31)");
  EXPECT_EQ(lines[10], "1,2,9,1,.9996,500");

  const CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.units, units);
  EXPECT_EQ(read.record.caseHeader, full.caseHeader);  // the comma survives
  EXPECT_EQ(read.record.workingBeta, full.workingBeta);
  EXPECT_EQ(read.record.deviceTypeName, "Flange taps");
  EXPECT_EQ(read.record.densityTemperatureCoefficient, full.densityTemperatureCoefficient);
  // Every stored field came back: writing again gives the same text.
  EXPECT_EQ(WriteCaseFile(read.units, read.record), text);
  // The file name is not an item of the file, so reading leaves it empty.
  EXPECT_EQ(read.record.caseFileName, "");
}

TEST(CaseFile, ReadsOldFilesTolerantly) {
  // Items spread over other lines, blanks before items, unquoted texts, LF
  // line ends, leading-point and exponent forms, a Ctrl-Z at the end.
  const std::string text =
      "\"OLD\",\"kg/h\",\"bar\",\"mm wg\",\"mm\",\"m/s\"\n"
      "kg/m3 , \"Pa.s\",deg C\n"
      "2.77778E-04,1E+05,9.80665,.001,1,1,1\n"
      " \"Header\",\"01-02-1990\",\"AB\",\"T1\",\"A\",\"Water\"\r\n"
      "1,\"Water\",  3E5,20,998.2,1.002E-03,0\r\n"
      "101325,20,998.2,0,0\r\n0,0,0,0,0,0\r\n.5,.2,-.5\r\n"
      "\"Carbon Steel\",\"General pipe\",\"\",\"\"\r\n1,1,0,0,1,500\r\n"
      ".0525,.0525,4.5E-05,.4\r\n6,\"Venturi nozzle\",3,\"304 SS\"\r\n.05,.1,1,500\r\n"
      ".7,.49,1.5,2.5e4,+.6\r\n\x1A";
  const CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.units.name, "OLD");
  // This text had no quotes and a blank before its comma, which must not become part of the unit.
  EXPECT_EQ(read.units.densityUnit, "kg/m3");
  EXPECT_EQ(read.units.temperatureUnit, "deg C");
  EXPECT_EQ(read.units.flowFactor, 2.77778E-4f);
  EXPECT_EQ(read.units.lengthFactor, .001f);
  EXPECT_EQ(read.record.inletPressure, 3E5f);
  EXPECT_EQ(read.record.baseDensitySdev, -.5f);
  EXPECT_EQ(read.record.pipeDiameter20, .0525f);
  EXPECT_EQ(read.record.deviceType, DeviceKind::kVenturiNozzle);
  EXPECT_EQ(read.record.fullScaleDiffPressure, 25000);
  // Written as +.6, so a plus sign and a missing leading zero are both accepted.
  EXPECT_EQ(read.record.workingBeta, .6f);
}

TEST(CaseFile, AUnitLineWithAFactorTheConversionsCannotUseIsRefused) {
  struct Case {
    // A pointer to member lets one loop damage a different factor in each case.
    float UnitSet::*factor;
    float value;
    const char* error;
  } cases[] = {
      {&UnitSet::diffPressureFactor, 0, "Line 3: factor must be above 0"},
      {&UnitSet::lengthFactor, -0.001f, "Line 3: factor must be above 0"},
      {&UnitSet::velocityFactor, 0, "Line 4: factor must be above 0"},
      {&UnitSet::densityFactor, 0, "Line 4: factor must not be 0"},
      {&UnitSet::flowFactor, 0, "Line 3: factor must not be 0"},
  };
  for (const Case& c : cases) {
    UnitSet u = MixedUnits();
    // The dot binds tighter than .*, so this reads as u.*(c.factor).
    u.*c.factor = c.value;
    // The writer puts the unusable factor into the text as it stands; the refusal comes from the
    // reader.
    const CaseFileRead read = ReadCaseFile(WriteCaseFile(u, FullCase()));
    EXPECT_FALSE(read.ok) << c.error;
    EXPECT_EQ(read.error, c.error);
  }
  // The same file with its factors intact must pass, which ties the refusals above to the one
  // changed value.
  EXPECT_TRUE(ReadCaseFile(WriteCaseFile(MixedUnits(), FullCase())).ok);
}

TEST(CaseFile, MalformedFilesNameTheLineAndItem) {
  const std::string good = WriteCaseFile(MixedUnits(), FullCase());
  // Returns a damaged copy and leaves good as it was. Only the first match is replaced. If from is
  // absent, the expectation names it and replace then throws, because npos lies beyond the end of
  // the text.
  auto replace = [&good](const std::string& from, const std::string& to) {
    std::string t = good;
    const std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {good.substr(0, good.find("\r\n.7,")), "Line 14, item 5 (calcFlowRatio): the file ends early"},
      {"", "Line 1, item 1 (UnitSet.name): the file ends early"},
      {replace("501325", "\"x\""), "Line 6, item 3 (inletPressure): not a number"},
      {replace("501325", "abc"), "Line 6, item 3 (inletPressure): not a number"},
      {replace("501325", ""), "Line 6, item 3 (inletPressure): not a number"},
      {replace("501325", "1E39"), "Line 6, item 3 (inletPressure): number out of range"},
      {replace("501325", "-1E400"), "Line 6, item 3 (inletPressure): number out of range"},
      {replace("501325", "NaN"), "Line 6, item 3 (inletPressure): not a number"},
      {replace("501325", "Inf"), "Line 6, item 3 (inletPressure): not a number"},
      {replace("501325", "1.5.2"), "Line 6, item 3 (inletPressure): not a number"},
      {replace("501325", "1E"), "Line 6, item 3 (inletPressure): not a number"},
      {replace("\"Gas\"", "\"Gas"), "Line 6, item 2 (fluidTypeName): no closing double quote"},
      {replace("\"Gas\"", "\"Gas\"x"), "Line 6, item 2 (fluidTypeName): text after the closing quote"},
      {replace("\"Gas\"", "\"" + std::string(300, 'G') + "\""), "Line 6, item 2 (fluidTypeName): text too long"},
      {replace("\"Gas\"", std::string("\"G\0s\"", 5)), "Line 6, item 2 (fluidTypeName): binary data"},
      {replace("\"Gas\"", "\"G\x07s\""), "Line 6, item 2 (fluidTypeName): binary data"},
      {replace("5,\"Gas\"", "5.5,\"Gas\""), "Line 6, item 1 (fluidType): not a whole number"},
      {replace("5,\"Gas\"", "40000,\"Gas\""), "Line 6, item 1 (fluidType): number out of range"},
      // A lost item shifts the rest until a text lands where a number belongs.
      {replace("\"Gas\",", ""), "Line 10, item 1 (baseDensitySdev): not a number"},
  };
  for (const Case& c : cases) {
    const CaseFileRead read = ReadCaseFile(c.text);
    EXPECT_FALSE(read.ok) << c.error;
    EXPECT_EQ(read.error, c.error);
    // Nothing half-read comes back.
    EXPECT_EQ(read.units.name, "");
    // The good file holds fluid 5, so kNone shows that a late error also clears what was read
    // before it.
    EXPECT_EQ(read.record.fluidType, FluidKind::kNone);
  }
  // A missing last line end is no fault.
  EXPECT_TRUE(ReadCaseFile(good.substr(0, good.size() - 2)).ok);
  // A number too small for a float reads as 0, as it always did.
  const CaseFileRead tiny = ReadCaseFile(replace("501325", "1E-60"));
  ASSERT_TRUE(tiny.ok) << tiny.error;
  EXPECT_EQ(tiny.record.inletPressure, 0);
  // A fluid or device number that names no kind is read as it stands and
  // written back the same; the calculation refuses it.
  const CaseFileRead odd = ReadCaseFile(replace("5,\"Gas\"", "7,\"Gas\""));
  // The number 7 must survive unchanged here, unlike 5.5 and 40000, which the reader refuses.
  ASSERT_TRUE(odd.ok) << odd.error;
  EXPECT_FALSE(IsKnownFluid(odd.record.fluidType));
  EXPECT_EQ(WriteCaseFile(odd.units, odd.record), replace("5,\"Gas\"", "7,\"Gas\""));
}

TEST(CaseFile, QuotesAndControlCharactersCannotBreakTheFile) {
  CaseRecord r = FullCase();
  // The double quote comes back as an apostrophe and CR and LF as one blank each, hence the two
  // blanks in the expected text.
  r.caseHeader = "6\" line\r\nnext";
  const CaseFileRead read = ReadCaseFile(WriteCaseFile(MixedUnits(), r));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.caseHeader, "6' line  next");
  // One of the last items of the file, so it would be wrong if the header had shifted anything.
  EXPECT_EQ(read.record.workingBeta, r.workingBeta);
}

TEST(NumberItems, EveryFloatReadsBackExactly) {
  std::mt19937 rng(99);
  // The extremes and the smallest subnormals are listed because random draws are unlikely to hit
  // them. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216.
  std::vector<float> values = {FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 1E-5f, .0525f, 16777217.0f};
  for (int i = 0; i < 300000; ++i) {
    // Random bit patterns spread the values over the whole range of exponents, where random
    // magnitudes would crowd near the top. The fixed seed repeats the same values on each run, and
    // NaN and infinity are left out because the file has no form for them.
    const std::uint32_t bits = rng();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) values.push_back(f);
  }
  std::string text;
  for (float f : values) text += FileNumberText(f) + ",";
  // One reader walks the whole list, so the values must be taken in the order they were written.
  ItemReader reader(text);
  for (float f : values) {
    float back = 0;
    ASSERT_TRUE(reader.Real(back, "x")) << reader.error();
    // True for negative zero as well, which would fail the bitwise comparison below by its sign
    // bit.
    if (f == 0) {
      ASSERT_EQ(back, 0);  // a negative zero is written as 0
      continue;
    }
    ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << FileNumberText(f);
  }
}

}  // namespace
}  // namespace ventaro
