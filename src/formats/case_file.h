#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "case/case_record.h"
#include "units/unit_set.h"

namespace ventaro {

// The fifteen CR LF lines of a case file, the unit set and the case inputs, then the
// extension block: a line for each extension the case holds (the gas composition), led by
// its keyword, and the lines of keywords unknown here as they were read (doc/case-file.md).
std::string WriteCaseFile(const UnitSet& units, const CaseRecord& record);

struct CaseFileRead {
  bool ok = false;
  std::string error;  // names the line and item when not ok
  UnitSet units;
  CaseRecord record;  // only the stored fields are set; meaningful only when ok
};

// The largest case file read: a few hundred bytes is usual, so anything
// larger is no case file. Read up to one byte more, so that ReadCaseFile can
// tell a file too large from one that ends early.
inline constexpr std::size_t kMaxCaseFileBytes = 1 << 20;

// The bounds of the extension lines a file may hold beyond those this program knows: more,
// or a longer line, is no case file this program wrote or could keep.
inline constexpr std::size_t kMaxKeptExtensionLines = 64;
inline constexpr std::size_t kMaxExtensionLineBytes = 4096;

CaseFileRead ReadCaseFile(std::string_view text);

}  // namespace ventaro
