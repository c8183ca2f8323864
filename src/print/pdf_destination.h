#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "print/printer.h"

namespace ventaro {

// True for a destination that names a PDF document: it ends in ".pdf", in any case.
bool IsPdfDestination(std::string_view destination);

// A PDF document at path. It collects the printed lines page by page (a form
// feed ends a page, a page with nothing on it is left out) and at every Flush
// after new lines writes the whole document anew: into a temporary file in
// the same directory that is renamed over path once complete, so a failure
// leaves the old file as it was. A program built without PDF support throws
// a printer error here.
std::unique_ptr<PrinterDestination> OpenPdfDestination(const std::string& path);

}  // namespace ventaro
