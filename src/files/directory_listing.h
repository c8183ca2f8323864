#pragma once
#include <string>
#include <string_view>

#include "platform/directory_service.h"
#include "tui/tui.h"

namespace ventaro {

// A file-system name (UTF-8) as code page 437 cells; what has no cell, and
// control characters, show as '?'.
std::string ScreenName(std::string_view name);

// Typed code page 437 text as a file-system name.
std::string NativeName(std::string_view typed);

// Lists the current directory on a cleared screen, one page at a time with a
// key between pages (Esc at a pause stops), then "Press any key..." and a key.
// The wide form shows the names only, five to a row.
void ShowDirectoryListing(Tui& tui, DirectoryService& service, bool wide);

}  // namespace ventaro
