#include "formats/number_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "core/number_format.h"

namespace ventaro {
namespace {

// A finite non-zero value as its significant digits and the decimal exponent
// of the first digit: value = 0.d1d2d3... x 10^(exponent + 1).
struct Digits {
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;    // scientific exponent of the first digit
};

Digits FromScientific(const char* text) {
  // text looks like "d.ddddde[+-]xx" or "de[+-]xx"
  Digits d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  if (*p == 'e') std::from_chars(p + (p[1] == '+' ? 2 : 1), p + std::strlen(p), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The float's exact value rounded to significant digits (1..9).
Digits DigitsOf(float magnitude, int significant) {
  // to_chars ignores the locale, so a decimal comma never sneaks in.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf - 1, static_cast<double>(magnitude), std::chars_format::scientific,
                           significant - 1);
  *res.ptr = '\0';
  return FromScientific(buf);
}

// The fewest digits that read back to the same 32-bit value.
Digits ShortestDigits(float magnitude) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific);
  *res.ptr = '\0';
  return FromScientific(buf);
}

// Plain form for 1E-3 <= |x| < 1E7, exponent form otherwise.
std::string Layout(const Digits& d) {
  const std::string& s = d.digits;
  int e = d.exponent;
  std::string out;
  if (e >= -3 && e <= 6) {
    if (e >= 0) {
      for (int i = 0; i <= e; ++i) out.push_back(i < static_cast<int>(s.size()) ? s[i] : '0');
      if (static_cast<int>(s.size()) > e + 1) {
        out.push_back('.');
        out.append(s, e + 1, std::string::npos);
      }
    } else {
      out.push_back('.');
      out.append(static_cast<std::size_t>(-e - 1), '0');
      out.append(s);
    }
    return out;
  }
  out.push_back(s[0]);
  if (s.size() > 1) {
    out.push_back('.');
    out.append(s, 1, std::string::npos);
  }
  out += e < 0 ? "E-" : "E+";
  out += PaddedInteger(e < 0 ? -e : e, 2);
  return out;
}

std::string Special(float value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Inf" : "Inf";
}

// The digits of the number text: the shortest that read back as the same
// float (a value rounded to five digits prints with five), or seven when the
// float needs more than that.
Digits ShownDigits(float magnitude) {
  Digits d = ShortestDigits(magnitude);
  if (d.digits.size() > 7) d = DigitsOf(magnitude, 7);
  return d;
}

std::string Signed(float value, const Digits& d) {
  std::string text(1, value < 0 ? '-' : ' ');
  return text += Layout(d);
}

}  // namespace

std::string NumberText(float value) {
  if (!std::isfinite(value)) {
    std::string text = value < 0 ? "" : " ";
    return text += Special(value);
  }
  if (value == 0) return " 0";
  return Signed(value, ShownDigits(std::fabs(value)));
}

std::string NumberTextWithin(float value, std::size_t width) {
  std::string text = NumberText(value);
  if (text.size() <= width || !std::isfinite(value)) return text;
  const float magnitude = std::fabs(value);
  for (int digits = static_cast<int>(ShownDigits(magnitude).digits.size()) - 1; digits >= 1; --digits) {
    text = Signed(value, DigitsOf(magnitude, digits));
    if (text.size() <= width) return text;
  }
  return text;
}

std::string FileNumberText(float value) {
  if (!std::isfinite(value)) return Special(value);
  if (value == 0) return "0";
  std::string body = Layout(ShortestDigits(std::fabs(value)));
  return value < 0 ? "-" + body : body;
}

std::string IntegerText(long value) {
  std::string text = value < 0 ? "" : " ";
  return text += std::to_string(value);
}

float RoundSignificant(float value, int digits) {
  if (digits > 6) digits = 6;
  double v = value;
  if (!std::isfinite(v)) return value;
  if (std::fabs(v) <= 1E-39) return 0.0f;
  int k = (digits - 1) - static_cast<int>(std::floor(std::log(std::fabs(v)) / std::log(10.0)));
  double scale = std::pow(10.0, k);
  double n = std::nearbyint(v * scale);  // the default rounding mode takes halves to even
  double r = n / scale;
  if (std::fabs(r) > FLT_MAX) return value;
  return static_cast<float>(r);
}

double ReadLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string num;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) num.push_back(text[i++]);
  bool digits = false, point = false;
  while (i < text.size()) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    num.push_back(c);
    ++i;
  }
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    std::string exp = "E";
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp.push_back(text[j++]);
    bool expDigits = false;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      exp.push_back(text[j++]);
      expDigits = true;
    }
    if (expDigits) num += exp;
  }
  // from_chars, unlike strtod, ignores the locale: the decimal point is always '.'.
  const char* first = num.c_str();
  const char* last = first + num.size();
  const bool negative = *first == '-';
  if (*first == '+' || *first == '-') ++first;
  double v = 0;
  const auto res = std::from_chars(first, last, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Too large reads as the largest double, too small as 0.
    const char* e = std::find(first, last, 'E');
    const bool wholeDigit =
        std::find_if(first, std::find(first, e, '.'), [](char c) { return c > '0'; }) != std::find(first, e, '.');
    const bool tiny = (e != last && e[1] == '-') || (e == last && !wholeDigit);
    v = tiny ? 0.0 : DBL_MAX;
  }
  return negative ? -v : v;
}

}  // namespace ventaro
