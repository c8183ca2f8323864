#pragma once
#include <string>

#include "formats/meter_list.h"
#include "sizing/list_row_case.h"

namespace ventaro {

// The case file name of a row by the Save dialog's rules: the `file` cell,
// else the `tag` cell, up to its first full stop and cut to 8 characters.
// Empty with error set when it has none or it is not a plain file name.
std::string ListCaseName(const ListRow& row, std::string& error);

}  // namespace ventaro
