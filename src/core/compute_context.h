#pragma once
#include <optional>

#include "core/edition.h"
#include "core/steam_tables.h"

namespace ventaro {

// What a case is computed in, beside its own values: set once for the run
// (--edition, VENTARO_EDITION) and passed down to whatever computes, checks
// or prints a case.
struct ComputeContext {
  constexpr ComputeContext() = default;
  constexpr ComputeContext(Edition e, std::optional<SteamTables> tables = std::nullopt)
      : edition(e), steamTables(tables) {}

  Edition edition = Edition::k1980;
  // --steam: the steam tables of every case of the run; none: a new case takes IFC-67 and a
  // loaded case keeps its own.
  std::optional<SteamTables> steamTables;
  // --normalise: a gas composition more than 1 % from 100 % is normalised, not refused.
  bool normaliseCompositions = false;
};

}  // namespace ventaro
