#pragma once
#include <array>
#include <string>
#include <vector>

#include "case/case_record.h"
#include "engine/flow_solver.h"
#include "sheet/data_sheet.h"
#include "units/unit_set.h"

namespace ventaro {

// The summary table of many cases (ventaro --table): one row per case with
// the values compared across a plant, numbers as the data sheet prints them,
// texts in UTF-8. The columns are listed in one table in case_table.cpp; a
// column is a heading and the function that gives its cell.

// The indicated flows, in % of full scale, whose uncertainty the table gives.
inline constexpr std::array<float, 4> kTableFlowPercents{100, 50, 25, 10};

// One case as the table shows it.
struct CaseTableEntry {
  std::string file;       // as named on the command line
  bool read = false;      // record and units hold the case file
  bool computed = false;  // the main calculation gave full-scale results
  CaseRecord record;
  UnitSet units;
  std::array<FlowPoint, 4> points{};        // at kTableFlowPercents (ComputeTablePoints)
  std::vector<std::string> messages;        // of the main calculation, in order
  std::vector<CorrectedValue> corrections;  // of the given values, in order
  std::string error;                        // why the case has no results
};

// Solves the points of a computed entry.
void ComputeTablePoints(CaseTableEntry& entry, FlowSolver& solver, const ComputeContext& context = {});

// The same columns under both editions: an edition column, and after the
// flow unit the full-scale flow by the 1980 equations and the difference in %
// (as page 1 of a 2003 sheet gives them), empty under 1980. Text cells are
// valid UTF-8 and protected from spreadsheet formulas (ProtectCsvText);
// number cells have decimal as their decimal sign.
std::vector<std::string> CaseTableHeadings();
std::vector<std::string> CaseTableRow(const CaseTableEntry& entry, const ComputeContext& context = {},
                                      char decimal = '.');

// A correction as the batch modes name it, in the case's units: "full-scale
// flow 15 -> 13.359 t/h (beta at its limit .75)"; one without values by its text.
std::string CorrectionText(const UnitSet& units, const CaseRecord& record, const CorrectedValue& value);

}  // namespace ventaro
