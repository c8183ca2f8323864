// The line printer model and its destinations.
#include <gtest/gtest.h>

#include "platform/error_trap.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"
#include "print/printer.h"

namespace ventaro {
namespace {

TEST(PrinterModel, ColumnsLineEndsAndFormFeeds) {
  std::string bytes;
  Printer p(std::make_unique<CapturedPrint>(bytes));
  p.Column(10);
  p.Text("abc");
  p.Column(13);  // already there: no blanks
  p.Text("d");
  p.Column(12);  // passed: the line ends and the text goes to column 12 of the next
  p.Text("e");
  p.EndLine();
  p.Text("pending");
  p.FormFeed();  // ends the pending line first, then a line of its own
  p.EndLine();
  EXPECT_EQ(bytes, "         abcd\r\n           e\r\npending\r\n\f\r\n\r\n");
}

class Destinations : public ::testing::Test {
 protected:
  void Print(const std::string& destination, std::string_view text) {
    Printer p(OpenPrinterDestination(destination));
    p.Text(text);
    p.EndLine();
    p.Flush();
  }
  int PrinterErrorCode(const std::string& destination) {
    try {
      Print(destination, "x");
    } catch (const TrapError& e) {
      return e.code();
    }
    return 0;
  }
  TempDir dir;
};

TEST_F(Destinations, AFileIsAppendedTo) {
  const std::string file = dir.File("out.prn");
  Print(file, "one");
  Print(file, "two");
  EXPECT_EQ(ReadWholeFile(file), "one\r\ntwo\r\n");
}

TEST_F(Destinations, TheDefaultFileIsInTheCurrentDirectory) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  Print("", "default");
  std::filesystem::current_path(here);
  EXPECT_EQ(ReadWholeFile(dir.path() / "VENTARO.PRN"), "default\r\n");
}

TEST_F(Destinations, ACommandGetsTheLinesOnItsInput) {
  const std::string file = dir.File("piped.prn");
  Print("|dd status=none of=" + file, "through a pipe");
  EXPECT_EQ(ReadWholeFile(file), "through a pipe\r\n");
}

TEST_F(Destinations, FailuresArePrinterErrors) {
  EXPECT_EQ(PrinterErrorCode(dir.File("missing/out.prn")), trap::kPrinterTimeout);
  EXPECT_EQ(PrinterErrorCode(dir.path().string()), trap::kPrinterTimeout) << "a directory";
  EXPECT_EQ(PrinterErrorCode("|false"), trap::kPrinterTimeout) << "a command that fails";
  EXPECT_EQ(PrinterErrorCode("|ventaro-no-such-command"), trap::kPrinterTimeout);
  EXPECT_EQ(PrinterErrorCode("|"), trap::kPrinterTimeout) << "no command";
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EQ(PrinterErrorCode("/dev/full"), trap::kPrinterTimeout) << "a full disk";
  }
}

TEST_F(Destinations, ACommandThatStopsReadingIsAnErrorNotTheEndOfTheProgram) {
  Printer p(OpenPrinterDestination("|true"));
  std::string line(4096, 'x');
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000; ++i) {
          p.Text(line);
          p.EndLine();
        }
        p.Flush();
      },
      TrapError);
}

}  // namespace
}  // namespace ventaro
