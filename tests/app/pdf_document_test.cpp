// A PDF document of many meters from --print: its cover, page numbers,
// bookmarks and the layout of the flow element form, read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/batch_print.h"
#include "app/batch_size.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/pdf_text.h"
#include "fixtures/temp_dir.h"
#include "fixtures/test_data.h"
#include "platform/file_system.h"

namespace ventaro {
namespace {

#if VENTARO_PDF

const std::vector<std::string> kSamples{"GAS", "WATER", "STEAM", "AIR", "OIL"};
const std::vector<std::string> kTags{"FT-505", "FT-101", "FT-303", "FI-404", "FE-202"};

class PdfDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  }
  // The sheets of the cases to one document; the exit status.
  int Print(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back((TestDataDir() / (name + ".CAS")).string());
    CapturedStderr err(dir.File("stderr"));
    const int status = RunBatchPrint(paths, PrinterTarget::Parse(path));
    err.Finish();
    return status;
  }
  std::string PageText(int page) const {
    const std::string n = std::to_string(page);
    return CommandOutput("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' -");
  }
  TempDir dir;
  std::string path = dir.File("plant.pdf");
};

// The number that ends each line of text holding tag: the index's page column.
std::vector<int> IndexPages(const std::string& cover, const std::string& tag) {
  std::vector<int> pages;
  std::istringstream lines(cover);
  for (std::string line; std::getline(lines, line);) {
    if (line.find(tag) == std::string::npos) continue;
    line.erase(line.find_last_not_of(' ') + 1);
    pages.push_back(std::atoi(line.c_str() + line.find_last_of(' ') + 1));
  }
  return pages;
}

TEST_F(PdfDocument, ACoverIndexesTheTagsAndEveryPageIsNumberedOfTheWhole) {
  ASSERT_EQ(Print(kSamples), 0);
  ASSERT_EQ(PdfPageCount(path), 16);
  // PdfPagesText checks "Page n of 16" on every sheet.
  const PageLines pages = PdfPagesText(path);
  for (const auto& page : pages)
    for (const std::string& line : page) EXPECT_EQ(line.find("<sheet number wanted"), std::string::npos) << line;
  const std::string cover = PageText(1);
  for (const std::string heading : {"Tag", "Service", "Device", "Beta", "Bore", "Limits broken", "Page"})
    EXPECT_NE(cover.find(heading), std::string::npos) << cover;
  EXPECT_NE(cover.find("Index of tags: 5 meters"), std::string::npos) << cover;
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    const int page = 2 + 3 * static_cast<int>(i);
    EXPECT_EQ(IndexPages(cover, kTags[i]), std::vector<int>{page}) << kTags[i] << "\n" << cover;
    // The page the index gives is the meter's flow element form, the meter's place among them on it.
    const std::string form = PageText(page);
    EXPECT_NE(form.find("FLOW ELEMENT DATA FORM"), std::string::npos) << page;
    EXPECT_NE(form.find(kTags[i]), std::string::npos) << page;
    EXPECT_NE(form.find(std::to_string(i + 1) + " of 5"), std::string::npos) << form;
    EXPECT_NE(PageText(page + 1).find("Page 1: Device data"), std::string::npos) << page + 1;
    EXPECT_NE(PageText(page + 2).find("Page 2: Performance"), std::string::npos) << page + 2;
  }
  // The limits a meter breaks are on its row, in the summary table's words.
  std::istringstream rows(cover);
  for (std::string row; std::getline(rows, row);) {
    if (row.find("FT-505") != std::string::npos) {
      EXPECT_NE(row.find("ReD high, rough pipe"), std::string::npos) << row;
    }
    if (row.find("FT-101") != std::string::npos) {
      EXPECT_NE(row.find("none"), std::string::npos) << row;
    }
  }
}

TEST_F(PdfDocument, EachTagHasABookmarkToItsSheet) {
  if (std::system("command -v qpdf >/dev/null 2>&1") != 0) GTEST_SKIP() << "qpdf is not installed";
  ASSERT_EQ(Print(kSamples), 0);
  const std::string json = CommandOutput("qpdf --json --json-key=outlines '" + path + "'");
  std::vector<std::pair<std::string, int>> got;
  for (std::size_t at = 0; (at = json.find("\"destpageposfrom1\": ", at)) != std::string::npos;) {
    at += 20;
    const int page = std::atoi(json.c_str() + at);
    const std::size_t title = json.find("\"title\": \"", at) + 10;
    got.emplace_back(json.substr(title, json.find('"', title) - title), page);
  }
  std::vector<std::pair<std::string, int>> want;
  for (std::size_t i = 0; i < kTags.size(); ++i) want.emplace_back(kTags[i], 2 + 3 * static_cast<int>(i));
  EXPECT_EQ(got, want) << json;
}

// More meters than one cover sheet lists: the cover goes on over the next and the pages after it move on.
TEST_F(PdfDocument, ALongIndexTakesMoreThanOneCoverSheet) {
  const std::vector<std::string> many(kIndexRowsPerSheet + 3, "WATER");
  ASSERT_EQ(Print(many), 0);
  const int meters = kIndexRowsPerSheet + 3;
  ASSERT_EQ(PdfPageCount(path), 2 + 3 * meters);
  std::vector<int> got = IndexPages(PageText(1), "FT-101");
  EXPECT_EQ(got.size(), static_cast<std::size_t>(kIndexRowsPerSheet));
  for (int page : IndexPages(PageText(2), "FT-101")) got.push_back(page);
  std::vector<int> want;
  for (int i = 0; i < meters; ++i) want.push_back(3 + 3 * i);
  EXPECT_EQ(got, want);
  EXPECT_NE(PageText(3 + 3 * (meters - 1)).find(std::to_string(meters) + " of " + std::to_string(meters)),
            std::string::npos);
  EXPECT_NE(PageText(2 + 3 * meters).find("Page " + std::to_string(2 + 3 * meters) + " of "), std::string::npos);
}

TEST_F(PdfDocument, OneMeterHasNoCoverButItsPagesAreNumbered) {
  ASSERT_EQ(Print({"STEAM"}), 0);
  ASSERT_EQ(PdfPageCount(path), 3);
  EXPECT_NE(PageText(1).find("FLOW ELEMENT DATA FORM"), std::string::npos);
  for (int n = 1; n <= 3; ++n) EXPECT_NE(PageText(n).find("Page " + std::to_string(n) + " of 3"), std::string::npos);
}

// --size to a PDF: the first pass builds the rows as the run does, so a row
// that fails and one whose case file is not replaced are not in the index
// either, and every page the index gives is its meter's sheet.
TEST_F(PdfDocument, ASizedListIsIndexedAsItPrints) {
  const std::filesystem::path example = TestDataDir().parent_path().parent_path() / "doc" / "example-meter-list.csv";
  std::string list = ReadWholeFile(example);
  const std::size_t first = list.find('\n') + 1;
  std::string bad = list.substr(first, list.find('\n', first) + 1 - first);
  bad.replace(0, bad.find(','), "BAD1");
  bad.replace(bad.find(",water,"), 7, ",plasma,");
  list += bad;
  WriteFileSafely(dir.File("plant.csv"), list);
  std::filesystem::create_directory(dir.File("cases"));
  WriteFileSafely(dir.File("cases/FT102.CAS"), "kept");
  SizeOptions options;
  options.into = dir.File("cases");
  options.tablePath = dir.File("table.csv");
  options.printer = PrinterTarget::Parse(path);
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 1) << "two rows fail";
  }
  ASSERT_EQ(PdfPageCount(path), 1 + 3 * 9);
  const std::string cover = PageText(1);
  EXPECT_NE(cover.find("Index of tags: 9 meters"), std::string::npos) << cover;
  EXPECT_TRUE(IndexPages(cover, "FT-102").empty()) << cover;
  const std::vector<std::string> tags{"FT-101", "FE-201", "FE-202", "FT-301", "FT-302",
                                      "FI-401", "FI-402", "FT-501", "FT-502"};
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const int page = 2 + 3 * static_cast<int>(i);
    EXPECT_EQ(IndexPages(cover, tags[i]), std::vector<int>{page}) << tags[i] << "\n" << cover;
    EXPECT_NE(PageText(page).find(tags[i]), std::string::npos) << page;
  }
  EXPECT_NE(PageText(28).find("Page 28 of 28"), std::string::npos);
}

// A word's box on its page, from pdftotext -bbox.
struct WordBox {
  std::string text;
  double xMin, yMin, xMax, yMax;
};
struct PageBoxes {
  double width = 0, height = 0;
  std::vector<WordBox> words;
};

double Attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(name + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + name.size() + 2);
}

std::vector<PageBoxes> WordBoxes(const std::string& path, int first, int last) {
  const std::string xml = CommandOutput("pdftotext -bbox -f " + std::to_string(first) + " -l " + std::to_string(last) +
                                        " '" + path + "' -");
  std::vector<PageBoxes> pages;
  for (std::size_t at = 0; (at = xml.find('<', at)) != std::string::npos; ++at) {
    const std::size_t end = xml.find('>', at);
    const std::string tag = xml.substr(at, end - at);
    if (tag.starts_with("<page ")) pages.push_back({Attribute(tag, "width"), Attribute(tag, "height"), {}});
    if (tag.starts_with("<word ") && !pages.empty()) {
      const std::size_t close = xml.find("</word>", end);
      pages.back().words.push_back({xml.substr(end + 1, close - end - 1), Attribute(tag, "xMin"),
                                    Attribute(tag, "yMin"), Attribute(tag, "xMax"), Attribute(tag, "yMax")});
    }
  }
  return pages;
}

// The width and height of a binary PPM, and the rows with a dark run longer than run pixels.
struct Picture {
  int width = 0, height = 0, ruledRows = 0;
};
Picture ReadPpm(const std::string& file, int run) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int most = 0;
  Picture p;
  in >> magic >> p.width >> p.height >> most;
  in.get();
  std::vector<unsigned char> row(static_cast<std::size_t>(p.width) * 3);
  for (int y = 0; y < p.height && in.read(reinterpret_cast<char*>(row.data()), static_cast<long>(row.size())); ++y) {
    int dark = 0, longest = 0;
    for (int x = 0; x < p.width; ++x) {
      dark = row[3 * x] + row[3 * x + 1] + row[3 * x + 2] < 3 * 160 ? dark + 1 : 0;
      longest = std::max(longest, dark);
    }
    if (longest > run) ++p.ruledRows;
  }
  return p;
}

// The cover and the first flow element form as an engineer sees them:
// the page's size, the form's boxes drawn, no text outside the page and no
// two pieces of text on top of each other.
TEST_F(PdfDocument, TheFirstPagesLieOnTheirSheetsWithoutOverlaps) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
  ASSERT_EQ(Print(kSamples), 0);
  const std::vector<PageBoxes> pages = WordBoxes(path, 1, 4);
  ASSERT_EQ(pages.size(), 4u);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const PageBoxes& page = pages[p];
    EXPECT_NEAR(page.width, 595.276, 0.01);
    EXPECT_NEAR(page.height, 841.89, 0.01);
    EXPECT_GT(page.words.size(), 60u) << "page " << p + 1;
    for (const WordBox& w : page.words) {
      EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= page.width && w.yMax <= page.height)
          << "page " << p + 1 << ": \"" << w.text << "\" at " << w.xMin << "," << w.yMin;
    }
    for (std::size_t i = 0; i < page.words.size(); ++i)
      for (std::size_t j = i + 1; j < page.words.size(); ++j) {
        const WordBox &a = page.words[i], &b = page.words[j];
        // Boxes of neighbouring words may touch; text on top of text shows as a real overlap.
        const double dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
        const double dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
        EXPECT_FALSE(dx > 0.5 && dy > 0.5)
            << "page " << p + 1 << ": \"" << a.text << "\" overlaps \"" << b.text << "\"";
      }
  }
  ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 2 '" + path + "' '" + dir.File("page") + "'").c_str()), 0);
  for (const char* name : {"page-01.ppm", "page-02.ppm"}) {
    const Picture picture = ReadPpm(dir.File(name), 240);
    // A4 in whole pixels at 72 dpi, rounded up.
    EXPECT_EQ(picture.width, 596) << name;
    EXPECT_EQ(picture.height, 842) << name;
    if (std::string(name) == "page-02.ppm") {
      EXPECT_GE(picture.ruledRows, 10) << "the frames of the form's header and blocks";
    }
  }
}

#endif

}  // namespace
}  // namespace ventaro
