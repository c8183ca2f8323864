// The steam tables in the case file's extension block: written only for IF97, read back,
// refused when the value is not one this program knows.
#include <gtest/gtest.h>

#include <string>

#include "fixtures/test_data.h"
#include "formats/case_file.h"

namespace ventaro {
namespace {

TEST(CaseFileSteamTables, IF97IsOneLineAndIFC67None) {
  const std::string steam = ReadWholeFile(TestDataDir() / "STEAM.CAS");
  CaseFileRead read = ReadCaseFile(steam);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.record.steamTables, SteamTables::kIfc67);
  const std::string fifteen = WriteCaseFile(read.units, read.record);
  EXPECT_EQ(fifteen.find("STEAM-TABLES"), std::string::npos);

  read.record.steamTables = SteamTables::kIf97;
  const std::string written = WriteCaseFile(read.units, read.record);
  EXPECT_EQ(written, fifteen + "\"STEAM-TABLES\",\"IF97\"\r\n");
  const CaseFileRead back = ReadCaseFile(written);
  ASSERT_TRUE(back.ok) << back.error;
  EXPECT_EQ(back.record.steamTables, SteamTables::kIf97);
  EXPECT_EQ(WriteCaseFile(back.units, back.record), written);
  // Another spelling of a known name reads as it; IFC-67 written out is the default.
  EXPECT_EQ(ReadCaseFile(fifteen + "STEAM-TABLES,if-97\r\n").record.steamTables, SteamTables::kIf97);
  const CaseFileRead named = ReadCaseFile(fifteen + "\"STEAM-TABLES\",\"IFC-67\"\r\n");
  EXPECT_EQ(named.record.steamTables, SteamTables::kIfc67);
  EXPECT_EQ(WriteCaseFile(named.units, named.record), fifteen);
}

TEST(CaseFileSteamTables, AnUnknownFormulationOrAMissingOneIsRefused) {
  const CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / "WATER.CAS"));
  ASSERT_TRUE(read.ok) << read.error;
  const std::string fifteen = WriteCaseFile(read.units, read.record);
  CaseFileRead bad = ReadCaseFile(fifteen + "\"STEAM-TABLES\",\"IAPWS-95\"\r\n");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "Line 16: STEAM-TABLES: a value this program does not know");
  bad = ReadCaseFile(fifteen + "\"STEAM-TABLES\"\r\n");
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.error.find("steamTables"), std::string::npos) << bad.error;
  bad = ReadCaseFile(fifteen + "\"STEAM-TABLES\",\"IF97\",\"IF97\"\r\n");
  EXPECT_FALSE(bad.ok);
  bad = ReadCaseFile(fifteen + "\"STEAM-TABLES\",\"IF97\"\r\n\"STEAM-TABLES\",\"IF97\"\r\n");
  EXPECT_FALSE(bad.ok);
}

}  // namespace
}  // namespace ventaro
