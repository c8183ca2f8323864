#pragma once
#include <array>
#include <vector>

#include "case/case_record.h"
#include "print/plot_data.h"
#include "sheet/data_sheet.h"
#include "units/unit_set.h"

namespace ventaro {

// The indicated flows of the page-2 chart: 10 % to 100 % of full-scale flow in steps of 2.5 %.
inline constexpr int kCurveFirstPercentTenths = 100;
inline constexpr int kCurveStepPercentTenths = 25;

// The flow points along the chart, solved as the four points of the table are
// (ComputeFlowPoint) but with a solver of their own and without messages, so
// the printed sheet stays as it is.
std::vector<FlowPoint> ComputeFlowCurve(const CaseRecord& record, const ComputeContext& context = {});

// The chart of page 2: the flow uncertainty (Sdev flow) and the flow error
// against the indicated flow in display units, the four table points marked.
PlotData PerformancePlot(const UnitSet& units, const CaseRecord& record, const std::vector<FlowPoint>& curve,
                         const std::array<FlowPoint, 4>& tablePoints);

}  // namespace ventaro
