#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ventaro {

// The Unicode character that shows a code page 437 byte (00h shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t c);

// Code page 437 text as UTF-8, for the terminal and for comparing with a
// captured terminal screen.
std::string Cp437ToUtf8(std::string_view text);

// The code page 437 byte of a typed Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t c);

}  // namespace ventaro
