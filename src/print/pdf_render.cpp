// Drawing the printed pages and their charts on PDF sheets with cairo.
#include "print/pdf_render.h"

#include <stdexcept>

#if VENTARO_PDF
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "console/cp437.h"
#include "print/chart_layout.h"
#endif

namespace ventaro {

#if !VENTARO_PDF

bool PdfRenderingBuiltIn() { return false; }

std::string RenderPdfDocument(const std::vector<PdfPage>&, const std::string&) {
  throw std::runtime_error("built without PDF output");
}

#else

bool PdfRenderingBuiltIn() { return true; }

namespace {

using namespace pdf_layout;

struct SurfaceFree {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextFree {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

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
  cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      cairo_get_scaled_font(cr), kLeftMargin, baseline, utf8.data(), static_cast<int>(utf8.size()), &glyphs,
      &glyphCount, &clusters, &clusterCount, &flags);
  if (status == CAIRO_STATUS_SUCCESS && glyphCount == static_cast<int>(line.size()) && clusterCount == glyphCount) {
    for (int i = 0; i < glyphCount; ++i) {
      glyphs[i].x = kLeftMargin + i * kPitch;
      glyphs[i].y = baseline;
    }
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs, glyphCount, clusters,
                           clusterCount, flags);
  } else {
    cairo_move_to(cr, kLeftMargin, baseline);
    cairo_show_text(cr, utf8.c_str());
  }
  cairo_glyph_free(glyphs);
  cairo_text_cluster_free(clusters);
}

// ---- charts ---------------------------------------------------------------

// Chart lettering is drawn as outlines, not as text: the text of a sheet is
// exactly the printed lines.
void SelectChartFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double ChartTextWidth(cairo_t* cr, const std::string& cp437, double size, bool bold) {
  if (cp437.empty()) return 0;
  const std::string utf8 = Cp437ToUtf8(cp437);
  cairo_save(cr);
  SelectChartFont(cr, size, bold);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

void SetColour(cairo_t* cr, const ChartColour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void PaintLabels(cairo_t* cr, const std::vector<ChartLabel>& labels) {
  for (const ChartLabel& label : labels) {
    cairo_save(cr);
    SetColour(cr, label.colour);
    SelectChartFont(cr, label.size, label.bold);
    cairo_translate(cr, label.x, label.y);
    cairo_rotate(cr, label.angle);
    cairo_move_to(cr, label.offset, 0);
    cairo_text_path(cr, Cp437ToUtf8(label.text).c_str());
    cairo_fill(cr);
    cairo_restore(cr);
  }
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

void PaintAxes(cairo_t* cr, const ChartLayout& chart) {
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
  PaintLabels(cr, chart.axisLabels);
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

void PaintLegend(cairo_t* cr, const ChartLayout& chart) {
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
  PaintLabels(cr, chart.legendLabels);
}

void DrawPlot(cairo_t* cr, const PlotData& plot, const ChartBox& area) {
  const ChartLayout chart = LayOutChart(
      plot, area, [cr](const std::string& text, double size, bool bold) { return ChartTextWidth(cr, text, size, bold); });
  if (!chart.drawn) return;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  PaintAxes(cr, chart);
  PaintCurves(cr, chart);
  PaintLegend(cr, chart);
  cairo_restore(cr);
}

// The charts of a page in the space below its last line, one above the other.
void DrawPlots(cairo_t* cr, const std::vector<PlotData>& plots, int lineCount) {
  if (plots.empty()) return;
  const double top = kTopMargin + (lineCount + 1) * kLineHeight;
  const double bottom = kPageHeight - kBottomMargin;
  const double each = (bottom - top) / static_cast<double>(plots.size());
  const double height = std::min(each, 280.0);
  if (height < 110) return;  // no room below the text: the text is what counts
  for (std::size_t i = 0; i < plots.size(); ++i) {
    const double y = top + i * each;
    // From column 10, where the sheet's text starts, to the end of column 80.
    DrawPlot(cr, plots[i], ChartBox{kLeftMargin + 9 * kPitch, y, kLeftMargin + 80 * kPitch, y + height});
  }
}

}  // namespace

std::string RenderPdfDocument(const std::vector<PdfPage>& pages, const std::string& title) {
  std::string document;
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &document, kPageWidth, kPageHeight));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, Cp437ToUtf8(title).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "VENTARO");
  {
    std::unique_ptr<cairo_t, ContextFree> context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    for (const PdfPage& page : pages) {
      const std::size_t count = page.lines.size();
      std::size_t first = 0;
      do {
        const std::size_t last = std::min(count, first + kLinesPerSheet);
        cairo_set_source_rgb(cr, 0, 0, 0);
        SelectTextFont(cr);
        for (std::size_t i = first; i < last; ++i)
          DrawTextLine(cr, page.lines[i], Baseline(static_cast<int>(i - first)));
        if (last == count) DrawPlots(cr, page.plots, static_cast<int>(last - first));
        cairo_show_page(cr);
        first = last;
      } while (first < count);
    }
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error(cairo_status_to_string(cairo_status(cr)));
  }
  cairo_surface_finish(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
  return document;
}

#endif

}  // namespace ventaro
