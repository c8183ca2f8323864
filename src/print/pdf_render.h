#pragma once
#include <string>
#include <vector>

#include "print/plot_data.h"

namespace ventaro {

// One printed page: its text lines (code page 437, no line ends) and the
// charts drawn below them.
struct PdfPage {
  std::vector<std::string> lines;
  std::vector<PlotData> plots;
};

// The sheet the pages are laid out on: A4 portrait, a fixed pitch so the
// columns of the printer model stay columns, a left margin wide enough to punch.
namespace pdf_layout {
inline constexpr double kPageWidth = 595.276;   // points, 210 mm
inline constexpr double kPageHeight = 841.890;  // 297 mm
inline constexpr double kPitch = 6.0;           // points per column (12 characters per inch)
inline constexpr int kMarginColumns = 12;       // column 1 starts 72 pt (25.4 mm) from the left edge
inline constexpr double kLeftMargin = kMarginColumns * kPitch;
inline constexpr double kTopMargin = 36.0;      // above the first line's cell
inline constexpr double kLineHeight = 11.4;     // points per line
inline constexpr int kLinesPerSheet = 66;       // a longer page goes on over the next sheet
inline constexpr double kBottomMargin = 42.0;
}  // namespace pdf_layout

// False when the program was built without cairo.
bool PdfRenderingBuiltIn();

// The PDF document of pages, one sheet each (more for a page longer than a
// sheet). Throws std::runtime_error when the document cannot be made.
std::string RenderPdfDocument(const std::vector<PdfPage>& pages, const std::string& title);

}  // namespace ventaro
