// Batch data sheets: ventaro --print CASE.CAS ... without a terminal.
#include "app/batch_print.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <sstream>

#include "fixtures/captured_stderr.h"
#include "fixtures/pdf_text.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

// Runs RunBatchPrint on sample cases and checks three results: the returned status, the text on
// standard error and the file or document at the destination. A test makes a TempDir, starts a
// CapturedStderr, calls RunBatchPrint and takes the messages with Finish before it checks them.
// The stored sheets carry a fixed print date, so ExpectedSheet first puts the date from TodayText
// in its place. Status 1 is expected as soon as one case or the destination fails, even when other
// cases were printed.
std::string TodayText() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[16];
  // Two-digit month and day with a four-digit year make 10 characters, as wide as the stored date,
  // so the header line keeps its length; with the ending null they fit in the 16 bytes.
  std::strftime(text, sizeof text, "%m-%d-%Y", &t);
  return text;
}

// The derived sheet of a sample case with today's date.
std::string ExpectedSheet(const std::string& name) {
  std::string expected = ReadWholeFile(TestDataDir() / (name + ".sheet"));
  // The program name is part of the search text, so the same date elsewhere in a sheet, such as
  // the date of the case, stays as stored.
  const std::string derived = "Program VENTARO   09-25-1990";
  for (std::size_t at; (at = expected.find(derived)) != std::string::npos;)
    expected.replace(at, derived.size(), "Program VENTARO   " + TodayText());
  return expected;
}

TEST(BatchPrint, PrintsTheSheetAndPutsMessagesOnStandardError) {
  TempDir dir;
  const std::string out = dir.File("sheet.prn");
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint({(TestDataDir() / "OIL.CAS").string()}, PrinterTarget::Parse(out));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadWholeFile(out), ExpectedSheet("OIL"));
  EXPECT_EQ(messages, ReadWholeFile(TestDataDir() / "OIL.messages"));
}

TEST(BatchPrint, FilesThatCannotBeReadGiveStatus1AndSaySo) {
  TempDir dir;
  const std::string notACase = dir.File("NOTES.CAS");
  {
    std::FILE* f = std::fopen(notACase.c_str(), "w");
    std::fputs("just some notes\n", f);
    std::fclose(f);
  }
  const std::string empty = dir.File("EMPTY.CAS");
  {
    std::FILE* f = std::fopen(empty.c_str(), "w");
    std::fclose(f);
  }
  // A pipe without a writer and an endless device: refused at once, as the load refuses them.
  const std::string fifo = dir.File("FIFO.CAS");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path :
       {dir.File("MISSING.CAS"), notACase, empty, dir.path().string(), fifo, std::string("/dev/zero")}) {
    CapturedStderr err(dir.File("stderr"));
    const std::string out = dir.File("sheet.prn");
    const int status = RunBatchPrint({path}, PrinterTarget::Parse(out));
    const std::string messages = err.Finish();
    EXPECT_EQ(status, 1) << path;
    EXPECT_NE(messages.find(path), std::string::npos) << "names the file: " << messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_FALSE(std::filesystem::exists(out)) << path;
  }
}

TEST(BatchPrint, ACaseWithoutADeviceIsNotPrinted) {
  TempDir dir;
  std::string text = ReadWholeFile(TestDataDir() / "WATER.CAS");
  text.replace(text.find("1,\"Flange taps\""), 1, "0");
  const std::string path = dir.File("NODEVICE.CAS");
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint({path}, PrinterTarget::Parse(dir.File("sheet.prn")));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_NE(messages.find("Enter the device before Compute"), std::string::npos) << messages;
  EXPECT_FALSE(std::filesystem::exists(dir.File("sheet.prn")));
}

TEST(BatchPrint, APrinterErrorIsReported) {
  TempDir dir;
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint({(TestDataDir() / "WATER.CAS").string()}, PrinterTarget::Parse("|false"));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_NE(messages.find("Look after your printer"), std::string::npos) << messages;
}

TEST(BatchPrint, ManyCasesPrintInOrderAndOneThatFailsIsSkipped) {
  TempDir dir;
  const std::string out = dir.File("sheets.prn");
  const std::string water = (TestDataDir() / "WATER.CAS").string();
  const std::string oil = (TestDataDir() / "OIL.CAS").string();
  const std::string missing = dir.File("MISSING.CAS");
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint({water, missing, oil}, PrinterTarget::Parse(out));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadWholeFile(out), ExpectedSheet("WATER") + ExpectedSheet("OIL"));
  // Each message after the name of its case, in the order of the cases.
  std::string want;
  for (const auto& [path, name] : {std::pair{water, "WATER"}, std::pair{oil, "OIL"}}) {
    std::istringstream lines(ReadWholeFile(TestDataDir() / (std::string(name) + ".messages")));
    for (std::string line; std::getline(lines, line);) want += path + ": " + line + "\n";
    if (path == water) want += "ventaro: " + missing + ": cannot read: No such file or directory; not printed\n";
  }
  EXPECT_EQ(messages, want);
}

TEST(BatchPrint, AllCasesGoodIsStatus0) {
  TempDir dir;
  const std::string out = dir.File("sheets.prn");
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint({(TestDataDir() / "STEAM.CAS").string(), (TestDataDir() / "STEAM.CAS").string()},
                                   PrinterTarget::Parse(out));
  err.Finish();
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadWholeFile(out), ExpectedSheet("STEAM") + ExpectedSheet("STEAM"));
}

// The sheets of all cases go into one document, written once they are all printed.
TEST(BatchPrint, ADestinationEndingInPdfGetsTheSheetsAsOnePdfDocument) {
  TempDir dir;
  const std::string out = dir.File("plant.Pdf");
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint(
      {(TestDataDir() / "WATER.CAS").string(), dir.File("MISSING.CAS"), (TestDataDir() / "OIL.CAS").string()},
      PrinterTarget::Parse(out));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1) << "one case is missing";
  if (!PdfRenderingBuiltIn()) {
    EXPECT_NE(messages.find("without PDF"), std::string::npos) << messages;
    EXPECT_FALSE(std::filesystem::exists(out));
    return;
  }
  EXPECT_EQ(ReadWholeFile(out).substr(0, 5), "%PDF-");
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  // The cover, then each meter's flow element form before its two pages.
  EXPECT_EQ(PdfPageCount(out), 7);
  PageLines pages = PdfPagesText(out);
  ASSERT_EQ(pages.size(), 7u);
  for (const std::size_t formOrCover : {4, 1, 0}) pages.erase(pages.begin() + static_cast<long>(formOrCover));
  EXPECT_EQ(pages, PrintedPages(ExpectedSheet("WATER") + ExpectedSheet("OIL")));
  const std::string cover = CommandOutput("pdftotext -layout -f 1 -l 1 '" + out + "' -");
  EXPECT_NE(cover.find("Index of tags: 2 meters"), std::string::npos) << cover;
  EXPECT_NE(cover.find("FT-101"), std::string::npos) << "the missing case has no row: " << cover;
  EXPECT_EQ(cover.find("MISSING"), std::string::npos) << cover;
}

TEST(BatchPrint, APdfThatCannotBeWrittenIsAPrinterError) {
  TempDir dir;
  CapturedStderr err(dir.File("stderr"));
  const int status =
      RunBatchPrint({(TestDataDir() / "WATER.CAS").string()}, PrinterTarget::Parse(dir.File("missing/WATER.pdf")));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_NE(messages.find("Look after your printer"), std::string::npos) << messages;
  EXPECT_NE(messages.find("missing/WATER.pdf"), std::string::npos) << messages;
}

}  // namespace
}  // namespace ventaro
