// The pages of a run's PDF documents, kept for printers on several threads.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "print/pdf_destination.h"

namespace ventaro {
namespace {

PdfPage Page(const std::string& text) {
  PdfPage page;
  page.lines = {text};
  return page;
}

TEST(PdfDocuments, PrintoutsAddedOnManyThreadsAreAllKeptEachInOnePiece) {
  constexpr int kThreads = 8, kPrintouts = 200, kPagesEach = 3;
  const std::vector<std::string> keys = {"/plant/a.pdf", "/plant/b.pdf"};
  PdfDocuments documents;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int p = 0; p < kPrintouts; ++p) {
        const std::string& key = keys[(t + p) % keys.size()];
        // What a printer does before its own pages: the run's pages so far, read while others add.
        for (const PdfDocuments::Page& page : documents.Pages(key)) ASSERT_EQ(page->lines.size(), 1u);
        std::vector<PdfPage> printout;
        for (int n = 0; n < kPagesEach; ++n)
          printout.push_back(Page(std::to_string(t) + "/" + std::to_string(p) + "/" + std::to_string(n)));
        documents.Add(key, std::move(printout));
      }
    });
  for (std::thread& t : threads) t.join();

  std::size_t total = 0;
  for (const std::string& key : keys) {
    const std::vector<PdfDocuments::Page> pages = documents.Pages(key);
    ASSERT_EQ(pages.size() % kPagesEach, 0u);
    total += pages.size();
    for (std::size_t i = 0; i < pages.size(); i += kPagesEach) {
      const std::string first = pages[i]->lines[0];
      const std::string printout = first.substr(0, first.rfind('/') + 1);
      for (int n = 0; n < kPagesEach; ++n) EXPECT_EQ(pages[i + n]->lines[0], printout + std::to_string(n));
    }
  }
  EXPECT_EQ(total, std::size_t{kThreads * kPrintouts * kPagesEach});
}

TEST(PdfDocuments, PagesHandedOutStayAsTheyWereWhenMoreAreAdded) {
  PdfDocuments documents;
  EXPECT_TRUE(documents.Pages("/a.pdf").empty());
  documents.Add("/a.pdf", {Page("one")});
  const std::vector<PdfDocuments::Page> before = documents.Pages("/a.pdf");
  for (int i = 0; i < 1000; ++i) documents.Add("/a.pdf", {Page("more")});
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0]->lines, std::vector<std::string>{"one"});
  EXPECT_EQ(documents.Pages("/a.pdf").size(), 1001u);
  EXPECT_TRUE(documents.Pages("/b.pdf").empty());
}

}  // namespace
}  // namespace ventaro
