#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace ventaro {

// The general number text of screens and printouts: a leading blank for a
// non-negative value or a minus sign, no trailing zeros, no zero before the
// point (".5"), exponent form with sign and two digits (1E-05) for magnitudes
// too large or too small for the plain form. The digits are the fewest that
// read back as the same float, at most seven: a value rounded to five digits
// shows five (9.8501E-04, not 9.850099E-04).
std::string NumberText(float value);

// NumberText in at most width characters (width 6 or more), for the cells of
// a table: a number too long for its cell is shown with fewer digits
// (-3.4028E+38 in 11), never wider.
std::string NumberTextWithin(float value, std::size_t width);

// The number text of files: no leading blank, and enough digits that the
// 32-bit value reads back exactly (".0525", "-.5", "1E-05").
std::string FileNumberText(float value);

// An integer in number text (leading blank when not negative).
std::string IntegerText(long value);

// Rounds to digits significant digits (digits above 6 count as 6), halves to
// even; magnitudes not above 1E-39 give 0.
float RoundSignificant(float value, int digits);

// Reads a number from the start of text as the field editor does: leading
// blanks skipped, then sign, digits with at most one point, optional exponent,
// as far as they go. No number at all reads as 0.
double ReadLeadingNumber(std::string_view text);

}  // namespace ventaro
