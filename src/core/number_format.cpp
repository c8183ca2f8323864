#include "core/number_format.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ventaro {

namespace {

// std::to_chars ignores the locale; with a precision it writes what printf
// writes in the "C" locale.
template <typename... Format>
std::string Chars(double value, Format... format) {
  std::string text(64, '\0');
  for (;;) {
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), value, format...);
    if (ec == std::errc()) {
      text.resize(static_cast<std::size_t>(end - text.data()));
      return text;
    }
    text.resize(text.size() * 2);  // a fixed form of a large value
  }
}

// The scientific text of to_chars ("-1.25e-04") laid out without its
// exponent, the trailing zeros of its digits dropped.
std::string WithoutExponent(std::string_view scientific) {
  const bool negative = scientific.front() == '-';
  if (negative) scientific.remove_prefix(1);
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+' ? 1 : 0), scientific.data() + scientific.size(),
                  exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (digits == "0") return out + "0";
  if (exponent < 0) return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto whole = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
  return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace

std::string ShortestPlainNumber(float value) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
  return WithoutExponent(std::string_view(text, static_cast<std::size_t>(end - text)));
}

std::string PlainNumber(double value, int significant) {
  return WithoutExponent(Chars(value, std::chars_format::scientific, significant - 1));
}

std::string FixedNumber(double value, int decimals) { return Chars(value, std::chars_format::fixed, decimals); }

std::string ScientificNumber(double value, int decimals) {
  std::string text = Chars(value, std::chars_format::scientific, decimals);
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');  // "1.5E+02", "INF" as printf
  return text;
}

std::string GeneralNumber(double value, int precision) { return Chars(value, std::chars_format::general, precision); }

std::string GeneralNumberWithZeros(double value, int precision) {
  if (!std::isfinite(value)) return GeneralNumber(value, precision);
  const int p = precision > 0 ? precision : 1;
  // The exponent after rounding to p digits chooses the form, as printf does.
  std::string text = Chars(value, std::chars_format::scientific, p - 1);
  const std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  if (exponent >= -4 && exponent < p) text = Chars(value, std::chars_format::fixed, p - 1 - exponent);
  if (text.find('.') == std::string::npos) {
    const std::size_t at = text.find('e');
    text.insert(at == std::string::npos ? text.size() : at, 1, '.');
  }
  return text;
}

std::string WithPlusSign(std::string text) {
  if (text.empty() || text.front() != '-') text.insert(text.begin(), '+');
  return text;
}

std::string PaddedInteger(long value, int width) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  std::string text(digits, end);
  const std::size_t sign = value < 0 ? 1 : 0;
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    text.insert(sign, static_cast<std::size_t>(width) - text.size(), '0');
  return text;
}

bool ReadDecimal(std::string_view text, double& value) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A digit or the point first: no second sign, no "inf" or "nan".
  if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return false;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
  if (v != 0 && v < DBL_MIN) return false;  // below the normal range, as strtod's ERANGE
  value = negative ? -v : v;
  return true;
}

}  // namespace ventaro
