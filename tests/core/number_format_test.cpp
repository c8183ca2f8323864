#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "fixtures/german_locale.h"

namespace ventaro {
namespace {

const double kValues[] = {0.0,
                          -0.0,
                          0.5,
                          -0.6,
                          0.8,
                          0.125,
                          2.5,
                          1.0 / 3,
                          99.5,
                          -99.995,
                          1e-5,
                          9.9999e-5,
                          123456789,
                          1e7,
                          1e300,
                          DBL_MAX,
                          DBL_MIN,
                          5e-324,
                          -1.5e-310,
                          0.0009765625,
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN()};

std::string Printf(const char* format, int precision, double value) {
  std::vector<char> text(512);
  std::snprintf(text.data(), text.size(), format, precision, value);
  return text.data();
}

struct Form {
  const char* format;
  std::string (*ours)(double, int);
  std::vector<int> precisions;
};
const Form kForms[] = {
    {"%.*f", FixedNumber, {0, 1, 2, 4, 16}},
    {"%.*E", ScientificNumber, {0, 3, 16}},
    {"%.*g", GeneralNumber, {0, 1, 3, 6, 10, 17}},
    {"%#.*g", GeneralNumberWithZeros, {0, 1, 3, 6, 10}},
    {"%+.*f", [](double v, int p) { return WithPlusSign(FixedNumber(v, p)); }, {0, 2}},
};

// Every form against printf in the locale the test starts in ("C"), then the
// same texts in a German locale, where printf writes a comma.
TEST(NumberFormat, AsPrintfWritesInTheCLocale) {
  std::vector<std::string> expected;
  for (const Form& form : kForms)
    for (int p : form.precisions)
      for (double v : kValues) {
        expected.push_back(Printf(form.format, p, v));
        EXPECT_EQ(form.ours(v, p), expected.back()) << form.format << " " << p << " of " << v;
      }
  GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << "no German locale here (tools/prerequisites.sh tests makes one)";
  EXPECT_EQ(Printf("%.*f", 1, 0.5), "0,5");
  std::size_t i = 0;
  for (const Form& form : kForms)
    for (int p : form.precisions)
      for (double v : kValues) EXPECT_EQ(form.ours(v, p), expected[i++]) << form.format << " " << p << " of " << v;
}

TEST(NumberFormat, PaddedIntegerIsPrintfsZeroFlag) {
  for (long v : {0L, 5L, -5L, 12L, 123L, 2024L, -123L, LONG_MIN, LONG_MAX})
    for (int width : {0, 1, 2, 4, 25}) {
      char text[64];
      std::snprintf(text, sizeof text, "%0*ld", width, v);
      EXPECT_EQ(PaddedInteger(v, width), text) << v << " in " << width;
    }
}

// A whole word as a decimal number, in every locale.
TEST(NumberFormat, ReadDecimal) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"126.85", true, 126.85}, {"+1", true, 1},      {"-1.5e3", true, -1500}, {".5", true, 0.5},
      {"5.", true, 5},          {"1E+05", true, 1e5}, {"-0", true, 0},         {"0e-400", true, 0},
      {"1e308", true, 1e308},   {"", false, 0},       {"+", false, 0},         {"-", false, 0},
      {".", false, 0},          {"e5", false, 0},     {"1e", false, 0},        {"--1", false, 0},
      {"+-1", false, 0},        {" 1", false, 0},     {"1 ", false, 0},        {"1,5", false, 0},
      {"1.2.3", false, 0},      {"inf", false, 0},    {"-nan", false, 0},      {"0x1p3", false, 0},
      {"1e999", false, 0},      {"1e-400", false, 0}, {"1e-310", false, 0},
  };
  const auto check = [&] {
    for (const Case& c : cases) {
      double value = -7;
      EXPECT_EQ(ReadDecimal(c.text, value), c.ok) << c.text;
      EXPECT_EQ(value, c.ok ? c.value : -7) << c.text;
    }
  };
  check();
  GermanLocale german;
  if (!german.Active()) GTEST_SKIP() << "no German locale here (tools/prerequisites.sh tests makes one)";
  check();
}

}  // namespace
}  // namespace ventaro
