#pragma once
// The flow element form of one meter, the first of its sheets in a PDF
// document, and the index of a document of many meters.
#include <string>
#include <vector>

#include "case/case_record.h"
#include "console/console.h"
#include "core/compute_context.h"
#include "engine/flow_solver.h"
#include "formats/sheet_settings.h"
#include "print/form_page.h"
#include "print/printer.h"
#include "sheet/data_sheet.h"
#include "units/unit_set.h"

namespace ventaro {

// The paper of the settings' page size.
SheetPaper PaperOf(const SheetSettings& settings);

// The thicknesses the standard allows an orifice plate in a pipe of
// diameter D (m): the orifice's e and the plate's E, and whether the plate
// must be bevelled (when E may exceed e).
struct PlateThickness {
  float minOrifice = 0, maxOrifice = 0;  // e, m
  float maxPlate = 0;                    // E, m (its least is e)
};
PlateThickness OrificePlateThickness(float pipeDiameter);

// The form of a calculated case.
FormPage MeterForm(const UnitSet& units, const CaseRecord& record, FlowSolver& solver, CalendarDate today,
                   const ComputeContext& context, const SheetSettings& settings, SheetPlace place);

// The form to a printer that draws pages; text printers get nothing.
void PrintMeterForm(Printer& printer, const UnitSet& units, const CaseRecord& record, FlowSolver& solver,
                    CalendarDate today, const ComputeContext& context, const SheetSettings& settings, SheetPlace place);

// The index's row of a calculated case, its sheet's page not yet set.
IndexEntry IndexEntryOf(const UnitSet& units, const CaseRecord& record);

// The cover's heading lines.
std::vector<std::string> IndexHeading(const SheetSettings& settings, std::size_t meters, CalendarDate today);

}  // namespace ventaro
