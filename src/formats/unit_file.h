#pragma once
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

UnitFileRead ReadUnitFile(std::string_view text);

}  // namespace ventaro
