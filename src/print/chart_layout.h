#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "print/plot_data.h"

namespace ventaro {

// Where everything of a chart goes on the sheet, worked out from its data
// alone: the painter only draws what this says. Positions are in points,
// y growing downwards, as on the PDF sheet.

struct ChartBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

struct ChartColour {
  double r = 0, g = 0, b = 0;
  friend bool operator==(const ChartColour&, const ChartColour&) = default;
};

// How the series of a chart are told apart, in the order of the series.
struct ChartStyle {
  ChartColour colour;
  bool dashed = false;
  bool squareMarks = false;
};
const ChartStyle& ChartStyleOf(std::size_t series);

enum class ChartAlign { kLeft, kCenter, kRight };

// A line of lettering: text (code page 437) on a baseline through (x, y),
// turned by angle (radians, clockwise on the sheet) about that point; the
// text starts offset along its baseline from the point (negative to centre
// or right-align it).
struct ChartLabel {
  std::string text;
  double x = 0, y = 0;
  double offset = 0;
  double size = 0;
  bool bold = false;
  double angle = 0;
  ChartColour colour;
};

// A value scale: its ends are whole steps and it holds every value and zero.
struct ChartScale {
  double low = 0, high = 1, step = 1;
  int intervals = 1;
};

struct ChartSegment {
  PlotPoint from, to;
};

// One series as drawn: its curve in pieces (a non-finite point breaks it) and
// its markers, on the sheet.
struct ChartCurve {
  std::size_t style = 0;
  std::vector<std::vector<PlotPoint>> pieces;
  std::vector<PlotPoint> marks;
};

struct ChartLegendRow {
  std::size_t style = 0;
  ChartSegment line;
  PlotPoint marker;
};

struct ChartLayout {
  bool drawn = false;  // false: no x range, or no room for a frame; nothing is drawn
  ChartBox frame;
  ChartScale left, right;  // right is left when no series reads the right scale
  bool twoScales = false;
  bool percentAxis = false;
  std::vector<ChartSegment> grid;       // light lines inside the frame
  std::vector<ChartSegment> zeroLines;  // of each scale that has zero inside the frame
  std::vector<ChartSegment> ticks;      // outside the frame
  std::vector<ChartLabel> axisLabels;   // tick numbers, axis texts, the title
  std::vector<ChartCurve> curves;       // clipped to the frame when drawn
  ChartBox legend;
  std::vector<ChartLegendRow> legendRows;
  std::vector<ChartLabel> legendLabels;  // the series names, then the markers' text
};

// The width of text (code page 437) at a font size, as the painter's font sets it.
using ChartTextWidth = std::function<double(const std::string& text, double size, bool bold)>;

// The layout of plot in area (the chart's title on top, the scales' lettering
// inside area).
ChartLayout LayOutChart(const PlotData& plot, const ChartBox& area, const ChartTextWidth& width);

// Tick numbers: as few decimals as the step needs, exponent form for the very large or small.
std::string ChartTickText(double value, double step);

}  // namespace ventaro
