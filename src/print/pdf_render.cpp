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

struct Box {
  double left, top, right, bottom;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

enum class Align { kLeft, kCenter, kRight };

// Chart lettering is drawn as outlines, not as text: the text of a sheet is
// exactly the printed lines.
void Letter(cairo_t* cr, const std::string& cp437, double x, double y, double size, Align align,
            bool bold = false, double angle = 0) {
  if (cp437.empty()) return;
  const std::string utf8 = Cp437ToUtf8(cp437);
  cairo_save(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  double dx = 0;
  if (align == Align::kCenter) dx = -ext.x_advance / 2;
  if (align == Align::kRight) dx = -ext.x_advance;
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, dx, 0);
  cairo_text_path(cr, utf8.c_str());
  cairo_fill(cr);
  cairo_restore(cr);
}

double TextWidth(cairo_t* cr, const std::string& cp437, double size) {
  const std::string utf8 = Cp437ToUtf8(cp437);
  cairo_save(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, utf8.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

// A step of 1, 2 or 5 times a power of ten that gives about count intervals.
double NiceStep(double range, int count) {
  const double raw = range / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / magnitude;
  return (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * magnitude;
}

std::string TickText(double value, double step) {
  char text[32];
  if (std::fabs(value) < step * 1e-6) value = 0;
  const double magnitude = std::max(std::fabs(value), step);
  if (magnitude >= 1e7 || step < 1e-4) {
    std::snprintf(text, sizeof text, "%.3g", value);
  } else {
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
  }
  return text;
}

struct Style {
  double r, g, b;
  bool dashed;
  bool squareMarks;
};
constexpr Style kStyles[] = {
    {0.10, 0.32, 0.66, false, false},  // blue, solid, round markers
    {0.78, 0.22, 0.10, true, true},    // red, dashed, square markers
    {0.15, 0.55, 0.25, false, false},
    {0.45, 0.30, 0.60, true, true},
};

void SetStroke(cairo_t* cr, const Style& s) {
  cairo_set_source_rgb(cr, s.r, s.g, s.b);
  cairo_set_line_width(cr, 1.3);
  if (s.dashed) {
    const double dash[] = {4.5, 2.2};
    cairo_set_dash(cr, dash, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

void Marker(cairo_t* cr, const Style& s, double x, double y) {
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  if (s.squareMarks)
    cairo_rectangle(cr, x - 2.4, y - 2.4, 4.8, 4.8);
  else
    cairo_arc(cr, x, y, 2.7, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, s.r, s.g, s.b);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 0.7);
  cairo_stroke(cr);
}

void DrawPlot(cairo_t* cr, const PlotData& plot, const Box& area) {
  const double tickSize = 7.0, labelSize = 8.0, titleSize = 9.5;
  if (!(plot.xMax > plot.xMin) || !std::isfinite(plot.xMin) || !std::isfinite(plot.xMax)) return;

  // The y range: every finite value, and zero.
  double yLow = 0, yHigh = 0;
  for (const PlotSeries& s : plot.series) {
    for (const auto* points : {&s.curve, &s.marks})
      for (const PlotPoint& p : *points) {
        if (!std::isfinite(p.y) || !std::isfinite(p.x)) continue;
        yLow = std::min(yLow, p.y);
        yHigh = std::max(yHigh, p.y);
      }
  }
  if (yHigh - yLow < 1e-9) yHigh = yLow + 1;
  const Box inner0{area.left, area.top, area.right, area.bottom};
  const int yCount = inner0.height() > 170 ? 6 : 4;
  const double yStep = NiceStep(yHigh - yLow, yCount);
  yLow = std::floor(yLow / yStep - 1e-9) * yStep;
  yHigh = std::ceil(yHigh / yStep + 1e-9) * yStep;

  std::vector<double> yTicks;
  for (double v = yLow; v <= yHigh + yStep * 1e-6; v += yStep) yTicks.push_back(v);
  double tickWidth = 0;
  for (double v : yTicks) tickWidth = std::max(tickWidth, TextWidth(cr, TickText(v, yStep), tickSize));

  const bool percentAxis = plot.xPercentOf > 0 && std::isfinite(plot.xPercentOf);
  const Box box{area.left + tickWidth + 20, area.top + titleSize + (percentAxis ? 22 : 8), area.right - 6,
                area.bottom - 26};
  if (box.width() < 60 || box.height() < 40) return;
  auto X = [&](double x) { return box.left + (x - plot.xMin) / (plot.xMax - plot.xMin) * box.width(); };
  auto Y = [&](double y) { return box.bottom - (y - yLow) / (yHigh - yLow) * box.height(); };

  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

  // Grid, then the zero line.
  const double xStep = NiceStep(plot.xMax - plot.xMin, box.width() > 300 ? 8 : 5);
  std::vector<double> xTicks;
  for (double v = std::ceil(plot.xMin / xStep - 1e-9) * xStep; v <= plot.xMax * (1 + 1e-9); v += xStep)
    xTicks.push_back(v);
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.86);
  cairo_set_line_width(cr, 0.4);
  for (double v : xTicks) {
    cairo_move_to(cr, X(v), box.top);
    cairo_line_to(cr, X(v), box.bottom);
  }
  for (double v : yTicks) {
    cairo_move_to(cr, box.left, Y(v));
    cairo_line_to(cr, box.right, Y(v));
  }
  cairo_stroke(cr);
  if (yLow < 0 && yHigh > 0) {
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 0.6);
    cairo_move_to(cr, box.left, Y(0));
    cairo_line_to(cr, box.right, Y(0));
    cairo_stroke(cr);
  }

  // Frame, ticks and their numbers.
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 0.7);
  cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
  for (double v : xTicks) {
    cairo_move_to(cr, X(v), box.bottom);
    cairo_line_to(cr, X(v), box.bottom + 3);
  }
  for (double v : yTicks) {
    cairo_move_to(cr, box.left - 3, Y(v));
    cairo_line_to(cr, box.left, Y(v));
  }
  if (percentAxis) {
    for (int p = 10; p <= 100; p += 10) {
      const double x = X(plot.xPercentOf * p / 100);
      cairo_move_to(cr, x, box.top - 3);
      cairo_line_to(cr, x, box.top);
    }
  }
  cairo_stroke(cr);
  for (double v : xTicks) Letter(cr, TickText(v, xStep), X(v), box.bottom + 11, tickSize, Align::kCenter);
  for (double v : yTicks) Letter(cr, TickText(v, yStep), box.left - 5, Y(v) + 2.5, tickSize, Align::kRight);
  if (percentAxis) {
    for (int p = 10; p <= 100; p += 10)
      Letter(cr, std::to_string(p), X(plot.xPercentOf * p / 100), box.top - 5, tickSize, Align::kCenter);
    Letter(cr, plot.xPercentLabel, box.right, box.top - 15, labelSize, Align::kRight);
  }
  Letter(cr, plot.xLabel, (box.left + box.right) / 2, box.bottom + 23, labelSize, Align::kCenter);
  Letter(cr, plot.yLabel, area.left + 7, (box.top + box.bottom) / 2, labelSize, Align::kCenter, false, -M_PI / 2);
  Letter(cr, plot.title, box.left, area.top + titleSize - 1, titleSize, Align::kLeft, true);

  // The curves inside the frame, then their markers.
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const Style& st = kStyles[i % std::size(kStyles)];
    SetStroke(cr, st);
    bool drawing = false;
    for (const PlotPoint& p : plot.series[i].curve) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        drawing = false;
        continue;
      }
      if (drawing)
        cairo_line_to(cr, X(p.x), Y(p.y));
      else
        cairo_move_to(cr, X(p.x), Y(p.y));
      drawing = true;
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const Style& st = kStyles[i % std::size(kStyles)];
    for (const PlotPoint& p : plot.series[i].marks)
      if (std::isfinite(p.x) && std::isfinite(p.y) && p.x >= plot.xMin - 1e-9 * std::fabs(plot.xMax) &&
          p.x <= plot.xMax * (1 + 1e-9))
        Marker(cr, st, X(p.x), Y(p.y));
  }

  // The legend in the upper right corner of the frame.
  const double rowHeight = 11;
  double legendText = TextWidth(cr, plot.marksLabel, tickSize);
  for (const PlotSeries& s : plot.series) legendText = std::max(legendText, TextWidth(cr, s.name, labelSize));
  const int rows = static_cast<int>(plot.series.size()) + (plot.marksLabel.empty() ? 0 : 1);
  const Box legend{box.right - legendText - 40, box.top + 5, box.right - 5, box.top + 9 + rows * rowHeight};
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, legend.left, legend.top, legend.width(), legend.height());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const Style& st = kStyles[i % std::size(kStyles)];
    const double y = legend.top + 4 + (i + 0.5) * rowHeight;
    SetStroke(cr, st);
    cairo_move_to(cr, legend.left + 6, y);
    cairo_line_to(cr, legend.left + 28, y);
    cairo_stroke(cr);
    Marker(cr, st, legend.left + 17, y);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Letter(cr, plot.series[i].name, legend.left + 34, y + 2.8, labelSize, Align::kLeft);
  }
  if (!plot.marksLabel.empty()) {
    const double y = legend.top + 4 + (plot.series.size() + 0.5) * rowHeight;
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    Letter(cr, plot.marksLabel, legend.left + 6, y + 2.5, tickSize, Align::kLeft);
  }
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
    DrawPlot(cr, plots[i], Box{kLeftMargin + 9 * kPitch, y, kLeftMargin + 80 * kPitch, y + height});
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
