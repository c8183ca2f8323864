// Batch data sheets: ventaro --print CASE.CAS without a terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "app/batch_print.h"
#include "fixtures/pdf_text.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

// Standard error of the calls made while it lives, kept in a file.
class CapturedStderr {
 public:
  explicit CapturedStderr(const std::string& path) : path_(path) {
    std::fflush(stderr);
    saved_ = ::dup(2);
    FILE* f = std::fopen(path.c_str(), "w");
    ::dup2(::fileno(f), 2);
    std::fclose(f);
  }
  std::string Finish() {
    std::fflush(stderr);
    ::dup2(saved_, 2);
    ::close(saved_);
    return ReadWholeFile(path_);
  }

 private:
  std::string path_;
  int saved_ = -1;
};

std::string TodayText() {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &t);
  return text;
}

TEST(BatchPrint, PrintsTheSheetAndPutsMessagesOnStandardError) {
  TempDir dir;
  const std::string out = dir.File("sheet.prn");
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint((TestDataDir() / "OIL.CAS").string(), out);
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 0);
  std::string expected = ReadWholeFile(TestDataDir() / "OIL.sheet");
  for (std::size_t at; (at = expected.find("09-25-1990   ")) != std::string::npos;)
    expected.replace(at, 10, TodayText());
  EXPECT_EQ(ReadWholeFile(out), expected);
  EXPECT_EQ(messages, ReadWholeFile(TestDataDir() / "OIL.messages"));
}

TEST(BatchPrint, FilesThatCannotBeReadGiveStatus1AndSaySo) {
  TempDir dir;
  const std::string notACase = dir.File("NOTES.CAS");
  { std::FILE* f = std::fopen(notACase.c_str(), "w"); std::fputs("just some notes\n", f); std::fclose(f); }
  const std::string empty = dir.File("EMPTY.CAS");
  { std::FILE* f = std::fopen(empty.c_str(), "w"); std::fclose(f); }
  for (const std::string& path : {dir.File("MISSING.CAS"), notACase, empty, dir.path().string()}) {
    CapturedStderr err(dir.File("stderr"));
    const std::string out = dir.File("sheet.prn");
    const int status = RunBatchPrint(path, out);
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
  { std::FILE* f = std::fopen(path.c_str(), "wb"); std::fputs(text.c_str(), f); std::fclose(f); }
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint(path, dir.File("sheet.prn"));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_NE(messages.find("Enter the device before Compute"), std::string::npos) << messages;
  EXPECT_FALSE(std::filesystem::exists(dir.File("sheet.prn")));
}

TEST(BatchPrint, APrinterErrorIsReported) {
  TempDir dir;
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint((TestDataDir() / "WATER.CAS").string(), "|false");
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_NE(messages.find("Look after your printer"), std::string::npos) << messages;
}

TEST(BatchPrint, ADestinationEndingInPdfGetsTheSheetAsAPdfDocument) {
  TempDir dir;
  const std::string out = dir.File("OIL.Pdf");
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint((TestDataDir() / "OIL.CAS").string(), out);
  const std::string messages = err.Finish();
  if (!PdfRenderingBuiltIn()) {
    EXPECT_EQ(status, 1);
    EXPECT_NE(messages.find("without PDF"), std::string::npos) << messages;
    EXPECT_FALSE(std::filesystem::exists(out));
    return;
  }
  EXPECT_EQ(status, 0) << messages;
  EXPECT_EQ(ReadWholeFile(out).substr(0, 5), "%PDF-");
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  EXPECT_EQ(PdfPageCount(out), 2);
  std::string expected = ReadWholeFile(TestDataDir() / "OIL.sheet");
  for (std::size_t at; (at = expected.find("09-25-1990   ")) != std::string::npos;)
    expected.replace(at, 10, TodayText());
  EXPECT_EQ(PdfPagesText(out), PrintedPages(expected));
}

TEST(BatchPrint, APdfThatCannotBeWrittenIsAPrinterError) {
  TempDir dir;
  CapturedStderr err(dir.File("stderr"));
  const int status = RunBatchPrint((TestDataDir() / "WATER.CAS").string(), dir.File("missing/WATER.pdf"));
  const std::string messages = err.Finish();
  EXPECT_EQ(status, 1);
  EXPECT_NE(messages.find("Look after your printer"), std::string::npos) << messages;
  EXPECT_NE(messages.find("missing/WATER.pdf"), std::string::npos) << messages;
}

}  // namespace
}  // namespace ventaro
