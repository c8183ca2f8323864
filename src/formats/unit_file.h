#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "units/unit_set.h"

namespace ventaro {

// The eight CR LF lines of a unit file (the set's name is not stored).
std::string WriteUnitFile(const UnitSet& units);

struct UnitFileRead {
  bool ok = false;
  std::string error;
  UnitSet units;  // name left empty; the caller sets the file's base name
};

// The largest unit file read: eight short lines are usual. Read up to one byte
// more, so that ReadUnitFile can tell a file too large from one that ends early.
inline constexpr std::size_t kMaxUnitFileBytes = 1 << 20;

UnitFileRead ReadUnitFile(std::string_view text);

}  // namespace ventaro
