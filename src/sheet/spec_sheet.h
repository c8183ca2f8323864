#pragma once
// The specification sheet of one meter, the first of its sheets in a PDF
// document, and the index of a document of many meters.
#include <string>
#include <vector>

#include "case/case_record.h"
#include "console/console.h"
#include "core/compute_context.h"
#include "engine/flow_solver.h"
#include "print/printer.h"
#include "print/spec_form.h"
#include "units/unit_set.h"

namespace ventaro {

// What the sheets' headings say about the client's job. The defaults are
// the two publisher lines every sheet has always carried, on A4.
struct SheetHeading {
  std::string company = "Ventaro Instrument Software";
  std::string address = "Postbox 1990, 1 Meter Lane, Gauge Town";
  std::string project, client, plant;
  // The document number: {tag} and {file} stand for the case's; "" for the case file's name.
  std::string documentNumber;
  std::string preparedBy, checkedBy, approvedBy;  // "" for the case's operator, and none
  SheetPaper paper = SheetPaper::kA4;
};
const SheetHeading& DefaultSheetHeading();

// Where the meter's sheet is in its document: sheet n of N among the meters.
struct SheetPlace {
  int sheet = 1, sheets = 1;
};

// The thicknesses the standard allows an orifice plate in a pipe of
// diameter D (m): the orifice's e and the plate's E, and whether the plate
// must be bevelled (when E may exceed e).
struct PlateThickness {
  float minOrifice = 0, maxOrifice = 0;  // e, m
  float maxPlate = 0;                    // E, m (its least is e)
};
PlateThickness OrificePlateThickness(float pipeDiameter);

// The form of a calculated case.
SpecForm SpecificationForm(const UnitSet& units, const CaseRecord& record, FlowSolver& solver, CalendarDate today,
                           const ComputeContext& context, const SheetHeading& heading, SheetPlace place);

// The form to a printer that draws pages; text printers get nothing.
void PrintSpecificationSheet(Printer& printer, const UnitSet& units, const CaseRecord& record, FlowSolver& solver,
                             CalendarDate today, const ComputeContext& context, const SheetHeading& heading,
                             SheetPlace place);

// The index's row of a calculated case, its sheet's page not yet set.
IndexEntry IndexEntryOf(const UnitSet& units, const CaseRecord& record);

// The cover's heading lines.
std::vector<std::string> IndexHeading(const SheetHeading& heading, std::size_t meters, CalendarDate today);

}  // namespace ventaro
