// Load case and Save case on a temporary directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include "screens/actions.h"
#include "fixtures/file_fixture.h"
#include "app/main_menu.h"
#include "files/save_dialog.h"
#include "screens/file_actions.h"

namespace ventaro {
namespace {

class CaseFileTest : public FileFixture {
 protected:
  bool Menu() {
    return Run([&] { RunMainMenu(program); });
  }
  // The sample case's lines with line number replaced.
  static std::string WaterWithLine(int number, const std::string& line) {
    std::string text = ReadWholeFile(TestDataDir() / "WATER.CAS"), out;
    std::size_t start = 0;
    for (int n = 1; start < text.size(); ++n) {
      std::size_t end = text.find("\r\n", start);
      out += (n == number ? line : text.substr(start, end - start)) + "\r\n";
      start = end + 2;
    }
    return out;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }
};

TEST_F(CaseFileTest, ASaveRightAfterStartUpWritesTheBasicUnits) {
  console.Type("E");  // New name; only three choices without a name
  console.Type("FIRST");
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { SaveCase(program); }));
  EXPECT_EQ(program.lastKey, keys::kEnter);
  EXPECT_EQ(program.caseRecord.caseFileName, "FIRST");
  const std::vector<std::string> lines = Lines(Read("FIRST.CAS"));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], R"("BASIC-SI","kg/s","Pa","Pa","m")");
  EXPECT_EQ(lines[2], "1,1,1,1");
  EXPECT_TRUE(program.trapArmed);
}

// Saving under the name of a link to a device writes into the device; the
// link and the device stay what they are.
// The user reads which file was written: the field drops what follows a full
// stop, and a character beyond its eight cells beeps and is not taken.
TEST_F(CaseFileTest, ASaveSaysTheNameItSavedUnder) {
  struct Case {
    const char* proposed;
    const char* typed;  // after E (New name), the proposed name marked
    const char* file;
  } cases[] = {
      {"FT-201", "FT-301\r", "FT-301.CAS"},
      {"", "PUMP.DAT\r", "PUMP.CAS"},
      {"", "ABCDEFGHIJ\r", "ABCDEFGH.CAS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    console.messages.clear();
    program.caseRecord.caseFileName = c.proposed;
    console.Type("E");
    console.Type(c.typed);
    ASSERT_TRUE(Run([&] { SaveCase(program); }));
    EXPECT_TRUE(Exists(c.file));
    EXPECT_EQ(console.messages, std::vector<std::string>{std::string("Saved as ") + c.file});
    EXPECT_FALSE(CaseChangedSinceSaved(program));
  }
  // Save this: the same name again, said again.
  console.messages.clear();
  console.Type("R");
  ASSERT_TRUE(Run([&] { SaveCase(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Saved as ABCDEFGH.CAS"});

  console.messages.clear();
  program.units.name = "MY-UNITS";
  console.Type("R");
  ASSERT_TRUE(Run([&] { SaveUnitFile(program); }));
  EXPECT_TRUE(Exists("MY-UNITS.UNI"));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Saved as MY-UNITS.UNI"});
}

// A loaded case is the saved state: leaving at once loses nothing.
TEST_F(CaseFileTest, ALoadedCaseCountsAsSavedUntilChanged) {
  Write("WATER.CAS", ReadWholeFile(TestDataDir() / "WATER.CAS"));
  program.caseRecord.caseHeader = "unsaved work";
  ASSERT_TRUE(CaseChangedSinceSaved(program));
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadCase(program); }));
  EXPECT_FALSE(CaseChangedSinceSaved(program));
  program.caseRecord.inletTemperature += 1;
  EXPECT_TRUE(CaseChangedSinceSaved(program));
}

TEST_F(CaseFileTest, ASaveNeverReplacesADevice) {
  ASSERT_EQ(::symlink("/dev/null", "FIRST.CAS"), 0);
  console.Type("E");
  console.Type("FIRST");
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { SaveCase(program); }));
  EXPECT_TRUE(std::filesystem::is_symlink("FIRST.CAS"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"FIRST.CAS"}));
}

TEST_F(CaseFileTest, ATypedNameBecomesAFileNameOfTheSystemAndLoadsBack) {
  LoadSample("WATER");
  console.Type("E");
  console.Press(keys::kHome);
  for (int i = 0; i < 8; ++i) console.Press(keys::kDel);
  console.Type("Pr\x81" "fung");  // "Prüfung" as typed, code page 437
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { SaveCase(program); }));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Pr\xC3\xBC" "fung.CAS"}));

  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadCase(program); }));
  EXPECT_EQ(program.caseRecord.caseFileName, "Pr\x81" "fung");
  EXPECT_EQ(program.lastKey, keys::kEnter);
}

TEST_F(CaseFileTest, SkipGoesOnToPrintingWithoutWritingAndEscDoesNeither) {
  LoadSample("WATER");
  console.Type("IQ");  // Save case, Skip
  console.Type("x");   // the printing section's prompt: back to the menu
  EXPECT_FALSE(Menu());
  EXPECT_EQ(program.menuSelection, 3);
  EXPECT_TRUE(Entries().empty());

  program.menuSelection = 1;
  console.Type("I");
  console.Press(keys::kEsc);
  EXPECT_FALSE(Menu());
  EXPECT_EQ(program.menuSelection, 8);
  EXPECT_EQ(program.lastKey, keys::kEsc);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(CaseFileTest, TextsAndValuesSurviveASaveAndALoad) {
  LoadSample("WATER");
  program.caseRecord.caseHeader = "Line 3, pump A";
  program.caseRecord.calculationDate = "25.9.90";
  const CaseRecord saved = program.caseRecord;
  console.Type("R");  // Save this: WATER
  ASSERT_TRUE(Run([&] { SaveCase(program); }));
  ASSERT_TRUE(Exists("WATER.CAS"));

  program.ResetState();
  program.menuSelection = 2;
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadCase(program); }));
  const CaseRecord& r = program.caseRecord;
  EXPECT_EQ(r.caseHeader, "Line 3, pump A");
  EXPECT_EQ(r.calculationDate, "25.9.90");
  EXPECT_EQ(r.fluidDescription, saved.fluidDescription);
  EXPECT_EQ(r.inletPressure, saved.inletPressure);
  EXPECT_EQ(r.densityTemperatureCoefficient, saved.densityTemperatureCoefficient);
  EXPECT_EQ(r.pipeRoughness, saved.pipeRoughness);
  EXPECT_EQ(r.deviceType, saved.deviceType);
  EXPECT_EQ(r.fullScaleDiffPressure, saved.fullScaleDiffPressure);
  EXPECT_EQ(r.workingBeta, saved.workingBeta);
  EXPECT_EQ(r.caseFileName, "WATER");
  EXPECT_EQ(r.limits.maxBeta, LoadDeviceLimits(saved.deviceType).maxBeta);
  EXPECT_EQ(program.units, BasicSiUnitSet());
}

TEST_F(CaseFileTest, ALoadRestoresTheFilesUnitsAndCarriesTheScreenOver) {
  // Units no table holds, with the file's own factors.
  std::vector<std::string> lines = Lines(WaterWithLine(1, R"("HANDMADE","kg/h","bar","mbar","cm")"));
  lines[1] = R"("ft/s","lb/ft3","cP","deg F")";
  lines[2] = "2.77778E-04,100000,100,.01";
  lines[3] = ".3048,16.01846,.001";
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  Write("handmade.cas", text);
  const ScreenState screen = tui.state();
  program.menuSelection = 2;
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadCase(program); }));
  const UnitSet& u = program.units;
  EXPECT_EQ(u.name, "HANDMADE");
  EXPECT_EQ(u.diffPressureUnit, "mbar");
  EXPECT_EQ(u.lengthUnit, "cm");
  EXPECT_EQ(u.temperatureUnit, "deg F");
  EXPECT_EQ(u.flowFactor, 2.77778E-04f);
  EXPECT_EQ(u.diffPressureFactor, 100.0f);
  EXPECT_EQ(u.lengthFactor, .01f);
  EXPECT_EQ(u.densityFactor, 16.01846f);
  EXPECT_EQ(program.caseRecord.caseFileName, "handmade");
  EXPECT_EQ(program.menuSelection, 0);
  EXPECT_EQ(program.lastKey, keys::kEnter);
  // The carry-over file holds the name and the five screen settings, and they came back.
  EXPECT_EQ(Read("DATA.TMP").rfind("\"handmade\",", 0), 0u) << Read("DATA.TMP");
  EXPECT_EQ(Lines(Read("DATA.TMP")).size(), 1u);
  EXPECT_EQ(tui.state().normalAttr, screen.normalAttr);
  EXPECT_EQ(tui.state().inverseAttr, screen.inverseAttr);
  EXPECT_EQ(tui.state().colorScheme, screen.colorScheme);
}

TEST_F(CaseFileTest, ALoadOpensTheMainCalculationAndLeavesDescriptionHighlighted) {
  CopySample("WATER", "WATER.CAS");
  program.menuSelection = 2;
  console.Type("W");
  console.Press(keys::kEnter);  // the only file
  console.Press(keys::kEsc);    // leaves the main calculation
  EXPECT_FALSE(Menu());
  EXPECT_EQ(program.menuSelection, 3);
  EXPECT_EQ(program.caseRecord.caseFileName, "WATER");
  EXPECT_GT(program.caseRecord.calcFlow, 0.0f);  // computed, not read
}

TEST_F(CaseFileTest, MainCalculationTurnsTheResetSelectionIntoThree) {
  CopySample("WATER", "WATER.CAS");
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadCase(program); }));
  EXPECT_EQ(program.menuSelection, 0);
  console.Press(keys::kEsc);
  ASSERT_TRUE(Run([&] { MainCalculation(program); }));
  EXPECT_EQ(program.menuSelection, 3);
}

TEST_F(CaseFileTest, AFileThatCannotBeReadChangesNothing) {
  struct Bad {
    std::string text;
    std::string message;
  };
  const Bad cases[] = {
      {WaterWithLine(6, R"(1,"Water",abc,20,998.2,.001002,0)"), "Not a case file: Line 6, item 3: not a number"},
      {WaterWithLine(0, "").substr(0, WaterWithLine(0, "").find("\"Cooling")),
       "Not a case file: Line 5, item 1: the file ends early"},
      {"", "Not a case file: Line 1, item 1: the file ends early"},
      {WaterWithLine(0, "") + std::string(1 << 20, ' '), "Not a case file: the file is too large (more than 1 MiB)"},
  };
  for (const Bad& bad : cases) {
    Write("BAD.CAS", bad.text);
    console.messages.clear();
    program.caseRecord = CaseRecord{};
    program.caseRecord.caseHeader = "Current case";
    program.units.lengthUnit = "mm";
    program.menuSelection = 2;
    console.Press(keys::kEnter);
    ASSERT_TRUE(Run([&] { LoadCase(program); }));
    ASSERT_EQ(console.messages.size(), 1u);
    EXPECT_EQ(console.messages[0].substr(0, bad.message.size()), bad.message);
    EXPECT_LE(console.messages[0].size(), 58u);
    EXPECT_EQ(program.caseRecord.caseHeader, "Current case");
    EXPECT_EQ(program.units.lengthUnit, "mm");
    EXPECT_EQ(program.menuSelection, 2);
    EXPECT_EQ(program.lastKey, keys::kEsc);
    EXPECT_FALSE(Exists("DATA.TMP"));
  }
}

// A case on a share the program may not write still loads: the name and the
// screen settings are carried over in memory, and the user is told once.
TEST_F(CaseFileTest, ACaseLoadsWhenDataTmpCannotBeWritten) {
  CopySample("WATER", "WATER.CAS");
  std::filesystem::create_directory("DATA.TMP");  // fails for root too, unlike a read-only directory
  const ScreenState screen = tui.state();
  for (int load = 1; load <= 2; ++load) {
    console.messages.clear();
    console.Press(keys::kEnter);
    ASSERT_TRUE(Run([&] { LoadCase(program); })) << load;
    EXPECT_EQ(program.lastKey, keys::kEnter) << load;
    EXPECT_EQ(program.caseRecord.caseFileName, "WATER") << load;
    EXPECT_EQ(program.caseRecord.caseTag, "FT-101") << load;
    EXPECT_EQ(tui.state().normalAttr, screen.normalAttr) << load;
    EXPECT_EQ(tui.state().colorScheme, screen.colorScheme) << load;
    if (load == 1)
      EXPECT_EQ(console.messages, (std::vector<std::string>{"DATA.TMP could not be written here; the case is loaded"}));
    else
      EXPECT_TRUE(console.messages.empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory("DATA.TMP"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"DATA.TMP", "WATER.CAS"}));
}

TEST_F(CaseFileTest, AFailedWriteShowsTheTrapMessageAndKeepsTheOldFile) {
  LoadSample("WATER");
  Write("WATER.CAS", "the old file");
  program.menuSelection = 8;
  console.Press(keys::kEnter);  // Save case
  console.Type("R");            // Save this
  {
    FileSizeLimit limit(100);
    EXPECT_FALSE(Menu());
  }
  EXPECT_EQ(console.messages, (std::vector<std::string>{"Disk full"}));
  EXPECT_EQ(Read("WATER.CAS"), "the old file");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"WATER.CAS"}));
  EXPECT_EQ(program.menuSelection, 8);
}

}  // namespace
}  // namespace ventaro
