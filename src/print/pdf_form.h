#pragma once
// Drawing the form pages (a meter's flow element form, a document's index) with cairo.
#if VENTARO_PDF
#include <cairo.h>

#include <cstddef>

#include "print/form_page.h"

namespace ventaro {

// The paper's width and height in points.
void PaperSize(SheetPaper paper, double& width, double& height);

// The form on the current sheet, inside a margin of half an inch.
void DrawFormPage(cairo_t* cr, const FormPage& form, double width, double height);

// Entries [first, last) of the index on the current sheet, each tag a link to its sheet.
void DrawIndexSheet(cairo_t* cr, const DocumentIndex& index, std::size_t first, std::size_t last, double width,
                    double height);

}  // namespace ventaro
#endif
