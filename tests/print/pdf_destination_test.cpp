// PDF printer destinations: pages, the text they carry, and writing the
// document whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/pdf_text.h"
#include "fixtures/temp_dir.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "print/pdf_destination.h"
#include "print/printer.h"

namespace ventaro {
namespace {

TEST(PdfDestination, ANameEndingInPdfInAnyCaseIsAPdfDocument) {
  struct Case {
    const char* destination;
    bool pdf;
  } cases[] = {{"sheet.pdf", true}, {"SHEET.PDF", true}, {"dir/Case.Pdf", true}, {".pdf", true},
               {"pdf", false},      {"sheet.pdfx", false}, {"sheet_pdf", false}, {"sheet.pd", false},
               {"", false},         {"sheet.pdf ", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPdfDestination(c.destination), c.pdf) << '"' << c.destination << '"';
}

#if VENTARO_PDF

class PdfPrinting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  }
  // Lines as the sheets print them: text at columns, form feeds between pages.
  static void Lines(Printer& p, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      if (line == "\f") {
        p.FormFeed();
        continue;
      }
      p.Column(10);
      p.Text(line);
      p.EndLine();
    }
  }
  TempDir dir;
};

TEST_F(PdfPrinting, EachPrinterPageIsASheetWithTheSameTextAtTheSameColumns) {
  const std::string path = dir.File("out.pdf");
  std::string text;
  {
    Printer pdf(OpenPrinterDestination(path));
    Printer captured(std::make_unique<CapturedPrint>(text));
    for (Printer* p : {&pdf, &captured}) {
      p->EndLine();
      Lines(*p, {"Program VENTARO   12-24-1990             Page 1", "a  two-blank gap", "", "",
                 "after two empty lines", "\f"});
      p->Column(3);
      p->Text("from column 3");
      p->Column(51);
      p->Text("at 51");
      p->EndLine();
      Lines(*p, {std::string("45 \xF8") + "C  1 \xE6m  (code page 437)", "\f"});
      p->Flush();
    }
  }
  EXPECT_EQ(PdfPageCount(path), 2);
  EXPECT_EQ(PdfPagesText(path), PrintedPages(text));
}

TEST_F(PdfPrinting, AFormFeedOnAnEmptyPageAddsNoSheet) {
  const std::string path = dir.File("out.pdf");
  Printer p(OpenPrinterDestination(path));
  Lines(p, {"one", "\f", "\f", "two"});
  p.Flush();
  EXPECT_EQ(PdfPageCount(path), 2);
  // Ejecting the page again, as the printing section's F does, leaves the document alone.
  std::filesystem::remove(path);
  p.FormFeed();
  p.Flush();
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PdfPrinting, EveryFlushWritesTheWholeDocumentOfThisPrinter) {
  const std::string path = dir.File("table.pdf");
  {
    Printer p(OpenPrinterDestination(path));
    Lines(p, {"first table", "\f"});
    p.Flush();
    EXPECT_EQ(PdfPageCount(path), 1);
    Lines(p, {"second table"});
    p.Flush();
    EXPECT_EQ(PdfPageCount(path), 2);
    EXPECT_EQ(PdfPagesText(path), (PageLines{{"         first table"}, {"         second table"}}));
  }
  // A new printout starts the document anew.
  Printer again(OpenPrinterDestination(path));
  Lines(again, {"third"});
  again.Flush();
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         third"}}));
}

TEST_F(PdfPrinting, APageLongerThanASheetGoesOnOverTheNext) {
  const std::string path = dir.File("long.pdf");
  std::vector<std::string> lines;
  for (int i = 1; i <= pdf_layout::kLinesPerSheet + 4; ++i) lines.push_back("row " + std::to_string(i));
  Printer p(OpenPrinterDestination(path));
  Lines(p, lines);
  p.Flush();
  const PageLines pages = PdfPagesText(path);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), static_cast<std::size_t>(pdf_layout::kLinesPerSheet));
  EXPECT_EQ(pages[1], (std::vector<std::string>{"         row 67", "         row 68", "         row 69",
                                                 "         row 70"}));
}

TEST_F(PdfPrinting, PlotsAreDrawnNotText) {
  const std::string path = dir.File("plot.pdf");
  Printer p(OpenPrinterDestination(path));
  ASSERT_TRUE(p.TakesPlots());
  Lines(p, {"above the chart"});
  PlotData plot;
  plot.title = "Chart title";
  plot.xLabel = "x axis";
  plot.yLabel = "%";
  plot.xMin = 10;
  plot.xMax = 100;
  plot.xPercentOf = 100;
  plot.xPercentLabel = "% of full scale";
  plot.series.push_back({"curve", {{10, 5}, {50, 1}, {100, -1}}, {{50, 1}}});
  p.Plot(plot);
  p.FormFeed();
  p.Flush();
  EXPECT_EQ(PdfPageCount(path), 1);
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         above the chart"}}));
  EXPECT_GT(std::filesystem::file_size(path), 2000u) << "the chart is in the document";
}

#endif

// Errors the printer error of the trap gives; an existing document is kept
// and no temporary file is left behind.
class PdfFailures : public ::testing::Test {
 protected:
  std::vector<std::string> DirectoryNames() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  int PrintErrorCode(const std::string& destination, std::string* detail = nullptr) {
    try {
      Printer p(OpenPrinterDestination(destination));
      for (int i = 0; i < 60; ++i) {
        p.Column(10);
        p.Text("a line of the printout " + std::to_string(i));
        p.EndLine();
      }
      p.FormFeed();
      p.Flush();
    } catch (const TrapError& e) {
      if (detail) *detail = e.what();
      return e.code();
    }
    return 0;
  }
  TempDir dir;
};

#if VENTARO_PDF

TEST_F(PdfFailures, PathsThatCannotTakeTheDocument) {
  EXPECT_EQ(PrintErrorCode(dir.File("missing/out.pdf")), trap::kPrinterTimeout) << "no such directory";
  std::filesystem::create_directory(dir.path() / "folder.pdf");
  EXPECT_EQ(PrintErrorCode(dir.File("folder.pdf")), trap::kPrinterTimeout) << "a directory of that name";
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"folder.pdf"});
}

TEST_F(PdfFailures, AWriteThatFailsHalfWayKeepsTheOldDocument) {
  const std::string path = dir.File("sheet.pdf");
  WriteFileSafely(path, "the old document");
  // A file size limit makes the write of the new document fail part way,
  // whoever runs the test (permissions do not stop root).
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string detail;
  const int code = PrintErrorCode(path, &detail);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(code, trap::kPrinterTimeout);
  EXPECT_NE(detail.find("sheet.pdf"), std::string::npos) << detail;
  EXPECT_EQ(ReadWholeFile(path), "the old document");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"sheet.pdf"}) << "no temporary file left";
}

TEST_F(PdfFailures, AnUnwritableDirectoryKeepsTheOldDocument) {
  const std::string path = dir.File("sheet.pdf");
  WriteFileSafely(path, "the old document");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool ignoresPermissions = ::geteuid() == 0;
  const int code = PrintErrorCode(path);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  // Root writes anyway; then the new document must have replaced the old one whole.
  if (ignoresPermissions) {
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadWholeFile(path).substr(0, 5), "%PDF-");
  } else {
    EXPECT_EQ(code, trap::kPrinterTimeout);
    EXPECT_EQ(ReadWholeFile(path), "the old document");
  }
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"sheet.pdf"}) << "no temporary file left";
}

#else

TEST_F(PdfFailures, ABuildWithoutPdfSaysSo) {
  std::string detail;
  EXPECT_EQ(PrintErrorCode(dir.File("sheet.pdf"), &detail), trap::kPrinterTimeout);
  EXPECT_NE(detail.find("without PDF"), std::string::npos) << detail;
  EXPECT_TRUE(DirectoryNames().empty());
}

#endif

}  // namespace
}  // namespace ventaro
