// The printing section: its keys, and what reaches the printer.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "screens/actions.h"
#include "sizing/calculation.h"
#include "platform/error_trap.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

class PrintSection : public ScreenFixture {
 protected:
  void ComputeSample(const std::string& name) {
    LoadSample(name);
    CollectingSink sink;
    struct Yes : Questions {
      bool AskContinue(std::string_view) override { return true; }
    } yes;
    ASSERT_TRUE(ComputeLoadedCase(program.caseRecord, program.units, program.solver, sink, yes).ok());
    program.printerDestination = PrinterTarget::Parse(printed);
    program.menuSelection = 9;
  }
  std::string Printed() const { return ReadWholeFile(printed); }
  bool PrinterTouched() const { return std::filesystem::exists(printed); }

  TempDir dir;
  // Must stay declared after dir, because members are initialised in declaration order and this
  // one calls dir.File.
  std::string printed = dir.File("sheet.prn");
};

TEST_F(PrintSection, PrintsBothPagesAndEjectsOnF) {
  ComputeSample("WATER");
  console.SetToday({1990, 9, 25});
  console.Press({'p', 'F'});
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  // The F key adds one more form feed after the sheet's own text.
  EXPECT_EQ(Printed(), ReadWholeFile(TestDataDir() / "WATER.sheet") + "\f\r\n");
  EXPECT_EQ(program.menuSelection, 3);
  EXPECT_TRUE(program.trapArmed);
}

TEST_F(PrintSection, TheSettingsFilesBadLinesAreSaidOnceThenTheSheetHasItsHeading) {
  ComputeSample("WATER");
  console.SetToday({1990, 9, 25});
  program.sheetSettings = ParseSheetSettings("company = Northfield\naddress = Weir Road", "sheet.conf").settings;
  const std::string longPath = "/home/engineer/projects/ridge-plant-extension/settings/ventaro/sheet.conf";
  program.sheetSettingsProblems = {"sheet.conf:3: unknown key \"colour\"",
                                   longPath + ":12: page-size is A4 or Letter"};
  // Each message takes a key; then P prints, F ejects.
  console.Press({'x', 'x', 'p', 'F'});
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  // Before the prompt; the sheet's own messages follow.
  ASSERT_GE(console.messages.size(), 2u);
  EXPECT_EQ(console.messages[0], "Sheet settings sheet.conf:3 / unknown key \"colour\"");
  // A long path keeps its end, where the file and line are.
  EXPECT_EQ(console.messages[1], "..." + longPath.substr(longPath.size() - 52) + ":12 / page-size is A4 or Letter");
  const std::vector<std::string> lines = PrintedLines(Printed());
  EXPECT_EQ(lines.at(1), "         Northfield");
  EXPECT_EQ(lines.at(2), "         Weir Road");
  // Said once in a run.
  std::filesystem::remove(printed);
  console.messages.clear();
  console.Press({'p', 'F'});
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  EXPECT_TRUE(std::none_of(console.messages.begin(), console.messages.end(),
                           [](const std::string& m) { return m.starts_with("Sheet settings"); }));
  EXPECT_EQ(PrintedLines(Printed()).at(1), "         Northfield");
}

TEST_F(PrintSection, PAtTheSecondPromptStartsAgain) {
  ComputeSample("WATER");
  // The second P only goes back to the first prompt; it does not print. The keys here therefore
  // print once, while P, P, P, x below prints twice.
  console.Press({'P', 'P', 'x'});  // the x answers the first prompt again
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  const std::string once = Printed();
  EXPECT_NE(Row(6).find("Prepare the printer and press P to print, any key to main menu"), std::string::npos);
  // Removed so that only the second run's output is compared.
  std::filesystem::remove(printed);
  console.Press({'P', 'P', 'P', 'x'});
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  EXPECT_EQ(Printed(), once + once);
  EXPECT_EQ(std::count(once.begin(), once.end(), '\f'), 2);
}

TEST_F(PrintSection, AnyOtherKeyPrintsNothing) {
  for (KeyCode key : {KeyCode{'x'}, keys::kEsc, keys::kEnter, keys::kF1}) {
    // Computed anew for each key, since the pass before left the menu selection at 3 and the check
    // below would then prove nothing.
    ComputeSample("WATER");
    console.Press(key);
    ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
    EXPECT_FALSE(PrinterTouched()) << "key " << key;
    EXPECT_EQ(program.menuSelection, 3) << "key " << key;
  }
}

TEST_F(PrintSection, AfterPrintingAnyKeyButPOrFReturns) {
  ComputeSample("STEAM");
  console.Press({'P', keys::kEsc});
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  const std::string sheet = Printed();
  EXPECT_EQ(std::count(sheet.begin(), sheet.end(), '\f'), 2);
  EXPECT_EQ(sheet.substr(sheet.size() - 3), "\f\r\n");
  EXPECT_NE(Row(9).find("Press P to print again, F to eject page, else any key"), std::string::npos);
  // The sheet is out: its wait notice must not stay up beside the question.
  EXPECT_EQ(console.Dump().find("Wait ..."), std::string::npos);
  EXPECT_NE(Row(3).find("Printing section"), std::string::npos);
}

TEST_F(PrintSection, BeforeACalculationItSaysSoAndPrintsNothing) {
  LoadSample("WATER");
  program.printerDestination = PrinterTarget::Parse(printed);
  console.Press('P');
  ASSERT_TRUE(Run([&] { PrintDataSheet(program); }));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Compute the case first"});
  EXPECT_FALSE(PrinterTouched());
  EXPECT_EQ(program.menuSelection, 3);
}

TEST_F(PrintSection, AnUnwritablePrinterIsAPrinterErrorForTheTrap) {
  ComputeSample("WATER");
  program.printerDestination = PrinterTarget::Parse(dir.File("no-such-dir/sheet.prn"));
  console.Press('P');
  try {
    PrintDataSheet(program);
    FAIL() << "no printer error";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code(), trap::kPrinterUnavailable);
  }
  EXPECT_TRUE(program.trapArmed);
  // The trap's menu pass starts on the item that was chosen, not on 3.
  EXPECT_EQ(program.menuSelection, 9);
}

TEST_F(PrintSection, APrinterThatDoesNotAnswerIsAPrinterErrorWithinTheTimeout) {
  ComputeSample("WATER");
  program.printerDestination = PrinterTarget::Parse(dir.File("printer.fifo"));
  ASSERT_EQ(::mkfifo(program.printerDestination.path.c_str(), 0600), 0);  // nobody reads it
  program.printerOptions.timeout = std::chrono::milliseconds(300);
  console.Press('P');
  const auto start = std::chrono::steady_clock::now();
  try {
    PrintDataSheet(program);
    FAIL() << "no printer error";
  } catch (const TrapError& e) {
    EXPECT_EQ(e.code(), trap::kPrinterTimeout);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(program.menuSelection, 9);
}

TEST_F(PrintSection, APrinterCommandWritesNowhereNearTheScreen) {
  ComputeSample("WATER");
  const std::string command = dir.File("where.sh"), report = dir.File("where");
  std::ofstream(command) << "#!/bin/sh\ncat >/dev/null\nwhere=$(readlink /proc/$$/fd/1 /proc/$$/fd/2)\n"
                         << "echo \"$where\" >" << report << "\n";
  ::chmod(command.c_str(), 0755);
  program.printerDestination = PrinterTarget::Parse("|" + command);
  console.Press('P');
  console.Press('x');
  EXPECT_TRUE(Run([&] { PrintDataSheet(program); }));
  EXPECT_EQ(ReadWholeFile(report), "/dev/null\n/dev/null\n");
}

}  // namespace
}  // namespace ventaro
