#pragma once
#include <string>
#include <vector>

namespace ventaro {

// --files-from FILE: the case file names in FILE ("-" for standard input),
// one a line, appended to names in their order. A CR before the line end is
// not part of the name; empty lines are skipped. False, with error set
// ("cannot read FILE: ..."), when the file cannot be read or a line holds a
// NUL byte.
bool ReadFilesFrom(const std::string& path, std::vector<std::string>& names, std::string& error);

}  // namespace ventaro
