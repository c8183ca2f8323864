// The form pages drawn as boxes of real text, so the document can be read and searched.
#include "print/pdf_form.h"

#if VENTARO_PDF
#include <algorithm>
#include <string>

#include "console/cp437.h"

namespace ventaro {

namespace {

constexpr double kMargin = 36;  // half an inch all round
constexpr double kGap = 8;      // between the two columns of blocks
constexpr double kTitleBar = 12;
constexpr double kRow = 10.4;
constexpr double kPad = 3;

void Face(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double Advance(cairo_t* cr, const std::string& utf8) {
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  return ext.x_advance;
}

// The text with its start at x on the baseline y, cut so that it stays within width.
void Text(cairo_t* cr, const std::string& cp437, double x, double y, double width, bool right = false) {
  if (cp437.empty()) return;
  std::string shown = cp437;
  std::string utf8 = Cp437ToUtf8(shown);
  double advance = Advance(cr, utf8);
  if (advance > width) shown.resize(static_cast<std::size_t>(static_cast<double>(shown.size()) * width / advance));
  while (advance > width && !shown.empty()) {
    utf8 = Cp437ToUtf8(shown);
    advance = Advance(cr, utf8);
    if (advance > width) shown.pop_back();
  }
  if (shown.empty()) return;
  cairo_move_to(cr, right ? x + width - advance : x, y);
  cairo_show_text(cr, utf8.c_str());
}

void Frame(cairo_t* cr, double x, double y, double w, double h, double line) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, line);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
}

void Rule(cairo_t* cr, double x0, double y, double x1) {
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_set_line_width(cr, 0.3);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, x1, y);
  cairo_stroke(cr);
}

// The left edges of the cells of a block of width w from x.
std::vector<double> CellEdges(const std::vector<double>& widths, double x, double w) {
  std::vector<double> edges{x};
  for (double f : widths) edges.push_back(edges.back() + f * w);
  return edges;
}

// One row of cells at y (its top), each cut to its cell, the last one
// running on to the end of the row; the dividers between them.
void Cells(cairo_t* cr, const std::vector<std::string>& cells, const std::vector<double>& edges, double y) {
  const std::size_t count = std::min(cells.size(), edges.size() - 1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const double end = i + 1 == count ? edges.back() : edges[i + 1];
    Text(cr, cells[i], edges[i] + kPad, y + kRow - 2.9, end - edges[i] - 2 * kPad);
  }
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  cairo_set_line_width(cr, 0.3);
  for (std::size_t i = 1; i < count; ++i) {
    cairo_move_to(cr, edges[i], y);
    cairo_line_to(cr, edges[i], y + kRow);
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// The block with its top left corner at (x, y), w wide; rows that would pass
// bottom are left off. The height it took.
double DrawBlock(cairo_t* cr, const FormBlock& block, double x, double y, double w, double bottom) {
  const double top = y;
  cairo_set_source_rgb(cr, 0.85, 0.87, 0.9);
  cairo_rectangle(cr, x, y, w, kTitleBar);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Face(cr, 7.5, true);
  Text(cr, block.title, x + kPad, y + kTitleBar - 3.3, w - 2 * kPad);
  y += kTitleBar;
  const std::vector<double> edges = CellEdges(block.widths, x, w);
  if (!block.heading.empty()) {
    Face(cr, 6.5, true);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Cells(cr, block.heading, edges, y);
    y += kRow;
  }
  Face(cr, 7, false);
  for (const std::vector<std::string>& row : block.rows) {
    if (y + kRow > bottom) break;
    if (y > top + kTitleBar) Rule(cr, x, y, x + w);
    Cells(cr, row, edges, y);
    y += kRow;
  }
  Frame(cr, x, top, w, y - top, 0.7);
  return y - top;
}

// The publisher and the form's name, the header's fields three to a row, the revisions. Its height.
double DrawHeader(cairo_t* cr, const FormPage& form, double x, double y, double w) {
  const double top = y;
  const double half = w / 2;
  Face(cr, 10.5, true);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if (!form.publisher.empty()) Text(cr, form.publisher[0], x + kPad + 2, y + 15, half - 2 * kPad);
  Face(cr, 7.5, false);
  for (std::size_t i = 1; i < form.publisher.size() && i < 3; ++i)
    Text(cr, form.publisher[i], x + kPad + 2, y + 15 + 10 * static_cast<double>(i), half - 2 * kPad);
  Face(cr, 12, true);
  Text(cr, form.title, x + half, y + 22, half - 2 * kPad - 2, true);
  y += 40;
  Frame(cr, x, top, w, y - top, 1.0);
  const double cell = w / 3, height = 21;
  for (std::size_t i = 0; i < form.header.size(); ++i) {
    const double cx = x + cell * static_cast<double>(i % 3);
    const double cy = y + height * static_cast<double>(i / 3);
    Face(cr, 5.8, false);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    Text(cr, form.header[i].first, cx + kPad, cy + 7, cell - 2 * kPad);
    Face(cr, 8.5, false);
    cairo_set_source_rgb(cr, 0, 0, 0);
    Text(cr, form.header[i].second, cx + kPad, cy + 17, cell - 2 * kPad);
    Frame(cr, cx, cy, cell, height, 0.5);
  }
  y += height * static_cast<double>((form.header.size() + 2) / 3) + kGap;
  FormBlock revisions{"Revisions",
                      FormBlock::Place::kFull,
                      {0.1, 0.18, 0.24, 0.24, 0.24},
                      {"Rev.", "Date", "By", "Checked", "Approved"},
                      {}};
  for (const FormRevision& r : form.revisions)
    revisions.rows.push_back({r.revision, r.date, r.by, r.checked, r.approved});
  y += DrawBlock(cr, revisions, x, y, w, 1e9) + kGap;
  return y - top;
}

}  // namespace

void PaperSize(SheetPaper paper, double& width, double& height) {
  if (paper == SheetPaper::kLetter) {
    width = 612;
    height = 792;
  } else {
    width = 595.276;
    height = 841.890;
  }
}

void DrawFormPage(cairo_t* cr, const FormPage& form, double width, double height) {
  cairo_save(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  const double w = width - 2 * kMargin;
  const double bottom = height - kMargin;
  double y = kMargin + DrawHeader(cr, form, kMargin, kMargin, w);
  const double column = (w - kGap) / 2;
  double left = y, right = y;
  for (const FormBlock& block : form.blocks) {
    if (block.place == FormBlock::Place::kLeft)
      left += DrawBlock(cr, block, kMargin, left, column, bottom) + kGap;
    else if (block.place == FormBlock::Place::kRight)
      right += DrawBlock(cr, block, kMargin + column + kGap, right, column, bottom) + kGap;
  }
  y = std::max(left, right);
  for (const FormBlock& block : form.blocks)
    if (block.place == FormBlock::Place::kFull) y += DrawBlock(cr, block, kMargin, y, w, bottom) + kGap;
  Face(cr, 6.5, false);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const std::string& note : form.notes) {
    if (y + 9 > bottom) break;
    Text(cr, note, kMargin + kPad, y + 7, w - 2 * kPad);
    y += 9;
  }
  cairo_restore(cr);
}

void DrawIndexSheet(cairo_t* cr, const DocumentIndex& index, std::size_t first, std::size_t last, double width,
                    double height) {
  cairo_save(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  const double w = width - 2 * kMargin;
  double y = kMargin;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < index.heading.size(); ++i) {
    Face(cr, i == 0 ? 10.5 : 8, i == 0);
    y += i == 0 ? 14 : 11;
    Text(cr, index.heading[i], kMargin + kPad, y, w - 2 * kPad);
  }
  y += kGap;
  const std::vector<double> edges = CellEdges({0.12, 0.2, 0.25, 0.06, 0.1, 0.21, 0.06}, kMargin, w);
  const double row = 11.5;
  Face(cr, 7.5, true);
  const std::vector<std::string> heading{"Tag", "Service", "Device", "Beta", "Bore", "Limits broken", "Page"};
  for (std::size_t c = 0; c < heading.size(); ++c)
    Text(cr, heading[c], edges[c] + kPad, y + row - 3, edges[c + 1] - edges[c] - 2 * kPad);
  y += row;
  Rule(cr, kMargin, y, kMargin + w);
  Face(cr, 7.5, false);
  for (std::size_t i = first; i < last && y + row < height - kMargin; ++i) {
    const IndexEntry& e = index.entries[i];
    const std::string page = std::to_string(e.page);
    const std::vector<std::string> cells{e.tag, e.service, e.device, e.beta, e.bore, e.limits, page};
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The whole row leads to the meter's sheet.
    cairo_tag_begin(cr, CAIRO_TAG_LINK, ("page=" + page).c_str());
    for (std::size_t c = 0; c < cells.size(); ++c)
      Text(cr, cells[c], edges[c] + kPad, y + row - 3, edges[c + 1] - edges[c] - 2 * kPad);
    cairo_tag_end(cr, CAIRO_TAG_LINK);
    y += row;
    Rule(cr, kMargin, y, kMargin + w);
  }
  cairo_restore(cr);
}

}  // namespace ventaro
#endif
