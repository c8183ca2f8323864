#pragma once
#include <functional>
#include <string>
#include <vector>

namespace ventaro {

// ventaro --list CASE.CAS ... [--output FILE]: the cases' inputs as a meter
// list (formats/meter_list.h), one row per case file in the order given, in
// each case's own display units. Without a case the header alone, a template
// to fill in. The list goes to outputPath through a temporary file renamed
// into place when it is complete, or to standard output when outputPath is
// empty or "-". A case that cannot be read or listed is named on standard
// error and left out. Returns the exit status: 1 when a case was left out or
// the list could not be written, else 0. A separator ';' writes the semicolon
// dialect with decimal commas (--csv semicolon), which --size reads back the same.
// The cases are read twice, first for their units (the columns), then for
// their rows, so that memory does not grow with their number; a case file
// changed in between so that it no longer reads, or has a unit the columns
// do not have, is named and left out (exit 1). betweenPasses, when given,
// runs after the first pass.
int RunBatchList(const std::vector<std::string>& casePaths, const std::string& outputPath, char separator = ',',
                 unsigned jobs = 1, const std::function<void()>& betweenPasses = {});

}  // namespace ventaro
