#pragma once
#include <optional>

#include "core/edition.h"
#include "core/steam_tables.h"

namespace ventaro {

// What a case is computed in, beside its own values: set for the run
// (--edition, VENTARO_EDITION) and passed down to whatever computes, checks
// or prints a case. A case may carry an edition of its own, which wins over
// the run's unless --edition gave that.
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
  bool editionGiven = false;  // by --edition
};

}  // namespace ventaro
