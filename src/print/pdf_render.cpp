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

// The smallest step of 1, 2, 2.5 or 5 times a power of ten not below least.
double NiceStepAtLeast(double least) {
  double magnitude = std::pow(10.0, std::floor(std::log10(least)));
  for (;; magnitude *= 10)
    for (double f : {1.0, 2.0, 2.5, 5.0})
      if (f * magnitude >= least * (1 - 1e-9)) return f * magnitude;
}

// A value scale: its ends are whole steps and it holds every value and zero.
struct Scale {
  double low = 0, high = 1, step = 1;
  int intervals = 1;
};

Scale ScaleFor(double low, double high, int count) {
  Scale s;
  if (!(high - low > 1e-12)) high = low + 1;
  s.step = NiceStep(high - low, count);
  s.low = std::floor(low / s.step + 1e-9) * s.step;
  s.high = std::ceil(high / s.step - 1e-9) * s.step;
  s.intervals = static_cast<int>(std::lround((s.high - s.low) / s.step));
  return s;
}

// A scale of exactly intervals steps, so its ticks fall on the other scale's grid lines.
Scale ScaleWithIntervals(double low, double high, int intervals) {
  if (!(high - low > 1e-12)) high = low + 1;
  Scale s;
  s.intervals = intervals;
  for (s.step = NiceStepAtLeast((high - low) / intervals);; s.step = NiceStepAtLeast(s.step * 1.01)) {
    s.low = std::floor(low / s.step + 1e-9) * s.step;
    s.high = s.low + intervals * s.step;
    if (s.high >= high * (1 - 1e-9) - 1e-12) return s;
  }
}

// The range of the values of the series on one side, and zero, widened to
// the least span: upwards for values that are all positive, else about zero.
bool ValueRange(const PlotData& plot, bool right, double& low, double& high) {
  bool any = false;
  low = high = 0;
  for (const PlotSeries& s : plot.series) {
    if (s.rightAxis != right) continue;
    any = true;
    for (const auto* points : {&s.curve, &s.marks})
      for (const PlotPoint& p : *points) {
        if (!std::isfinite(p.y) || !std::isfinite(p.x)) continue;
        low = std::min(low, p.y);
        high = std::max(high, p.y);
      }
  }
  const double span = right ? plot.yRightMinSpan : plot.yMinSpan;
  if (high - low < span) {
    if (low >= 0) {
      high = low + span;
    } else {
      low = std::min(low, -span / 2);
      high = std::max(high, span / 2);
    }
  }
  return any;
}

void DrawPlot(cairo_t* cr, const PlotData& plot, const Box& area) {
  const double tickSize = 7.0, labelSize = 8.0, titleSize = 9.5;
  if (!(plot.xMax > plot.xMin) || !std::isfinite(plot.xMin) || !std::isfinite(plot.xMax)) return;

  double low = 0, high = 0, rightLow = 0, rightHigh = 0;
  ValueRange(plot, false, low, high);
  const bool twoScales = ValueRange(plot, true, rightLow, rightHigh);
  const Scale left = ScaleFor(low, high, area.height() > 170 ? 6 : 4);
  const Scale right = twoScales ? ScaleWithIntervals(rightLow, rightHigh, left.intervals) : left;

  auto widest = [&](const Scale& scale) {
    double w = 0;
    for (int i = 0; i <= scale.intervals; ++i)
      w = std::max(w, TextWidth(cr, TickText(scale.low + i * scale.step, scale.step), tickSize));
    return w;
  };
  const bool percentAxis = plot.xPercentOf > 0 && std::isfinite(plot.xPercentOf);
  const Box box{area.left + widest(left) + 20, area.top + titleSize + (percentAxis ? 22 : 8),
                area.right - (twoScales ? widest(right) + 20 : 6), area.bottom - 26};
  if (box.width() < 60 || box.height() < 40) return;
  auto X = [&](double x) { return box.left + (x - plot.xMin) / (plot.xMax - plot.xMin) * box.width(); };
  auto Y = [&](const Scale& s, double y) { return box.bottom - (y - s.low) / (s.high - s.low) * box.height(); };
  auto scaleOf = [&](const PlotSeries& s) -> const Scale& { return s.rightAxis ? right : left; };
  auto styleOf = [&](std::size_t i) -> const Style& { return kStyles[i % std::size(kStyles)]; };
  // With two scales each is lettered in the colour of its first curve.
  auto sideColour = [&](bool rightSide) {
    if (twoScales)
      for (std::size_t i = 0; i < plot.series.size(); ++i)
        if (plot.series[i].rightAxis == rightSide) {
          const Style& st = styleOf(i);
          cairo_set_source_rgb(cr, st.r * 0.85, st.g * 0.85, st.b * 0.85);
          return;
        }
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  };

  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);

  // Grid, then the zero line of each scale that has one inside the frame.
  const double xStep = NiceStep(plot.xMax - plot.xMin, box.width() > 300 ? 8 : 5);
  std::vector<double> xTicks;
  for (double v = std::ceil(plot.xMin / xStep - 1e-9) * xStep; v <= plot.xMax * (1 + 1e-9); v += xStep)
    xTicks.push_back(v);
  cairo_set_source_rgb(cr, 0.87, 0.87, 0.87);
  cairo_set_line_width(cr, 0.4);
  for (double v : xTicks) {
    cairo_move_to(cr, X(v), box.top);
    cairo_line_to(cr, X(v), box.bottom);
  }
  for (int i = 1; i < left.intervals; ++i) {
    cairo_move_to(cr, box.left, Y(left, left.low + i * left.step));
    cairo_line_to(cr, box.right, Y(left, left.low + i * left.step));
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 0.7);
  for (const Scale* s : {&left, &right}) {
    if (s->low < 0 && s->high > 0) {
      cairo_move_to(cr, box.left, Y(*s, 0));
      cairo_line_to(cr, box.right, Y(*s, 0));
    }
    if (!twoScales) break;
  }
  cairo_stroke(cr);

  // Frame, ticks and their numbers.
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_set_line_width(cr, 0.7);
  cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
  for (double v : xTicks) {
    cairo_move_to(cr, X(v), box.bottom);
    cairo_line_to(cr, X(v), box.bottom + 3);
  }
  for (int i = 0; i <= left.intervals; ++i) {
    const double y = Y(left, left.low + i * left.step);
    cairo_move_to(cr, box.left - 3, y);
    cairo_line_to(cr, box.left, y);
    if (twoScales) {
      cairo_move_to(cr, box.right, y);
      cairo_line_to(cr, box.right + 3, y);
    }
  }
  if (percentAxis) {
    for (int p = 10; p <= 100; p += 10) {
      const double x = X(plot.xPercentOf * p / 100);
      cairo_move_to(cr, x, box.top - 3);
      cairo_line_to(cr, x, box.top);
    }
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  for (double v : xTicks) Letter(cr, TickText(v, xStep), X(v), box.bottom + 11, tickSize, Align::kCenter);
  if (percentAxis) {
    for (int p = 10; p <= 100; p += 10)
      Letter(cr, std::to_string(p), X(plot.xPercentOf * p / 100), box.top - 5, tickSize, Align::kCenter);
    Letter(cr, plot.xPercentLabel, box.right, box.top - 15, labelSize, Align::kRight);
  }
  Letter(cr, plot.xLabel, (box.left + box.right) / 2, box.bottom + 23, labelSize, Align::kCenter);
  Letter(cr, plot.title, box.left, area.top + titleSize - 1, titleSize, Align::kLeft, true);
  sideColour(false);
  for (int i = 0; i <= left.intervals; ++i) {
    const double v = left.low + i * left.step;
    Letter(cr, TickText(v, left.step), box.left - 5, Y(left, v) + 2.5, tickSize, Align::kRight);
  }
  Letter(cr, plot.yLabel, area.left + 7, (box.top + box.bottom) / 2, labelSize, Align::kCenter, false, -M_PI / 2);
  if (twoScales) {
    sideColour(true);
    for (int i = 0; i <= right.intervals; ++i) {
      const double v = right.low + i * right.step;
      Letter(cr, TickText(v, right.step), box.right + 5, Y(right, v) + 2.5, tickSize, Align::kLeft);
    }
    Letter(cr, plot.yRightLabel, area.right - 4, (box.top + box.bottom) / 2, labelSize, Align::kCenter, false,
           M_PI / 2);
  }

  // The curves inside the frame, then their markers.
  std::vector<std::vector<PlotPoint>> drawn;  // device positions, for placing the legend
  cairo_save(cr);
  cairo_rectangle(cr, box.left, box.top, box.width(), box.height());
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const Scale& scale = scaleOf(plot.series[i]);
    SetStroke(cr, styleOf(i));
    bool drawing = false;
    drawn.emplace_back();
    for (const PlotPoint& p : plot.series[i].curve) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        drawing = false;
        continue;
      }
      const PlotPoint at{X(p.x), Y(scale, p.y)};
      if (drawing) {
        const PlotPoint from = drawn.back().back();
        for (int k = 1; k <= 8; ++k)
          drawn.back().push_back({from.x + (at.x - from.x) * k / 8, from.y + (at.y - from.y) * k / 8});
        cairo_line_to(cr, at.x, at.y);
      } else {
        drawn.back().push_back(at);
        cairo_move_to(cr, at.x, at.y);
      }
      drawing = true;
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const Scale& scale = scaleOf(plot.series[i]);
    for (const PlotPoint& p : plot.series[i].marks)
      if (std::isfinite(p.x) && std::isfinite(p.y) && p.x >= plot.xMin - 1e-9 * std::fabs(plot.xMax) &&
          p.x <= plot.xMax * (1 + 1e-9)) {
        Marker(cr, styleOf(i), X(p.x), Y(scale, p.y));
        drawn.push_back({{X(p.x), Y(scale, p.y)}});
      }
  }

  // The legend in the corner where it hides the fewest points of the curves.
  const double rowHeight = 11;
  double legendText = TextWidth(cr, plot.marksLabel, tickSize) - 28;
  for (const PlotSeries& s : plot.series) legendText = std::max(legendText, TextWidth(cr, s.name, labelSize));
  const int rows = static_cast<int>(plot.series.size()) + (plot.marksLabel.empty() ? 0 : 1);
  const double w = legendText + 40, h = 4 + rows * rowHeight + 2;
  const double m = 5;
  const PlotPoint corners[] = {{box.right - m - w, box.top + m},
                               {box.right - m - w, box.bottom - m - h},
                               {(box.left + box.right - w) / 2, box.top + m},
                               {box.right - m - w, (box.top + box.bottom - h) / 2},
                               {(box.left + box.right - w) / 2, box.bottom - m - h},
                               {box.left + m, box.bottom - m - h}};
  Box legend{};
  std::size_t fewest = static_cast<std::size_t>(-1);
  for (const PlotPoint& c : corners) {
    std::size_t hidden = 0;
    for (const auto& points : drawn)
      for (const PlotPoint& p : points)
        hidden += p.x > c.x - 3 && p.x < c.x + w + 3 && p.y > c.y - 3 && p.y < c.y + h + 3;
    if (hidden < fewest) {
      fewest = hidden;
      legend = Box{c.x, c.y, c.x + w, c.y + h};
    }
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_rectangle(cr, legend.left, legend.top, legend.width(), legend.height());
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.5);
  cairo_stroke(cr);
  for (std::size_t i = 0; i < plot.series.size(); ++i) {
    const double y = legend.top + 4 + (i + 0.5) * rowHeight;
    SetStroke(cr, styleOf(i));
    cairo_move_to(cr, legend.left + 6, y);
    cairo_line_to(cr, legend.left + 28, y);
    cairo_stroke(cr);
    Marker(cr, styleOf(i), legend.left + 17, y);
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
