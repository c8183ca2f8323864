#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace ventaro {

// Which formulation computes the properties of water and steam: the 1967 IFC formulation
// with the 1975 IAPS viscosity, or IAPWS-IF97 with the IAPWS 2008 viscosity. A property of
// the case, since its stored densities were computed by one of them.
enum class SteamTables : std::int8_t { kIfc67, kIf97 };

// "IFC-67" or "IF97", as the option, the case file and the meter list write them.
inline constexpr const char* SteamTablesName(SteamTables tables) {
  return tables == SteamTables::kIf97 ? "IF97" : "IFC-67";
}

// The name in either case, with or without the hyphen ("if97", "IFC67"); anything else none.
inline std::optional<SteamTables> ParseSteamTables(std::string_view text) {
  std::string_view known[] = {"IFC-67", "IFC67", "IF97", "IF-97"};
  for (std::size_t k = 0; k < std::size(known); ++k) {
    if (text.size() != known[k].size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
      same = same && c == known[k][i];
    }
    if (same) return k < 2 ? SteamTables::kIfc67 : SteamTables::kIf97;
  }
  return std::nullopt;
}

}  // namespace ventaro
