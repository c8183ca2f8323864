#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace ventaro {

// Which edition of ISO 5167 supplies the discharge coefficients, expansion
// factors, orifice limits and coefficient uncertainties. A property of the
// run, never of a case file.
enum class Edition : std::int16_t { k1980, k2003 };

// "1980" or "2003"; anything else has no edition.
inline std::optional<Edition> ParseEdition(std::string_view text) {
  if (text == "1980") return Edition::k1980;
  if (text == "2003") return Edition::k2003;
  return std::nullopt;
}

// The name printed and shown for the edition, "ISO 5167:2003".
inline constexpr const char* EditionName(Edition edition) {
  return edition == Edition::k2003 ? "ISO 5167:2003" : "ISO 5167:1980";
}

}  // namespace ventaro
