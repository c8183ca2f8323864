#pragma once
// Drawing the form pages (a meter's specification sheet, a document's index) with cairo.
#if VENTARO_PDF
#include <cairo.h>

#include <cstddef>

#include "print/spec_form.h"

namespace ventaro {

// The paper's width and height in points.
void PaperSize(SheetPaper paper, double& width, double& height);

// The form on the current sheet, inside a margin of half an inch.
void DrawSpecForm(cairo_t* cr, const SpecForm& form, double width, double height);

// Entries [first, last) of the index on the current sheet, each tag a link to its sheet.
void DrawIndexSheet(cairo_t* cr, const DocumentIndex& index, std::size_t first, std::size_t last, double width,
                    double height);

}  // namespace ventaro
#endif
