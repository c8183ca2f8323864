#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/form_page.h"
#include "print/plot_data.h"

namespace ventaro {

// One printed page: its text lines (code page 437, no line ends) and the
// charts drawn below them; or a form, or a document's index, on a sheet (or
// for a long index, sheets) of its own.
struct PdfPage {
  std::vector<std::string> lines;
  std::vector<PlotData> plots;
  std::shared_ptr<const FormPage> form;
  std::shared_ptr<const DocumentIndex> index;
};

// The rows of the index on one sheet.
inline constexpr int kIndexRowsPerSheet = 52;

// The sheets a page takes in the document.
int SheetsOf(const PdfPage& page);
int SheetsOfIndex(std::size_t entries);
// A document of one meter has no cover: its index only numbers the pages.
inline int CoverSheets(const DocumentIndex& index) {
  return index.entries.size() > 1 ? SheetsOfIndex(index.entries.size()) : 0;
}

// The sheet the pages are laid out on: A4 portrait, a fixed pitch so the
// columns of the printer model stay columns, a left margin wide enough to punch.
namespace pdf_layout {
inline constexpr double kPageWidth = 595.276;   // points, 210 mm
inline constexpr double kPageHeight = 841.890;  // 297 mm
inline constexpr double kPitch = 6.0;           // points per column (12 characters per inch)
inline constexpr int kMarginColumns = 12;       // column 1 starts 72 pt (25.4 mm) from the left edge
inline constexpr double kLeftMargin = kMarginColumns * kPitch;
inline constexpr double kTopMargin = 36.0;   // above the first line's cell
inline constexpr double kLineHeight = 11.4;  // points per line
inline constexpr int kLinesPerSheet = 66;    // a longer page goes on over the next sheet
inline constexpr double kBottomMargin = 42.0;
}  // namespace pdf_layout

// False when the program was built without cairo.
bool PdfRenderingBuiltIn();

// A PDF document drawn page by page: each page goes to the sink as soon as it
// is drawn, so a document of any length needs no more memory than one page.
// The chart lettering is drawn once per document and reused on every page.
// Failures throw: what the sink throws, std::bad_alloc when cairo runs out of
// memory, std::runtime_error for anything else cairo reports (and in a
// program built without cairo, from the constructor).
class PdfRenderer {
 public:
  using Sink = std::function<void(std::string_view bytes)>;
  PdfRenderer(Sink sink, const std::string& title);
  ~PdfRenderer();  // an unfinished document is dropped; the sink gets no more
  PdfRenderer(const PdfRenderer&) = delete;
  PdfRenderer& operator=(const PdfRenderer&) = delete;
  // Every sheet's foot says "Page n of N" with the total given, else "Page n".
  void SetSheetTotal(int total);
  // One sheet, or more for a page longer than a sheet. A form with a bookmark
  // adds an entry to the document's outline.
  void AddPage(const PdfPage& page);
  // Writes the end of the document; nothing can be added after it.
  void Finish();

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

}  // namespace ventaro
