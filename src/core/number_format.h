#pragma once
#include <string>
#include <string_view>

namespace ventaro {

// Numbers as text the same in every locale. The interactive program takes the
// user's locale for its terminal, and the C library then writes and reads a
// decimal comma where that locale has one; these write what printf writes in
// the "C" locale, byte for byte, and read only a decimal point.

// printf's "%.*f".
std::string FixedNumber(double value, int decimals);
// printf's "%.*E".
std::string ScientificNumber(double value, int decimals);
// printf's "%.*g".
std::string GeneralNumber(double value, int precision);
// printf's "%#.*g": the trailing zeros and the point kept.
std::string GeneralNumberWithZeros(double value, int precision);
// printf's '+' flag: a plus sign before a text that has no sign.
std::string WithPlusSign(std::string text);
// printf's "%0*ld".
std::string PaddedInteger(long value, int width);

// Plain decimal text, never an exponent, which a spreadsheet reads and saves
// back unchanged: "0.00089069", "-12", "40000000000". The shortest that reads
// back as the same float; or value rounded to significant digits, its
// trailing zeros dropped. Not for infinities or NaN.
std::string ShortestPlainNumber(float value);
std::string PlainNumber(double value, int significant);

// A whole text as a finite decimal number (an optional sign, digits with at
// most one point, an optional exponent), else false: no blanks, no "inf",
// "nan" or hexadecimal, nothing beyond the range of a normal double.
bool ReadDecimal(std::string_view text, double& value);

}  // namespace ventaro
