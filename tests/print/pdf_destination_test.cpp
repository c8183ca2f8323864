// PDF printer destinations: pages, the text they carry, and writing the
// document whole or not at all.
#include "print/pdf_destination.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>

#include "fixtures/pdf_text.h"
#include "fixtures/temp_dir.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "print/printer.h"

namespace ventaro {
namespace {

TEST(PdfDestination, ANameEndingInPdfInAnyCaseIsAPdfDocument) {
  struct Case {
    const char* destination;
    bool pdf;
  } cases[] = {{"sheet.pdf", true}, {"SHEET.PDF", true},   {"dir/Case.Pdf", true}, {".pdf", true},
               {"pdf", false},      {"sheet.pdfx", false}, {"sheet_pdf", false},   {"sheet.pd", false},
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
    Printer pdf(OpenPrinterDestination(PrinterTarget::Parse(path)));
    Printer captured(std::make_unique<CapturedPrint>(text));
    for (Printer* p : {&pdf, &captured}) {
      p->EndLine();
      Lines(*p, {"Program VENTARO   12-24-1990             Page 1", "a  two-blank gap", "", "", "after two empty lines",
                 "\f"});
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
  Printer p(OpenPrinterDestination(PrinterTarget::Parse(path)));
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
    Printer p(OpenPrinterDestination(PrinterTarget::Parse(path)));
    Lines(p, {"first table", "\f"});
    p.Flush();
    EXPECT_EQ(PdfPageCount(path), 1);
    Lines(p, {"second table"});
    p.Flush();
    EXPECT_EQ(PdfPageCount(path), 2);
    EXPECT_EQ(PdfPagesText(path), (PageLines{{"         first table"}, {"         second table"}}));
  }
  // A new printout starts the document anew.
  Printer again(OpenPrinterDestination(PrinterTarget::Parse(path)));
  Lines(again, {"third"});
  again.Flush();
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         third"}}));
}

TEST_F(PdfPrinting, APageLongerThanASheetGoesOnOverTheNext) {
  const std::string path = dir.File("long.pdf");
  std::vector<std::string> lines;
  for (int i = 1; i <= pdf_layout::kLinesPerSheet + 4; ++i) lines.push_back("row " + std::to_string(i));
  Printer p(OpenPrinterDestination(PrinterTarget::Parse(path)));
  Lines(p, lines);
  p.Flush();
  const PageLines pages = PdfPagesText(path);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size(), static_cast<std::size_t>(pdf_layout::kLinesPerSheet));
  EXPECT_EQ(pages[1],
            (std::vector<std::string>{"         row 67", "         row 68", "         row 69", "         row 70"}));
}

TEST_F(PdfPrinting, PlotsAreDrawnNotText) {
  const std::string path = dir.File("plot.pdf");
  Printer p(OpenPrinterDestination(PrinterTarget::Parse(path)));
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

// One printout to a document: text lines, a form feed, the flush that ends it.
void PrintOut(const std::string& path, const PrinterOptions& options, const std::string& text) {
  Printer p(OpenPrinterDestination(PrinterTarget::Parse(path), options));
  p.Column(10);
  p.Text(text);
  p.EndLine();
  p.FormFeed();
  p.Flush();
}

TEST_F(PdfPrinting, EveryPrintoutOfARunStaysInItsDocumentInOrder) {
  PrinterOptions run;
  run.pdfDocuments = std::make_shared<PdfDocuments>();
  const std::string path = dir.File("run.pdf"), other = dir.File("other.pdf");
  PrintOut(path, run, "data sheet");
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         data sheet"}}));
  // A flow table left without a form feed ends its page at the flush.
  {
    Printer p(OpenPrinterDestination(PrinterTarget::Parse(path), run));
    Lines(p, {"flow table", "row 1"});
    p.Flush();
  }
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         data sheet"}, {"         flow table", "         row 1"}}));
  PrintOut(other, run, "elsewhere");
  PrintOut(dir.path().string() + "/./run.pdf", run, "data sheet again");
  EXPECT_EQ(
      PdfPagesText(path),
      (PageLines{{"         data sheet"}, {"         flow table", "         row 1"}, {"         data sheet again"}}));
  EXPECT_EQ(PdfPagesText(other), (PageLines{{"         elsewhere"}})) << "each document has its own printouts";
  // Without the run's documents a printout makes a document of its own, as before.
  PrintOut(path, PrinterOptions{}, "alone");
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         alone"}}));
}

TEST_F(PdfPrinting, PagesGoIntoTheTemporaryFileAsTheyAreDrawn) {
  const std::string path = dir.File("long.pdf");
  WriteFileSafely(path, "the old document");
  PrinterOptions streamed;
  streamed.pdfStreamed = true;
  Printer p(OpenPrinterDestination(PrinterTarget::Parse(path), streamed));
  auto temporaryBytes = [&] {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename() != "long.pdf") bytes += entry.file_size();
    return bytes;
  };
  for (int page = 1; page <= 300; ++page) Lines(p, {"page " + std::to_string(page) + " of a long printout", "\f"});
  EXPECT_GT(temporaryBytes(), 100000u) << "the pages drawn so far are in the temporary file";
  EXPECT_EQ(ReadWholeFile(path), "the old document") << "until the document is complete";
  p.Flush();
  EXPECT_EQ(PdfPageCount(path), 300);
  EXPECT_EQ(temporaryBytes(), 0u);
  // Nothing of a streamed printout is kept: another one makes a document of its own.
  Lines(p, {"more", "\f"});
  p.Flush();
  EXPECT_EQ(PdfPagesText(path), (PageLines{{"         more"}}));
}

// The chart's lettering is recorded once per document: a page more costs its
// curves and a reference to each label, not the outlines of every letter again.
TEST_F(PdfPrinting, ChartLetteringIsStoredOncePerDocument) {
  PlotData plot;
  plot.title = "Flow uncertainty and flow error";
  plot.xLabel = "Indicated flow  m3/h";
  plot.yLabel = "Sdev flow  %";
  plot.xMin = 10;
  plot.xMax = 100;
  plot.xPercentOf = 100;
  plot.xPercentLabel = "% of full-scale flow";
  plot.marksLabel = "Markers: the flows of the table";
  plot.series.push_back({"Sdev flow  (left scale)", {{10, 5}, {50, 1}, {100, 0.7}}, {{50, 1}}});
  plot.series.push_back({"Error  (right scale)", {{10, -0.2}, {100, 0.1}}, {{100, 0.1}}, true});
  auto documentBytes = [&](int pages) {
    const std::string path = dir.File("charts" + std::to_string(pages) + ".pdf");
    Printer p(OpenPrinterDestination(PrinterTarget::Parse(path)));
    for (int i = 0; i < pages; ++i) {
      Lines(p, {"Page 2: Performance"});
      p.Plot(plot);
      p.FormFeed();
    }
    p.Flush();
    EXPECT_EQ(PdfPageCount(path), pages);
    return static_cast<double>(std::filesystem::file_size(path));
  };
  const double one = documentBytes(1), eleven = documentBytes(11);
  EXPECT_LT((eleven - one) / 10, one / 4) << "one page: " << one << " bytes, eleven: " << eleven;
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
      Printer p(OpenPrinterDestination(PrinterTarget::Parse(destination)));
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
  EXPECT_EQ(PrintErrorCode(dir.File("missing/out.pdf")), trap::kPrinterUnavailable) << "no such directory";
  std::filesystem::create_directory(dir.path() / "folder.pdf");
  EXPECT_EQ(PrintErrorCode(dir.File("folder.pdf")), trap::kPrinterUnavailable) << "a directory of that name";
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
  EXPECT_EQ(code, trap::kPrinterOutOfPaper);  // the file-size limit: no room left
  EXPECT_NE(detail.find("sheet.pdf"), std::string::npos) << detail;
  EXPECT_EQ(ReadWholeFile(path), "the old document");
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"sheet.pdf"}) << "no temporary file left";
}

// A printout that fails leaves the document its run's earlier printouts made,
// and the next printout adds to that, without the failed one's pages.
TEST_F(PdfFailures, AFailedPrintoutOfARunLeavesTheEarlierOnes) {
  PrinterOptions run;
  run.pdfDocuments = std::make_shared<PdfDocuments>();
  const std::string path = dir.File("run.pdf");
  auto printOut = [&](const std::string& text) {
    Printer p(OpenPrinterDestination(PrinterTarget::Parse(path), run));
    p.Column(10);
    p.Text(text);
    p.EndLine();
    p.FormFeed();
    p.Flush();
  };
  printOut("first");
  const std::string first = ReadWholeFile(path);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int code = 0;
  try {
    printOut("second, which fails");
  } catch (const TrapError& e) {
    code = e.code();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(code, trap::kPrinterOutOfPaper);  // the file-size limit: no room left
  EXPECT_EQ(ReadWholeFile(path), first);
  EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"run.pdf"}) << "no temporary file left";
  printOut("third");
  if (HavePdfTools()) {
    EXPECT_EQ(PdfPagesText(path), (PageLines{{"         first"}, {"         third"}}));
  }
}

// What the document's sink throws comes out of the renderer as it was, never
// through cairo (which would end the program).
TEST_F(PdfFailures, AFailingSinkEndsTheDocumentWithItsOwnException) {
  PdfPage page;
  page.lines = {"         a line"};
  struct Case {
    std::function<void()> fail;
    const char* what;
  } cases[] = {{[] { throw std::bad_alloc(); }, "std::bad_alloc"},
               {[] { throw TrapError(61, "disk full"); }, "disk full"}};
  for (const Case& c : cases) {
    std::size_t calls = 0;
    std::string caught;
    try {
      PdfRenderer renderer(
          [&](std::string_view) {
            if (++calls > 2) c.fail();
          },
          "t");
      for (int i = 0; i < 20; ++i) renderer.AddPage(page);
      renderer.Finish();
    } catch (const std::exception& e) {
      caught = e.what();
    }
    EXPECT_EQ(caught, c.what);
  }
}

// The address sanitizer reserves more address space than any limit leaves.
#if defined(__SANITIZE_ADDRESS__)
#define VENTARO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VENTARO_ADDRESS_SANITIZER 1
#endif
#endif

#if !defined(VENTARO_ADDRESS_SANITIZER)
// Run in a child: prints a page under a limit of the address space; the exit
// status tells how it ended (0: the printer error of the trap).
[[noreturn]] void PrintOutOfMemory(const TempDir& dir, const std::string& path) {
  // A chart so dense that laying it out and drawing it needs far more than is left.
  PlotData plot;
  plot.xMin = 0;
  plot.xMax = 1;
  plot.series.emplace_back();
  for (int i = 0; i < 2000000; ++i) plot.series[0].curve.push_back({i / 2e6, (i % 7) * 0.1});
  {
    // Fonts and cairo's own set-up are in place before the limit.
    Printer warm(OpenPrinterDestination(PrinterTarget::Parse(dir.File("warm.pdf"))));
    PlotData small = plot;
    small.series[0].curve.resize(10);
    warm.Plot(small);
    warm.Flush();
  }
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) pages = 0;
    std::fclose(statm);
  }
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (64 << 20);
  if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(2);
  try {
    Printer p(OpenPrinterDestination(PrinterTarget::Parse(path)));
    p.Column(10);
    p.Text("above the chart");
    p.EndLine();
    p.Plot(plot);
    p.FormFeed();
    p.Flush();
  } catch (const TrapError& e) {
    std::_Exit(e.code() == trap::kPrinterFault && !std::filesystem::exists(path) ? 0 : 3);
  }
  std::_Exit(4);
}

// With the address space used up, making the document fails: a printer
// error, not an abort.
TEST_F(PdfFailures, RunningOutOfMemoryIsAPrinterError) {
  const std::string path = dir.File("big.pdf");
  EXPECT_EXIT(PrintOutOfMemory(dir, path), ::testing::ExitedWithCode(0), "");
}
#endif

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

// The first pass counts the sheets the document will have: a long page, a
// blank one, a form, an index with two sheets of rows, and a last page
// without a form feed, as drawn.
TEST_F(PdfPrinting, TheSheetCountOfAPrintoutIsTheDocumentsAndEverySheetSaysOfHowMany) {
  DocumentIndex index;
  index.entries.resize(kIndexRowsPerSheet + 1, IndexEntry{"FT-1", "service", "device", ".5", "50 mm", "none", 1});
  FormPage form;
  form.title = "FORM";
  std::vector<std::string> longPage;
  for (int i = 1; i <= pdf_layout::kLinesPerSheet + 4; ++i) longPage.push_back("row " + std::to_string(i));
  longPage.push_back("\f");
  const auto printout = [&](Printer& p) {
    p.Index(index);
    Lines(p, longPage);
    Lines(p, {" ", "\f"});
    p.Form(form);
    Lines(p, {"last page", "of the printout"});
    p.Flush();
  };
  auto count = std::make_unique<PdfSheetCount>();
  PdfSheetCount& counted = *count;
  Printer counting(std::move(count));
  printout(counting);
  EXPECT_EQ(counted.sheets(), 6);

  index.totalSheets = counted.sheets();
  const std::string path = dir.File("counted.pdf");
  PrinterOptions streamed;
  streamed.pdfStreamed = true;
  Printer p(OpenPrinterDestination(PrinterTarget::Parse(path), streamed));
  printout(p);
  EXPECT_EQ(PdfPageCount(path), 6);
  // The fixture checks each sheet's "Page n of 6" and takes it off.
  const PageLines pages = PdfPagesText(path);
  ASSERT_EQ(pages.size(), 6u);
  EXPECT_EQ(pages[2].front(), "         row 1");
  EXPECT_EQ(pages[3].front(), "         row " + std::to_string(pdf_layout::kLinesPerSheet + 1));
  EXPECT_EQ(pages[5], (std::vector<std::string>{"         last page", "         of the printout"}));
  const std::string cover = CommandOutput("pdftotext -layout -f 2 -l 2 '" + path + "' -");
  EXPECT_NE(cover.find("FT-1"), std::string::npos) << "the row after the first sheet's: " << cover;
}

}  // namespace
}  // namespace ventaro
