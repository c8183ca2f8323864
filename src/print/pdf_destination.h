#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "print/pdf_render.h"
#include "print/printer.h"

namespace ventaro {

// True for a destination that names a PDF document: it ends in ".pdf", in any case.
bool IsPdfDestination(std::string_view destination);

// The pages that the completed printouts of a run put into each PDF document,
// by the document's absolute path: a later printout to the same document
// writes them again before its own, so the document holds every printout of
// the run in order, as a text printer's file would. Shared by every printer
// of the run, on any thread: a page once added is never changed, and Pages
// hands out the pages added so far, which a later Add leaves as they are.
class PdfDocuments {
 public:
  using Page = std::shared_ptr<const PdfPage>;
  std::vector<Page> Pages(const std::string& key) const;
  void Add(const std::string& key, std::vector<PdfPage> pages);

 private:
  mutable std::mutex lock_;
  std::map<std::string, std::vector<Page>> pages_;
};

// Counts the sheets a printout would take in a PDF document, drawing
// nothing: a document's first pass, to number its pages before they are drawn.
class PdfSheetCount : public PrinterDestination {
 public:
  void Write(std::string_view bytes) override;
  void Flush() override { EndPage(); }
  bool TakesPlots() const override { return true; }
  void Plot(const PlotData&) override { marked_ = true; }
  void Form(const FormPage&) override;
  void Index(const DocumentIndex& index) override;
  int sheets() const { return sheets_; }

 private:
  void EndPage();
  std::string pending_;
  int lines_ = 0;
  bool marked_ = false;  // something on the page begun
  int sheets_ = 0;
};

// A PDF document at path. The printed lines are collected page by page (a
// form feed ends a page, a page with nothing on it is left out) and each page
// is drawn into the document as soon as it is complete, in a temporary file
// in the same directory. A flush ends the printout: the page begun is ended,
// the document is finished and the temporary file renamed over path, so a
// failure leaves the old file as it was, and the file is always a complete
// document. Pages after a flush begin the document again: with the pages of
// the run's earlier printouts (options.pdfDocuments), else with those of this
// destination's earlier printouts, or with none at all when
// options.pdfStreamed (one long printout: no page is kept once drawn).
// Failures, and a program built without PDF support, throw a printer error.
std::unique_ptr<PrinterDestination> OpenPdfDestination(const std::string& path, const PrinterOptions& options = {});

}  // namespace ventaro
