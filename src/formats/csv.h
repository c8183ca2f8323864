#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ventaro {

// Comma-separated values as spreadsheets read them (RFC 4180): fields joined
// by commas, records ended by CR LF, a field between double quotes (its own
// quotes doubled) when it holds a comma, a double quote, CR or LF.
void AppendCsvField(std::string& out, std::string_view field);
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

}  // namespace ventaro
