// The chart's layout, worked out without drawing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "print/chart_layout.h"

namespace ventaro {
namespace {

// Every character half as wide as the font is high; bold a quarter wider.
double FakeWidth(const std::string& text, double size, bool bold) {
  // A fixed ratio lets the tests work out expected positions by hand, with no font involved: 31
  // characters at size 7 measure 108.5 plain and 135.625 bold.
  return static_cast<double>(text.size()) * size * (bold ? 0.625 : 0.5);
}

// Left, top, right, bottom, with y growing down the page, so the area is 426 wide and 280 high and
// larger chart values get smaller y.
constexpr ChartBox kArea{126, 500, 552, 780};

// Gives the first label whose text matches exactly. The pointer leads into the caller's vector, so
// it is good only while that layout lives, and it is null when nothing matches; tests assert it
// before reading through it.
const ChartLabel* FindLabel(const std::vector<ChartLabel>& labels, const std::string& text) {
  for (const ChartLabel& l : labels)
    if (l.text == text) return &l;
  return nullptr;
}

std::vector<std::string> Texts(const std::vector<ChartLabel>& labels) {
  std::vector<std::string> texts;
  for (const ChartLabel& l : labels) texts.push_back(l.text);
  return texts;
}

// The page-2 chart's shape: a falling uncertainty on the left, a small error on the right.
PlotData TwoScalePlot() {
  PlotData plot;
  plot.title = "Flow uncertainty and flow error";
  plot.xLabel = "Indicated flow  t/h";
  plot.yLabel = "Sdev flow  %";
  plot.yRightLabel = "Error  %";
  plot.yMinSpan = 1;
  // The errors reach no further than -0.00846, so this least span, not the data, decides how wide
  // the right scale becomes.
  plot.yRightMinSpan = 0.5;
  plot.xPercentOf = 43.58;
  plot.xPercentLabel = "% of full-scale flow";
  // A tenth of xPercentOf, so that the percent axis on top starts exactly at 10.
  plot.xMin = 4.358;
  plot.xMax = 43.58;
  plot.marksLabel = "Markers: the flows of the table";
  // The last member chooses the scale: false puts a series on the left one, true on the right one.
  PlotSeries sdev{"Sdev flow  (left scale)", {}, {}, false};
  PlotSeries error{"Error  (right scale)", {}, {}, true};
  // 37 points, with r going from 0.1 to 1. The uncertainty falls from 0.7 + 0.12 / 0.01 = 12.7 to
  // 0.82, while the error goes from nearly zero to -0.00846.
  for (int i = 0; i <= 36; ++i) {
    const double r = 0.1 + 0.025 * i;
    sdev.curve.push_back({r * 43.58, 0.7 + 0.12 / (r * r)});
    error.curve.push_back({r * 43.58, -0.00846 * r * r});
  }
  // The markers use the same formulas as the curves, so they lie on them: r = 0.25 gives x =
  // 10.895 and an uncertainty of 2.62.
  for (double r : {1.0, 0.70711, 0.5, 0.25}) {
    sdev.marks.push_back({r * 43.58, 0.7 + 0.12 / (r * r)});
    error.marks.push_back({r * 43.58, -0.00846 * r * r});
  }
  plot.series = {sdev, error};
  return plot;
}

TEST(ChartLayout, ScalesHoldEveryValueAndZeroAndEndOnWholeSteps) {
  struct Case {
    std::vector<double> values;
    double minSpan;
  } cases[] = {
      {{0.7, 12.7}, 1},           // the usual uncertainty curve
      {{0.62, 0.6201}, 1},        // flat: widened upwards from zero to the least span
      {{-0.00846, -0.002}, 0.5},  // small negative errors: about zero
      {{-3.2, 7.9}, 0},           // both signs
      {{1200, 98000}, 0},         // large values
      {{5, 5}, 0},                // one value, no least span
  };
  for (const Case& c : cases) {
    PlotData plot;
    plot.xMin = 1;
    plot.xMax = 2;
    plot.yMinSpan = c.minSpan;
    PlotSeries s;
    // Every point sits at the middle of the x range, so that only the values decide the outcome.
    for (double v : c.values) s.curve.push_back({1.5, v});
    plot.series = {s};
    const ChartLayout chart = LayOutChart(plot, kArea, FakeWidth);
    ASSERT_TRUE(chart.drawn);
    const ChartScale& k = chart.left;
    // Zero counts as a value even when the data stay away from it: for {5, 5} the scale must reach
    // from 0 to 5, and for {-0.00846, -0.002} up to 0.
    const double lowest = std::min(0.0, *std::min_element(c.values.begin(), c.values.end()));
    const double highest = std::max(0.0, *std::max_element(c.values.begin(), c.values.end()));
    EXPECT_LE(k.low, lowest) << c.values[0];
    EXPECT_GE(k.high, highest) << c.values[0];
    // The small allowance absorbs floating-point rounding when the span comes out exactly at the
    // least one.
    EXPECT_GE(k.high - k.low, c.minSpan * (1 - 1e-9)) << c.values[0];
    // The low end must be a whole multiple of the step. Together with the next check this puts
    // every grid line on a multiple, the upper end included.
    EXPECT_NEAR(k.low / k.step, std::round(k.low / k.step), 1e-6) << c.values[0];
    EXPECT_NEAR(k.low + k.intervals * k.step, k.high, 1e-9 * std::max(1.0, std::fabs(k.high))) << c.values[0];
    EXPECT_GE(k.intervals, 2) << c.values[0];
    EXPECT_LE(k.intervals, 12) << c.values[0];
    EXPECT_FALSE(chart.twoScales);
  }
}

TEST(ChartLayout, TheRightScaleSharesTheGridOfTheLeft) {
  const ChartLayout chart = LayOutChart(TwoScalePlot(), kArea, FakeWidth);
  ASSERT_TRUE(chart.drawn);
  ASSERT_TRUE(chart.twoScales);
  EXPECT_EQ(chart.right.intervals, chart.left.intervals);
  EXPECT_LE(chart.right.low, -0.00846);
  EXPECT_GE(chart.right.high, 0.0);
  // The data alone span less than 0.01, so the least span of 0.5 has to widen this scale.
  EXPECT_GE(chart.right.high - chart.right.low, 0.5 * (1 - 1e-9));
  // Each scale is lettered at the same heights, one tick number per grid line and end.
  std::vector<double> leftY, rightY;
  for (const ChartLabel& l : chart.axisLabels) {
    // Tick numbers are told from the other axis labels only by their anchor, 5 outside the frame.
    // The comparison is exact, so the layout has to reach this x by the same arithmetic.
    if (l.x == chart.frame.left - 5) leftY.push_back(l.y);
    if (l.x == chart.frame.right + 5) rightY.push_back(l.y);
  }
  // A scale of n intervals has n + 1 grid lines counting both ends, so 4 intervals would need 5
  // numbers.
  ASSERT_EQ(leftY.size(), static_cast<std::size_t>(chart.left.intervals + 1));
  ASSERT_EQ(rightY.size(), leftY.size());
  for (std::size_t i = 0; i < leftY.size(); ++i) EXPECT_NEAR(rightY[i], leftY[i], 1e-9) << i;
  // Numbers are listed from the low end upwards, each anchored 2.5 below its grid line; the first
  // therefore belongs to the frame's bottom and the last to its top.
  EXPECT_NEAR(leftY.front(), chart.frame.bottom + 2.5, 1e-9);
  EXPECT_NEAR(leftY.back(), chart.frame.top + 2.5, 1e-9);
  // The zero line of each scale that crosses zero inside the frame.
  EXPECT_EQ(chart.zeroLines.size(), chart.right.low < 0 && chart.right.high > 0 ? 1u : 0u);
  // Each side in the colour of its curve, a shade darker.
  const ChartColour blue = ChartStyleOf(0).colour, red = ChartStyleOf(1).colour;
  const ChartLabel* yLeft = FindLabel(chart.axisLabels, "Sdev flow  %");
  const ChartLabel* yRight = FindLabel(chart.axisLabels, "Error  %");
  ASSERT_TRUE(yLeft && yRight);
  EXPECT_NEAR(yLeft->colour.b, blue.b * 0.85, 1e-12);
  EXPECT_NEAR(yRight->colour.r, red.r * 0.85, 1e-12);
  // Angles are in radians: the two axis titles are turned a quarter in opposite directions.
  EXPECT_NEAR(yLeft->angle, -M_PI / 2, 1e-12);
  EXPECT_NEAR(yRight->angle, M_PI / 2, 1e-12);
}

TEST(ChartLayout, LabelsAreAlignedByTheirMeasuredWidth) {
  const ChartLayout chart = LayOutChart(TwoScalePlot(), kArea, FakeWidth);
  ASSERT_TRUE(chart.drawn);
  const ChartBox& f = chart.frame;
  // The frame leaves room for the widest tick number on each side.
  double widestLeft = 0;
  for (const ChartLabel& l : chart.axisLabels)
    if (l.x == f.left - 5) widestLeft = std::max(widestLeft, FakeWidth(l.text, l.size, l.bold));
  // The left edge depends on the lettering: the widest number plus a fixed 20, so longer tick
  // numbers narrow the frame.
  EXPECT_NEAR(f.left, kArea.left + widestLeft + 20, 1e-9);
  EXPECT_LT(f.right, kArea.right);

  const ChartLabel* title = FindLabel(chart.axisLabels, "Flow uncertainty and flow error");
  ASSERT_TRUE(title);
  EXPECT_TRUE(title->bold);
  EXPECT_EQ(title->offset, 0) << "left-aligned at the frame";
  EXPECT_EQ(title->x, f.left);
  const ChartLabel* x = FindLabel(chart.axisLabels, "Indicated flow  t/h");
  ASSERT_TRUE(x);
  EXPECT_NEAR(x->x, (f.left + f.right) / 2, 1e-9);
  // A label's x is its anchor and the offset shifts the text from there. These 19 characters
  // measure 9.5 times the font size, so centring moves them left by 4.75 times it.
  EXPECT_NEAR(x->offset, -FakeWidth(x->text, x->size, false) / 2, 1e-9) << "centred";
  const ChartLabel* percent = FindLabel(chart.axisLabels, "% of full-scale flow");
  ASSERT_TRUE(percent);
  EXPECT_EQ(percent->x, f.right);
  EXPECT_NEAR(percent->offset, -FakeWidth(percent->text, percent->size, false), 1e-9) << "right-aligned";

  // The second axis on top: 10 % to 100 % of full-scale flow, the last at the frame's right edge.
  std::vector<ChartLabel> percents;
  // The percent numbers are picked out by their height, 5 above the frame. Each stands at its
  // share of 43.58, so 10 falls on 4.358, the start of the range.
  for (const ChartLabel& l : chart.axisLabels)
    if (l.y == f.top - 5) percents.push_back(l);
  EXPECT_EQ(Texts(percents), (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
  ASSERT_EQ(percents.size(), 10u);
  EXPECT_NEAR(percents.front().x, f.left, 1e-9) << "xMin is 10 % of full scale";
  EXPECT_NEAR(percents.back().x, f.right, 1e-9);
}

TEST(ChartLayout, TickNumbersNeedNoMoreDecimalsThanTheStep) {
  struct Case {
    double value, step;
    const char* text;
  } cases[] = {{0, 1, "0"},           {5, 5, "5"},         {0.5, 0.1, "0.5"},       {-0.3, 0.1, "-0.3"},
               {1e-17, 0.1, "0.0"},   {0.25, 0.05, "0.25"}, {40000, 10000, "40000"}, {2e7, 1e7, "2e+07"},
               {0.0002, 5e-5, "0.0002"}};
  // The step sets the decimals: 0.05 gives two, and a rounding residue such as 1e-17 at step 0.1
  // prints as plain 0.0. An exponent appears for 2e7 but not yet for 40000.
  for (const Case& c : cases) EXPECT_EQ(ChartTickText(c.value, c.step), c.text) << c.value << " step " << c.step;
  // The x axis of the sample: every tick a whole number of the step, inside the range.
  const ChartLayout chart = LayOutChart(TwoScalePlot(), kArea, FakeWidth);
  std::vector<std::string> below;
  for (const ChartLabel& l : chart.axisLabels)
    if (l.y == chart.frame.bottom + 11) below.push_back(l.text);
  // The range 4.358 to 43.58 is not rounded outwards as the value scales are: the ticks begin at
  // the first multiple of 5 inside it and stop at 40.
  EXPECT_EQ(below, (std::vector<std::string>{"5", "10", "15", "20", "25", "30", "35", "40"}));
}

TEST(ChartLayout, ANonFinitePointBreaksTheCurveAndMarkersOutsideTheRangeAreLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  PlotData plot;
  plot.xMin = 10;
  plot.xMax = 100;
  plot.series.push_back({"curve",
                         {{10, 5}, {20, 4}, {30, nan}, {40, 3}, {50, 2}, {60, 1}},
                         {{5, 1}, {50, 2}, {101, 1}, {70, nan}}});
  const ChartLayout chart = LayOutChart(plot, kArea, FakeWidth);
  ASSERT_TRUE(chart.drawn);
  ASSERT_EQ(chart.curves.size(), 1u);
  // The point at x = 30 has no finite value and belongs to neither piece: two points come before
  // it and three after, with no line across the gap.
  ASSERT_EQ(chart.curves[0].pieces.size(), 2u);
  EXPECT_EQ(chart.curves[0].pieces[0].size(), 2u);
  EXPECT_EQ(chart.curves[0].pieces[1].size(), 3u);
  // The others drop out for different reasons: 5 and 101 lie outside 10 to 100, and the one at 70
  // has no finite value.
  ASSERT_EQ(chart.curves[0].marks.size(), 1u) << "only the marker at x = 50";
  EXPECT_NEAR(chart.curves[0].marks[0].x, chart.curves[0].pieces[1][1].x, 1e-9);
  EXPECT_NEAR(chart.curves[0].marks[0].y, chart.curves[0].pieces[1][1].y, 1e-9);
  // Ends of the x range at the frame's edges, the highest value at its top.
  EXPECT_NEAR(chart.curves[0].pieces[0][0].x, chart.frame.left, 1e-9);
  // The last point is at x = 60, so it lies (60 - 10) / (100 - 10) = 50/90 of the width from the
  // left edge.
  EXPECT_NEAR(chart.curves[0].pieces[1][2].x - chart.frame.left, chart.frame.width() * 50 / 90, 1e-9);
  // Dividing by the high end alone counts on the scale starting at 0, since no value here is
  // negative.
  EXPECT_NEAR(chart.curves[0].pieces[0][0].y, chart.frame.bottom - 5 / chart.left.high * chart.frame.height(), 1e-9);
}

TEST(ChartLayout, TheLegendGoesWhereItHidesNoPoint) {
  // A curve through the top right corner pushes the legend out of it.
  PlotData plot;
  plot.xMin = 0;
  plot.xMax = 100;
  plot.marksLabel = "Markers: the flows of the table";
  plot.series.push_back({"rising", {{0, 0}, {100, 10}}, {{100, 10}}});
  const ChartLayout chart = LayOutChart(plot, kArea, FakeWidth);
  ASSERT_TRUE(chart.drawn);
  const ChartBox& f = chart.frame;
  const ChartBox& legend = chart.legend;
  EXPECT_NEAR(legend.right, f.right - 5, 1e-9) << "the lower right corner is free";
  EXPECT_NEAR(legend.bottom, f.bottom - 5, 1e-9);
  // The marker text has 31 characters, 108.5 wide at size 7, which makes the box 120.5 wide;
  // "rising" is far shorter and does not count.
  EXPECT_NEAR(legend.width(), FakeWidth(plot.marksLabel, 7, false) - 28 + 40, 1e-9) << "as wide as its longest text";
  EXPECT_NEAR(legend.height(), 4 + 2 * 11 + 2, 1e-9) << "a row per series and one for the markers";
  EXPECT_EQ(Texts(chart.legendLabels), (std::vector<std::string>{"rising", "Markers: the flows of the table"}));
  // Only the series has a row with a line sample; the marker text is a label without one, hence
  // two labels but one row.
  ASSERT_EQ(chart.legendRows.size(), 1u);
  EXPECT_GT(chart.legendRows[0].line.from.x, legend.left);
  EXPECT_LT(chart.legendRows[0].line.to.x, legend.right);

  // Falling the other way, the top right is free.
  plot.series[0].curve = {{0, 10}, {100, 0}};
  // The marker at (100, 10) sits in the top right corner and would still occupy it after the curve
  // has been turned round.
  plot.series[0].marks.clear();
  const ChartLayout falling = LayOutChart(plot, kArea, FakeWidth);
  EXPECT_NEAR(falling.legend.top, falling.frame.top + 5, 1e-9);
  EXPECT_NEAR(falling.legend.right, falling.frame.right - 5, 1e-9);
}

TEST(ChartLayout, NothingIsDrawnWithoutARangeOrRoom) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    // In turn: an empty range, a reversed one, an infinite end on either side, an area only 64
    // wide and one only 60 high.
    double xMin, xMax;
    ChartBox area;
  } cases[] = {{10, 10, kArea},  {100, 10, kArea},    {0, inf, kArea},
               {-inf, 1, kArea}, {0, 1, {126, 500, 190, 780}}, {0, 1, {126, 500, 552, 560}}};
  for (const Case& c : cases) {
    PlotData plot = TwoScalePlot();
    plot.xMin = c.xMin;
    plot.xMax = c.xMax;
    const ChartLayout chart = LayOutChart(plot, c.area, FakeWidth);
    EXPECT_FALSE(chart.drawn) << c.xMin << " to " << c.xMax << ", area " << c.area.width() << " x " << c.area.height();
  }
}

}  // namespace
}  // namespace ventaro
