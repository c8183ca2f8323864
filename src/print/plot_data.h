#pragma once
#include <string>
#include <vector>

namespace ventaro {

// A line chart handed to the printer beside the text of a page. Destinations
// that print text only ignore it; the PDF destination draws it below the
// page's text.
struct PlotPoint {
  double x = 0;
  double y = 0;
};

struct PlotSeries {
  std::string name;               // legend text
  std::vector<PlotPoint> curve;   // joined by a line; a non-finite point breaks it
  std::vector<PlotPoint> marks;   // drawn as markers on the curve
  bool rightAxis = false;         // read against the scale on the right
};

struct PlotData {
  std::string title;
  std::string xLabel;             // with the unit, as the axis shows it
  std::string yLabel;             // the scale on the left
  std::string yRightLabel;        // the scale on the right, when a series uses it
  double yMinSpan = 0;            // the least range each scale shows, so noise stays flat
  double yRightMinSpan = 0;
  double xMin = 0, xMax = 0;      // the x range shown
  double xPercentOf = 0;          // when positive, a second axis shows x as % of this value
  std::string xPercentLabel;
  std::string marksLabel;         // legend text of the markers
  std::vector<PlotSeries> series;
};

}  // namespace ventaro
