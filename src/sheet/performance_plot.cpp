// The page-2 chart: flow uncertainty and flow error over the meter's range.
#include "sheet/performance_plot.h"

#include "core/message_sink.h"
#include "engine/flow_solver.h"

namespace ventaro {

std::vector<FlowPoint> ComputeFlowCurve(const CaseRecord& record, const ComputeContext& context) {
  FlowSolver solver;
  CollectingSink ignored;
  std::vector<FlowPoint> curve;
  for (int tenths = kCurveFirstPercentTenths; tenths <= 1000; tenths += kCurveStepPercentTenths) {
    const float ratio = static_cast<float>(tenths) / 1000.0f;
    curve.push_back(ComputeFlowPoint(record, solver, ignored, ratio * ratio, context));
    ignored.messages.clear();
  }
  return curve;
}

PlotData PerformancePlot(const UnitSet& u, const CaseRecord& r, const std::vector<FlowPoint>& curve,
                         const std::array<FlowPoint, 4>& tablePoints) {
  auto flow = [&](float internal) { return static_cast<double>(ToDisplay(u, QuantityKind::kFlow, internal, r.baseDensity)); };
  PlotData plot;
  plot.title = "Flow uncertainty and flow error";
  plot.xLabel = "Indicated flow  " + u.flowUnit;
  plot.yLabel = "Sdev flow  %";
  plot.yRightLabel = "Error  %";
  // Errors below a few hundredths of a percent are no more than rounding.
  plot.yMinSpan = 1;
  plot.yRightMinSpan = 0.5;
  plot.xPercentOf = flow(r.fullScaleFlow);
  plot.xPercentLabel = "% of full-scale flow";
  plot.xMin = 0.1 * plot.xPercentOf;
  plot.xMax = plot.xPercentOf;
  plot.marksLabel = "Markers: the flows of the table";

  // Each on a scale of its own: the uncertainty climbs steeply at the low
  // end, and the error would flatten to a line on the same scale.
  PlotSeries sdev{"Sdev flow  (left scale)", {}, {}, false};
  PlotSeries error{"Error  (right scale)", {}, {}, true};
  for (const FlowPoint& pt : curve) {
    sdev.curve.push_back({flow(pt.indicatedFlow), pt.sFlow});
    error.curve.push_back({flow(pt.indicatedFlow), pt.error});
  }
  for (const FlowPoint& pt : tablePoints) {
    sdev.marks.push_back({flow(pt.indicatedFlow), pt.sFlow});
    error.marks.push_back({flow(pt.indicatedFlow), pt.error});
  }
  plot.series.push_back(std::move(sdev));
  plot.series.push_back(std::move(error));
  return plot;
}

}  // namespace ventaro
