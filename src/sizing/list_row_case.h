#pragma once
#include <string>

#include "case/case_record.h"
#include "core/compute_context.h"
#include "core/message_sink.h"
#include "engine/flow_solver.h"
#include "formats/meter_list.h"
#include "units/unit_set.h"

namespace ventaro {

// One row of a meter list built into a case as the screens build it from the
// same inputs: Description, Fluid (with its corrections and computed
// properties), Pipe, Device and the main calculation in the row's compute
// mode, every limit question answered yes. A cell the screens of that fluid
// or pipe compute (an inlet density of water, an expansion factor, a vapour
// pressure) is taken as given when the row gives it: that is what a case file
// holds, and what --list writes, so a listed case comes back as it was.
struct ListCase {
  bool ok = false;
  std::string error;  // "column 'inlet pressure [bar]': ..." or the calculation's refusal
  CaseRecord record;
  UnitSet units;
};

// Messages (corrections, questions, replaced characters) go to messages.
ListCase BuildListCase(const ListHeader& header, const ListRow& row, FlowSolver& solver, const ComputeContext& context,
                       MessageSink& messages);

}  // namespace ventaro
