// Drawing the printed pages and their charts on PDF sheets with cairo.
#include "print/pdf_render.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#if VENTARO_PDF
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <tuple>
#include <utility>

#include "console/cp437.h"
#include "print/chart_layout.h"
#include "print/pdf_form.h"
#endif

namespace ventaro {

int SheetsOfIndex(std::size_t entries) {
  return std::max(1, static_cast<int>((entries + kIndexRowsPerSheet - 1) / kIndexRowsPerSheet));
}

int SheetsOf(const PdfPage& page) {
  if (page.form) return 1;
  if (page.index) return SheetsOfIndex(page.index->entries.size());
  const int lines = static_cast<int>(page.lines.size());
  return std::max(1, (lines + pdf_layout::kLinesPerSheet - 1) / pdf_layout::kLinesPerSheet);
}

#if !VENTARO_PDF

bool PdfRenderingBuiltIn() { return false; }

struct PdfRenderer::Document {};

PdfRenderer::PdfRenderer(Sink, const std::string&) { throw std::runtime_error("built without PDF output"); }
PdfRenderer::~PdfRenderer() = default;
void PdfRenderer::SetSheetTotal(int) {}
void PdfRenderer::AddPage(const PdfPage&) {}
void PdfRenderer::Finish() {}

#else

bool PdfRenderingBuiltIn() { return true; }

namespace {

using namespace pdf_layout;

// ---- the text of a page -------------------------------------------------

// The monospaced face, scaled so that one character takes exactly one column.
void SelectTextFont(cairo_t* cr) {
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "0", &ext);
  const double size = ext.x_advance > 0.3 && ext.x_advance < 1.2 ? kPitch / ext.x_advance : 10.0;
  cairo_set_font_size(cr, size);
}

double Baseline(int lineIndex) { return kTopMargin + (lineIndex + 0.8) * kLineHeight; }

// One line, every character on its own column whatever the font's advance.
void DrawTextLine(cairo_t* cr, const std::string& cp437, double baseline) {
  std::string line = cp437;
  line.erase(line.find_last_not_of(' ') + 1);
  if (line.empty()) return;
  const std::string utf8 = Cp437ToUtf8(line);
  cairo_glyph_t* glyphs = nullptr;
  int glyphCount = 0;
  cairo_text_cluster_t* clusters = nullptr;
  int clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_status_t status = cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), kLeftMargin, baseline,
                                                           utf8.data(), static_cast<int>(utf8.size()), &glyphs,
                                                           &glyphCount, &clusters, &clusterCount, &flags);
  if (status == CAIRO_STATUS_SUCCESS && glyphCount == static_cast<int>(line.size()) && clusterCount == glyphCount) {
    for (int i = 0; i < glyphCount; ++i) {
      glyphs[i].x = kLeftMargin + i * kPitch;
      glyphs[i].y = baseline;
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters, clusterCount,
                           flags);
  } else {
    cairo_move_to(cr, kLeftMargin, baseline);
    cairo_show_text(cr, utf8.c_str());
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

// ---- charts ---------------------------------------------------------------

// cairo's status as an exception: running out of memory is std::bad_alloc.
void ThrowFor(cairo_status_t status) {
  if (status == CAIRO_STATUS_SUCCESS) return;
  if (status == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  throw std::runtime_error(cairo_status_to_string(status));
}

// Chart lettering is drawn as outlines, not as text: the text of a sheet is
// exactly the printed lines. Each label, and each glyph's outline, in each
// size and colour, is recorded once per document; a label paints the
// recordings of its glyphs, a page paints the recordings of its labels, and
// the document holds every recording once, referred to from every page.
class GlyphStock {
 public:
  GlyphStock() : options_(cairo_font_options_create()) {
    // As the PDF surface sets them, so outlines and advances are those cairo would draw.
    cairo_font_options_set_hint_style(options_, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options_, CAIRO_HINT_METRICS_OFF);
  }
  ~GlyphStock() {
    for (auto& [key, label] : labels_) cairo_surface_destroy(label);
    for (auto& [key, glyph] : glyphs_) cairo_surface_destroy(glyph);
    for (auto& [key, font] : fonts_) cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options_);
  }
  GlyphStock(const GlyphStock&) = delete;
  GlyphStock& operator=(const GlyphStock&) = delete;

  double Width(const std::string& cp437, double size, bool bold) {
    if (cp437.empty()) return 0;
    cairo_scaled_font_t* font = Font(size, bold);
    cairo_text_extents_t ext;
    cairo_scaled_font_text_extents(font, Cp437ToUtf8(cp437).c_str(), &ext);
    ThrowFor(cairo_scaled_font_status(font));
    return ext.x_advance;
  }

  void Paint(cairo_t* cr, const ChartLabel& label) {
    cairo_save(cr);
    cairo_translate(cr, label.x, label.y);
    cairo_rotate(cr, label.angle);
    const auto found = labels_.find(KeyOf(label));
    if (found != labels_.end() || labels_.size() < kMostLabels) {
      if (cairo_surface_t* recorded = found != labels_.end() ? found->second : Record(label)) {
        cairo_set_source_surface(cr, recorded, label.offset, 0);
        cairo_paint(cr);
      }
    } else {
      // So many different labels (tick numbers of many scales) are drawn glyph by glyph.
      PaintGlyphs(cr, label, label.offset);
    }
    cairo_restore(cr);
  }

 private:
  // Enough for the fixed texts and the tick numbers of many documents' scales.
  static constexpr std::size_t kMostLabels = 2000;
  using FontKey = std::pair<double, bool>;
  using GlyphKey = std::tuple<double, bool, unsigned long, double, double, double>;
  using LabelKey = std::tuple<std::string, double, bool, double, double, double>;

  static LabelKey KeyOf(const ChartLabel& l) { return {l.text, l.size, l.bold, l.colour.r, l.colour.g, l.colour.b}; }

  cairo_scaled_font_t* Font(double size, bool bold) {
    auto& font = fonts_[{size, bold}];
    if (!font) {
      cairo_font_face_t* face = cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      cairo_matrix_t scale, identity;
      cairo_matrix_init_scale(&scale, size, size);
      cairo_matrix_init_identity(&identity);
      font = cairo_scaled_font_create(face, &scale, &identity, options_);
      cairo_font_face_destroy(face);
    }
    return font;
  }

  // An area just larger than the ink of extents, on a recording surface.
  static cairo_surface_t* RecordingFor(const cairo_text_extents_t& ink) {
    const cairo_rectangle_t bounds{std::floor(ink.x_bearing) - 1, std::floor(ink.y_bearing) - 1,
                                   std::ceil(ink.width) + 3, std::ceil(ink.height) + 3};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &bounds);
  }

  // The label on its own surface, its baseline's start at (0, 0); none for a blank one.
  cairo_surface_t* Record(const ChartLabel& label) {
    cairo_text_extents_t ink;
    cairo_scaled_font_t* font = Font(label.size, label.bold);
    cairo_scaled_font_text_extents(font, Cp437ToUtf8(label.text).c_str(), &ink);
    ThrowFor(cairo_scaled_font_status(font));
    cairo_surface_t* recorded = nullptr;
    if (ink.width > 0 && ink.height > 0) {
      const std::string utf8 = Cp437ToUtf8(label.text);
      recorded = RecordingFor(ink);
      cairo_t* g = cairo_create(recorded);
      cairo_set_scaled_font(g, font);
      cairo_set_source_rgb(g, label.colour.r, label.colour.g, label.colour.b);
      cairo_move_to(g, 0, 0);
      cairo_text_path(g, utf8.c_str());
      cairo_fill(g);
      const cairo_status_t status = cairo_status(g);
      cairo_destroy(g);
      if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(recorded);
        ThrowFor(status);
      }
    }
    labels_.emplace(KeyOf(label), recorded);
    return recorded;
  }

  // The glyphs of label on cr, its baseline starting at (x, 0).
  void PaintGlyphs(cairo_t* cr, const ChartLabel& label, double x) {
    cairo_scaled_font_t* font = Font(label.size, label.bold);
    const std::string utf8 = Cp437ToUtf8(label.text);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    ThrowFor(cairo_scaled_font_text_to_glyphs(font, x, 0, utf8.data(), static_cast<int>(utf8.size()), &glyphs, &count,
                                              nullptr, nullptr, nullptr));
    for (int i = 0; i < count; ++i)
      if (cairo_surface_t* glyph = Glyph(font, label, glyphs[i].index)) {
        cairo_set_source_surface(cr, glyph, glyphs[i].x, glyphs[i].y);
        cairo_paint(cr);
      }
    cairo_glyph_free(glyphs);
  }

  // The glyph's outline filled in the label's colour, its origin at (0, 0); none for a blank.
  cairo_surface_t* Glyph(cairo_scaled_font_t* font, const ChartLabel& label, unsigned long index) {
    const GlyphKey key{label.size, label.bold, index, label.colour.r, label.colour.g, label.colour.b};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    cairo_glyph_t glyph{index, 0, 0};
    cairo_text_extents_t ink;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &ink);
    cairo_surface_t* recorded = nullptr;
    if (ink.width > 0 && ink.height > 0) {
      recorded = RecordingFor(ink);
      cairo_t* g = cairo_create(recorded);
      cairo_set_scaled_font(g, font);
      cairo_set_source_rgb(g, label.colour.r, label.colour.g, label.colour.b);
      cairo_glyph_path(g, &glyph, 1);
      cairo_fill(g);
      const cairo_status_t status = cairo_status(g);
      cairo_destroy(g);
      if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(recorded);
        ThrowFor(status);
      }
    }
    glyphs_.emplace(key, recorded);
    return recorded;
  }

  cairo_font_options_t* options_;
  std::map<FontKey, cairo_scaled_font_t*> fonts_;
  std::map<GlyphKey, cairo_surface_t*> glyphs_;
  std::map<LabelKey, cairo_surface_t*> labels_;
};

void SetColour(cairo_t* cr, const ChartColour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void PaintLabels(cairo_t* cr, GlyphStock& stock, const std::vector<ChartLabel>& labels) {
  for (const ChartLabel& label : labels) stock.Paint(cr, label);
}

void AddSegments(cairo_t* cr, const std::vector<ChartSegment>& segments) {
  for (const ChartSegment& s : segments) {
    cairo_move_to(cr, s.from.x, s.from.y);
    cairo_line_to(cr, s.to.x, s.to.y);
  }
}

void SetStroke(cairo_t* cr, const ChartStyle& s) {
  SetColour(cr, s.colour);
  cairo_set_line_width(cr, 1.3);
  if (s.dashed) {
    const double dash[] = {4.5, 2.2};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void PaintMarker(cairo_t* cr, const ChartStyle& s, PlotPoint at) {
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  if (s.squareMarks)
    cairo_rectangle(cr, at.x - 2.4, at.y - 2.4, 4.8, 4.8);
  else
    cairo_arc(cr, at.x, at.y, 2.7, 0, 2 * M_PI);
  SetColour(cr, s.colour);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

void PaintAxes(cairo_t* cr, GlyphStock& stock, const ChartLayout& chart) {
  cairo_set_source_rgb(cr, 0.87, 0.87, 0.87);
  cairo_set_line_width(cr, 0.4);
  AddSegments(cr, chart.grid);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.7);
  AddSegments(cr, chart.zeroLines);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 0.7);
  const ChartBox& f = chart.frame;
  cairo_rectangle(cr, f.left, f.top, f.width(), f.height());
  AddSegments(cr, chart.ticks);
  cairo_stroke(cr);
  PaintLabels(cr, stock, chart.axisLabels);
}

void PaintCurves(cairo_t* cr, const ChartLayout& chart) {
  cairo_save(cr);
  const ChartBox& f = chart.frame;
  cairo_rectangle(cr, f.left, f.top, f.width(), f.height());
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const ChartCurve& curve : chart.curves) {
    SetStroke(cr, ChartStyleOf(curve.style));
    for (const auto& piece : curve.pieces) {
      cairo_move_to(cr, piece.front().x, piece.front().y);
      for (std::size_t k = 1; k < piece.size(); ++k) cairo_line_to(cr, piece[k].x, piece[k].y);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  for (const ChartCurve& curve : chart.curves)
    for (const PlotPoint& at : curve.marks) PaintMarker(cr, ChartStyleOf(curve.style), at);
}

void PaintLegend(cairo_t* cr, GlyphStock& stock, const ChartLayout& chart) {
  const ChartBox& legend = chart.legend;
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, legend.left, legend.top, legend.width(), legend.height());
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  for (const ChartLegendRow& row : chart.legendRows) {
    const ChartStyle& style = ChartStyleOf(row.style);
    SetStroke(cr, style);
    AddSegments(cr, {row.line});
    cairo_stroke(cr);
    PaintMarker(cr, style, row.marker);
  }
  PaintLabels(cr, stock, chart.legendLabels);
}

void DrawPlot(cairo_t* cr, GlyphStock& stock, const PlotData& plot, const ChartBox& area) {
  const ChartLayout chart = LayOutChart(
      plot, area, [&stock](const std::string& text, double size, bool bold) { return stock.Width(text, size, bold); });
  if (!chart.drawn) return;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  PaintAxes(cr, stock, chart);
  PaintCurves(cr, chart);
  PaintLegend(cr, stock, chart);
  cairo_restore(cr);
}

// The charts of a page in the space below its last line, one above the other.
void DrawPlots(cairo_t* cr, GlyphStock& stock, const std::vector<PlotData>& plots, int lineCount) {
  if (plots.empty()) return;
  const double top = kTopMargin + (lineCount + 1) * kLineHeight;
  const double bottom = kPageHeight - kBottomMargin;
  const double each = (bottom - top) / static_cast<double>(plots.size());
  const double height = std::min(each, 280.0);
  if (height < 110) return;  // no room below the text: the text is what counts
  for (std::size_t i = 0; i < plots.size(); ++i) {
    const double y = top + i * each;
    // From column 10, where the sheet's text starts, to the end of column 80.
    DrawPlot(cr, stock, plots[i], ChartBox{kLeftMargin + 9 * kPitch, y, kLeftMargin + 80 * kPitch, y + height});
  }
}

}  // namespace

// The sheet's number at its foot, in the text face, ending at column 80.
void DrawSheetNumber(cairo_t* cr, int sheet, int total, double width, double height) {
  std::string text = "Page " + std::to_string(sheet);
  if (total > 0) text += " of " + std::to_string(total);
  cairo_set_source_rgb(cr, 0, 0, 0);
  SelectTextFont(cr);
  const double right = std::min(kLeftMargin + 80 * kPitch, width - 24);
  cairo_move_to(cr, right - static_cast<double>(text.size()) * kPitch, height - 20);
  cairo_show_text(cr, text.c_str());
}

struct PdfRenderer::Document {
  Sink sink;
  int sheets = 0;                  // shown so far
  int sheetTotal = 0;              // 0: not known
  std::exception_ptr sinkFailure;  // what the sink threw; cairo only learns that writing failed
  bool finished = false;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  GlyphStock glyphs;

  // No exception may pass through cairo: the sink's is kept and thrown again after the call.
  static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) noexcept {
    auto* d = static_cast<Document*>(closure);
    if (d->sinkFailure || d->finished) return CAIRO_STATUS_WRITE_ERROR;
    try {
      d->sink(std::string_view(reinterpret_cast<const char*>(data), length));
      return CAIRO_STATUS_SUCCESS;
    } catch (...) {
      d->sinkFailure = std::current_exception();
      return CAIRO_STATUS_WRITE_ERROR;
    }
  }
  void Check() const {
    if (sinkFailure) std::rethrow_exception(sinkFailure);
    if (cr) ThrowFor(cairo_status(cr));
    ThrowFor(cairo_surface_status(surface));
  }
  ~Document() {
    // A document given up half way goes nowhere: what cairo still writes while closing is dropped.
    finished = true;
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

PdfRenderer::PdfRenderer(Sink sink, const std::string& title) : document_(std::make_unique<Document>()) {
  Document& d = *document_;
  d.sink = std::move(sink);
  d.surface = cairo_pdf_surface_create_for_stream(&Document::Write, &d, kPageWidth, kPageHeight);
  d.Check();
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_TITLE, Cp437ToUtf8(title).c_str());
  cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_CREATOR, "VENTARO");
  d.cr = cairo_create(d.surface);
  d.Check();
}

PdfRenderer::~PdfRenderer() = default;

void PdfRenderer::SetSheetTotal(int total) { document_->sheetTotal = total; }

void PdfRenderer::AddPage(const PdfPage& page) {
  Document& d = *document_;
  if (d.finished) throw std::logic_error("page added to a finished PDF document");
  cairo_t* cr = d.cr;
  double width = kPageWidth, height = kPageHeight;
  if (page.form || page.index) PaperSize(page.form ? page.form->paper : page.index->paper, width, height);
  cairo_pdf_surface_set_size(d.surface, width, height);
  // Shown at once, so each sheet goes to the sink now and is not kept.
  const auto show = [&] {
    DrawSheetNumber(cr, ++d.sheets, d.sheetTotal, width, height);
    cairo_show_page(cr);
    d.Check();
  };
  if (page.form) {
    if (!page.form->bookmark.empty())
      cairo_pdf_surface_add_outline(d.surface, CAIRO_PDF_OUTLINE_ROOT, Cp437ToUtf8(page.form->bookmark).c_str(),
                                    ("page=" + std::to_string(d.sheets + 1)).c_str(), CAIRO_PDF_OUTLINE_FLAG_OPEN);
    DrawFormPage(cr, *page.form, width, height);
    show();
  } else if (page.index) {
    const std::size_t count = page.index->entries.size();
    std::size_t first = 0;
    do {
      const std::size_t last = std::min(count, first + kIndexRowsPerSheet);
      DrawIndexSheet(cr, *page.index, first, last, width, height);
      show();
      first = last;
    } while (first < count);
  }
  if (page.form || page.index) {
    cairo_pdf_surface_set_size(d.surface, kPageWidth, kPageHeight);
    return;
  }
  const std::size_t count = page.lines.size();
  std::size_t first = 0;
  do {
    const std::size_t last = std::min(count, first + kLinesPerSheet);
    cairo_set_source_rgb(cr, 0, 0, 0);
    SelectTextFont(cr);
    for (std::size_t i = first; i < last; ++i) DrawTextLine(cr, page.lines[i], Baseline(static_cast<int>(i - first)));
    if (last == count) DrawPlots(cr, d.glyphs, page.plots, static_cast<int>(last - first));
    show();
    first = last;
  } while (first < count);
}

void PdfRenderer::Finish() {
  Document& d = *document_;
  if (d.finished) return;
  d.Check();
  cairo_destroy(d.cr);
  d.cr = nullptr;
  cairo_surface_finish(d.surface);
  d.Check();
  d.finished = true;
}

#endif

}  // namespace ventaro
