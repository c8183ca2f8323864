// The layout of a chart: scales, ticks, lettering, curves and the legend's corner.
#include "print/chart_layout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/number_format.h"

namespace ventaro {

namespace {

constexpr double kTickSize = 7.0, kLabelSize = 8.0, kTitleSize = 9.5;
constexpr double kPi = 3.14159265358979323846;
constexpr ChartColour kInk{0.15, 0.15, 0.15};
constexpr ChartColour kLegendInk{0.1, 0.1, 0.1};
constexpr ChartColour kNoteInk{0.3, 0.3, 0.3};

constexpr ChartStyle kStyles[] = {
    {{0.10, 0.32, 0.66}, false, false},  // blue, solid, round markers
    {{0.78, 0.22, 0.10}, true, true},    // red, dashed, square markers
    {{0.15, 0.55, 0.25}, false, false},
    {{0.45, 0.30, 0.60}, true, true},
};

// A step of 1, 2 or 5 times a power of ten that gives about count intervals.
double NiceStep(double range, int count) {
  const double raw = range / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / magnitude;
  return (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * magnitude;
}

// The smallest step of 1, 2, 2.5 or 5 times a power of ten not below least.
double NiceStepAtLeast(double least) {
  double magnitude = std::pow(10.0, std::floor(std::log10(least)));
  for (;; magnitude *= 10)
    for (double f : {1.0, 2.0, 2.5, 5.0})
      if (f * magnitude >= least * (1 - 1e-9)) return f * magnitude;
}

ChartScale ScaleFor(double low, double high, int count) {
  ChartScale s;
  if (!(high - low > 1e-12)) high = low + 1;
  s.step = NiceStep(high - low, count);
  s.low = std::floor(low / s.step + 1e-9) * s.step;
  s.high = std::ceil(high / s.step - 1e-9) * s.step;
  s.intervals = static_cast<int>(std::lround((s.high - s.low) / s.step));
  return s;
}

// A scale of exactly intervals steps, so its ticks fall on the other scale's grid lines.
ChartScale ScaleWithIntervals(double low, double high, int intervals) {
  if (!(high - low > 1e-12)) high = low + 1;
  ChartScale s;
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

// The chart's sheet coordinates and lettering while it is laid out.
class Layouter {
 public:
  Layouter(const PlotData& plot, const ChartBox& area, const ChartTextWidth& width, ChartLayout& out)
      : plot_(plot), area_(area), width_(width), out_(out) {}

  // The scales and the frame inside area, leaving room for the lettering; false when there is none.
  bool Frame() {
    double low = 0, high = 0, rightLow = 0, rightHigh = 0;
    ValueRange(plot_, false, low, high);
    out_.twoScales = ValueRange(plot_, true, rightLow, rightHigh);
    out_.left = ScaleFor(low, high, area_.height() > 170 ? 6 : 4);
    out_.right = out_.twoScales ? ScaleWithIntervals(rightLow, rightHigh, out_.left.intervals) : out_.left;
    out_.percentAxis = plot_.xPercentOf > 0 && std::isfinite(plot_.xPercentOf);
    const ChartBox box{area_.left + Widest(out_.left) + 20, area_.top + kTitleSize + (out_.percentAxis ? 22 : 8),
                       area_.right - (out_.twoScales ? Widest(out_.right) + 20 : 6), area_.bottom - 26};
    if (box.width() < 60 || box.height() < 40) return false;
    out_.frame = box;
    return true;
  }

  // Grid, zero lines, ticks and their numbers, the axis texts and the title.
  void Axes() {
    const ChartBox& box = out_.frame;
    const ChartScale& left = out_.left;
    const ChartScale& right = out_.right;
    const double xStep = NiceStep(plot_.xMax - plot_.xMin, box.width() > 300 ? 8 : 5);
    std::vector<double> xTicks;
    for (double v = std::ceil(plot_.xMin / xStep - 1e-9) * xStep; v <= plot_.xMax * (1 + 1e-9); v += xStep)
      xTicks.push_back(v);
    for (double v : xTicks) out_.grid.push_back({{X(v), box.top}, {X(v), box.bottom}});
    for (int i = 1; i < left.intervals; ++i) {
      const double y = Y(left, left.low + i * left.step);
      out_.grid.push_back({{box.left, y}, {box.right, y}});
    }
    for (const ChartScale* s : {&left, &right}) {
      if (s->low < 0 && s->high > 0) out_.zeroLines.push_back({{box.left, Y(*s, 0)}, {box.right, Y(*s, 0)}});
      if (!out_.twoScales) break;
    }

    for (double v : xTicks) out_.ticks.push_back({{X(v), box.bottom}, {X(v), box.bottom + 3}});
    for (int i = 0; i <= left.intervals; ++i) {
      const double y = Y(left, left.low + i * left.step);
      out_.ticks.push_back({{box.left - 3, y}, {box.left, y}});
      if (out_.twoScales) out_.ticks.push_back({{box.right, y}, {box.right + 3, y}});
    }
    if (out_.percentAxis)
      for (int p = 10; p <= 100; p += 10) {
        const double x = X(plot_.xPercentOf * p / 100);
        out_.ticks.push_back({{x, box.top - 3}, {x, box.top}});
      }

    auto& axis = out_.axisLabels;
    for (double v : xTicks)
      Label(axis, ChartTickText(v, xStep), X(v), box.bottom + 11, kTickSize, ChartAlign::kCenter, kInk);
    if (out_.percentAxis) {
      for (int p = 10; p <= 100; p += 10)
        Label(axis, std::to_string(p), X(plot_.xPercentOf * p / 100), box.top - 5, kTickSize, ChartAlign::kCenter,
              kInk);
      Label(axis, plot_.xPercentLabel, box.right, box.top - 15, kLabelSize, ChartAlign::kRight, kInk);
    }
    Label(axis, plot_.xLabel, (box.left + box.right) / 2, box.bottom + 23, kLabelSize, ChartAlign::kCenter, kInk);
    Label(axis, plot_.title, box.left, area_.top + kTitleSize - 1, kTitleSize, ChartAlign::kLeft, kInk, true);
    for (int i = 0; i <= left.intervals; ++i) {
      const double v = left.low + i * left.step;
      Label(axis, ChartTickText(v, left.step), box.left - 5, Y(left, v) + 2.5, kTickSize, ChartAlign::kRight,
            SideColour(false));
    }
    Label(axis, plot_.yLabel, area_.left + 7, (box.top + box.bottom) / 2, kLabelSize, ChartAlign::kCenter,
          SideColour(false), false, -kPi / 2);
    if (out_.twoScales) {
      for (int i = 0; i <= right.intervals; ++i) {
        const double v = right.low + i * right.step;
        Label(axis, ChartTickText(v, right.step), box.right + 5, Y(right, v) + 2.5, kTickSize, ChartAlign::kLeft,
              SideColour(true));
      }
      Label(axis, plot_.yRightLabel, area_.right - 4, (box.top + box.bottom) / 2, kLabelSize, ChartAlign::kCenter,
            SideColour(true), false, kPi / 2);
    }
  }

  // The curves and their markers; every point as drawn also counts for the legend's place.
  void Curves() {
    for (std::size_t i = 0; i < plot_.series.size(); ++i) {
      const ChartScale& scale = ScaleOf(plot_.series[i]);
      ChartCurve curve;
      curve.style = i;
      bool drawing = false;
      drawn_.emplace_back();
      for (const PlotPoint& p : plot_.series[i].curve) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
          drawing = false;
          continue;
        }
        const PlotPoint at{X(p.x), Y(scale, p.y)};
        if (drawing) {
          // A line hides the points along it, not just its ends.
          const PlotPoint from = drawn_.back().back();
          for (int k = 1; k <= 8; ++k)
            drawn_.back().push_back({from.x + (at.x - from.x) * k / 8, from.y + (at.y - from.y) * k / 8});
          curve.pieces.back().push_back(at);
        } else {
          drawn_.back().push_back(at);
          curve.pieces.push_back({at});
        }
        drawing = true;
      }
      out_.curves.push_back(std::move(curve));
    }
    for (std::size_t i = 0; i < plot_.series.size(); ++i) {
      const ChartScale& scale = ScaleOf(plot_.series[i]);
      for (const PlotPoint& p : plot_.series[i].marks)
        if (std::isfinite(p.x) && std::isfinite(p.y) && p.x >= plot_.xMin - 1e-9 * std::fabs(plot_.xMax) &&
            p.x <= plot_.xMax * (1 + 1e-9)) {
          const PlotPoint at{X(p.x), Y(scale, p.y)};
          out_.curves[i].marks.push_back(at);
          drawn_.push_back({at});
        }
    }
  }

  // The legend in the corner where it hides the fewest points of the curves.
  void Legend() {
    const ChartBox& box = out_.frame;
    const double rowHeight = 11;
    double legendText = width_(plot_.marksLabel, kTickSize, false) - 28;
    for (const PlotSeries& s : plot_.series) legendText = std::max(legendText, width_(s.name, kLabelSize, false));
    const int rows = static_cast<int>(plot_.series.size()) + (plot_.marksLabel.empty() ? 0 : 1);
    const double w = legendText + 40, h = 4 + rows * rowHeight + 2;
    const double m = 5;
    const PlotPoint corners[] = {{box.right - m - w, box.top + m},
                                 {box.right - m - w, box.bottom - m - h},
                                 {(box.left + box.right - w) / 2, box.top + m},
                                 {box.right - m - w, (box.top + box.bottom - h) / 2},
                                 {(box.left + box.right - w) / 2, box.bottom - m - h},
                                 {box.left + m, box.bottom - m - h}};
    std::size_t fewest = static_cast<std::size_t>(-1);
    for (const PlotPoint& c : corners) {
      std::size_t hidden = 0;
      for (const auto& points : drawn_)
        for (const PlotPoint& p : points)
          hidden += p.x > c.x - 3 && p.x < c.x + w + 3 && p.y > c.y - 3 && p.y < c.y + h + 3;
      if (hidden < fewest) {
        fewest = hidden;
        out_.legend = ChartBox{c.x, c.y, c.x + w, c.y + h};
      }
    }
    const ChartBox& legend = out_.legend;
    for (std::size_t i = 0; i < plot_.series.size(); ++i) {
      const double y = legend.top + 4 + (static_cast<double>(i) + 0.5) * rowHeight;
      out_.legendRows.push_back({i, {{legend.left + 6, y}, {legend.left + 28, y}}, {legend.left + 17, y}});
      Label(out_.legendLabels, plot_.series[i].name, legend.left + 34, y + 2.8, kLabelSize, ChartAlign::kLeft,
            kLegendInk);
    }
    if (!plot_.marksLabel.empty()) {
      const double y = legend.top + 4 + (static_cast<double>(plot_.series.size()) + 0.5) * rowHeight;
      Label(out_.legendLabels, plot_.marksLabel, legend.left + 6, y + 2.5, kTickSize, ChartAlign::kLeft, kNoteInk);
    }
  }

 private:
  double X(double x) const {
    const ChartBox& box = out_.frame;
    return box.left + (x - plot_.xMin) / (plot_.xMax - plot_.xMin) * box.width();
  }
  double Y(const ChartScale& s, double y) const {
    const ChartBox& box = out_.frame;
    return box.bottom - (y - s.low) / (s.high - s.low) * box.height();
  }
  const ChartScale& ScaleOf(const PlotSeries& s) const { return s.rightAxis ? out_.right : out_.left; }

  double Widest(const ChartScale& scale) const {
    double w = 0;
    for (int i = 0; i <= scale.intervals; ++i)
      w = std::max(w, width_(ChartTickText(scale.low + i * scale.step, scale.step), kTickSize, false));
    return w;
  }

  // With two scales each is lettered in the colour of its first curve.
  ChartColour SideColour(bool rightSide) const {
    if (out_.twoScales)
      for (std::size_t i = 0; i < plot_.series.size(); ++i)
        if (plot_.series[i].rightAxis == rightSide) {
          const ChartColour& c = ChartStyleOf(i).colour;
          return ChartColour{c.r * 0.85, c.g * 0.85, c.b * 0.85};
        }
    return kInk;
  }

  void Label(std::vector<ChartLabel>& into, const std::string& text, double x, double y, double size, ChartAlign align,
             ChartColour colour, bool bold = false, double angle = 0) const {
    if (text.empty()) return;
    double offset = 0;
    if (align != ChartAlign::kLeft) {
      const double w = width_(text, size, bold);
      offset = align == ChartAlign::kCenter ? -w / 2 : -w;
    }
    into.push_back(ChartLabel{text, x, y, offset, size, bold, angle, colour});
  }

  const PlotData& plot_;
  const ChartBox& area_;
  const ChartTextWidth& width_;
  ChartLayout& out_;
  std::vector<std::vector<PlotPoint>> drawn_;  // the points of the curves as drawn, on the sheet
};

}  // namespace

const ChartStyle& ChartStyleOf(std::size_t series) { return kStyles[series % std::size(kStyles)]; }

std::string ChartTickText(double value, double step) {
  if (std::fabs(value) < step * 1e-6) value = 0;
  const double magnitude = std::max(std::fabs(value), step);
  if (magnitude >= 1e7 || step < 1e-4) return GeneralNumber(value, 3);
  const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  return FixedNumber(value, decimals);
}

ChartLayout LayOutChart(const PlotData& plot, const ChartBox& area, const ChartTextWidth& width) {
  ChartLayout out;
  if (!(plot.xMax > plot.xMin) || !std::isfinite(plot.xMin) || !std::isfinite(plot.xMax)) return out;
  Layouter layouter(plot, area, width, out);
  if (!layouter.Frame()) return out;
  out.drawn = true;
  layouter.Axes();
  layouter.Curves();
  layouter.Legend();
  return out;
}

}  // namespace ventaro
