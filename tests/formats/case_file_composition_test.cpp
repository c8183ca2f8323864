// A gas composition kept with the case: a sixteenth line after the fifteen of the format,
// the first line of the extension block.
#include <gtest/gtest.h>

#include "formats/case_file.h"
#include "units/unit_set.h"

namespace ventaro {
namespace {

CaseRecord GasCase() {
  CaseRecord r;
  r.caseHeader = "Fuel gas";
  r.fluidType = FluidKind::kGas;
  r.fluidTypeName = "Gas";
  r.inletPressure = 2e6f;
  r.inletTemperature = 15;
  r.basePressure = 101325;
  r.molecularMass = 17.2395f;
  r.inletDensity = 14.7f;
  r.baseDensity = .7708f;
  r.inletCompressibility = .9614f;
  r.baseCompressibility = .9979f;
  r.isentropicExponent = 1.29f;
  return r;
}

std::size_t CountLines(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos; at += 2) ++n;
  return n;
}

TEST(CaseFileComposition, WithoutACompositionTheFileHasItsFifteenLines) {
  const CaseRecord r = GasCase();
  const std::string text = WriteCaseFile(BasicSiUnitSet(), r);
  EXPECT_EQ(CountLines(text), 15u);
  const CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.gasComposition, GasComposition{});
}

TEST(CaseFileComposition, RoundTripAndWhatAReaderOfFifteenLinesSees) {
  CaseRecord r = GasCase();
  r.gasComposition[0] = 90.1234f;  // CH4
  r.gasComposition[1] = 4.5f;      // N2
  r.gasComposition[2] = 5.3766f;   // CO2
  r.gasComposition[19] = 1E-5f;    // He
  const std::string text = WriteCaseFile(BasicSiUnitSet(), r);
  ASSERT_EQ(CountLines(text), 16u);
  const std::size_t lastLine = text.rfind("\r\n", text.size() - 3) + 2;
  EXPECT_EQ(text.substr(lastLine), "\"GERG-2008\",90.1234,4.5,5.3766,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1E-05,0\r\n");

  const CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.gasComposition, r.gasComposition);
  EXPECT_EQ(read.record.molecularMass, r.molecularMass);

  // The fifteen lines are those of the case without its composition, so a reader that stops
  // after them gets the same case, with the properties the composition gave.
  CaseRecord typed = r;
  typed.gasComposition = {};
  EXPECT_EQ(text.substr(0, lastLine), WriteCaseFile(BasicSiUnitSet(), typed));
}

TEST(CaseFileComposition, ACompositionThatEndsEarlyOrHoldsATextIsRefused) {
  const std::string fifteen = WriteCaseFile(BasicSiUnitSet(), GasCase());
  CaseFileRead read = ReadCaseFile(fifteen + "\"GERG-2008\",90,10\r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("Line 16, item 4 (gasComposition): the line ends early"), std::string::npos) << read.error;
  read = ReadCaseFile(fifteen + "\"GERG-2008\",90,ten,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("Line 16, item 3 (gasComposition)"), std::string::npos) << read.error;
}

// The gas's viscosity method, its gas analysis and base-density default, and the edition:
// each a keyed line after the composition, left out when the case holds nothing for it.
TEST(CaseFileComposition, ViscosityAnalysisAndEditionComeBack) {
  CaseRecord r = GasCase();
  r.gasComposition[0] = 100;
  r.gasViscosity = GasViscosity::kLeeGonzalezEakin;
  r.gasAnalysisSdev = 0.3f;
  r.baseDensitySdevDefault = 0.35f;
  r.edition = Edition::k2003;
  const std::string text = WriteCaseFile(BasicSiUnitSet(), r);
  ASSERT_EQ(CountLines(text), 19u);
  const std::size_t block = text.find("\"GAS-VISCOSITY\"");
  ASSERT_NE(block, std::string::npos) << text;
  EXPECT_EQ(text.substr(block),
            "\"GAS-VISCOSITY\",\"Lee-Gonzalez-Eakin\"\r\n\"GAS-ANALYSIS\",.3,.35\r\n\"EDITION\",2003\r\n");
  const CaseFileRead read = ReadCaseFile(text);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.gasViscosity, GasViscosity::kLeeGonzalezEakin);
  EXPECT_EQ(read.record.gasAnalysisSdev, 0.3f);
  EXPECT_EQ(read.record.baseDensitySdevDefault, 0.35f);
  EXPECT_EQ(read.record.edition, Edition::k2003);
  EXPECT_EQ(WriteCaseFile(BasicSiUnitSet(), read.record), text);

  // Without a composition the gas lines mean nothing and are left out; the edition stays.
  CaseRecord typed = r;
  typed.gasComposition = {};
  const std::string typedText = WriteCaseFile(BasicSiUnitSet(), typed);
  EXPECT_EQ(CountLines(typedText), 16u);
  EXPECT_NE(typedText.find("\"EDITION\",2003\r\n"), std::string::npos);
  typed.edition = Edition::k1980;
  EXPECT_NE(WriteCaseFile(BasicSiUnitSet(), typed).find("\"EDITION\",1980\r\n"), std::string::npos);
  typed.edition.reset();
  EXPECT_EQ(CountLines(WriteCaseFile(BasicSiUnitSet(), typed)), 15u);
}

TEST(CaseFileComposition, AnUnknownMethodOrEditionIsRefused) {
  const std::string fifteen = WriteCaseFile(BasicSiUnitSet(), GasCase());
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"\"GAS-VISCOSITY\",\"Sutherland\"", "Line 16, item 2 (gasViscosity): not Lee-Gonzalez-Eakin"},
      {"\"EDITION\",1991", "Line 16, item 2 (edition): not 1980 or 2003"},
      {"\"EDITION\",\"ISO\"", "Line 16, item 2 (edition)"},
      {"\"GAS-ANALYSIS\",.3", "Line 16, item 3 (baseDensitySdevDefault): the line ends early"},
  };
  for (const auto& k : cases) {
    const CaseFileRead read = ReadCaseFile(fifteen + k.line + "\r\n");
    EXPECT_FALSE(read.ok) << k.line;
    EXPECT_NE(read.error.find(k.error), std::string::npos) << read.error;
  }
}

// A composition the program would not take without asking is refused at load, its sum named;
// within 1 % of 100 % it loads (and is normalised when computed).
TEST(CaseFileComposition, ACompositionFarFrom100PercentIsRefused) {
  const std::string fifteen = WriteCaseFile(BasicSiUnitSet(), GasCase());
  const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";
  CaseFileRead read = ReadCaseFile(fifteen + "\"GERG-2008\",140.5,9.5" + zeros);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.error, "Line 16: the gas composition sums to 150 %, not 100 % (99 to 101 % is taken)");
  read = ReadCaseFile(fifteen + "\"GERG-2008\",9.5,0" + zeros);
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("sums to 9.5 %"), std::string::npos) << read.error;
  read = ReadCaseFile(fifteen + "\"GERG-2008\",90,9.5" + zeros);
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.gasComposition[0], 90);
}

}  // namespace
}  // namespace ventaro
