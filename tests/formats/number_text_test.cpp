#include "formats/number_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace ventaro {
namespace {

TEST(NumberText, GeneralForms) {
  struct Case {
    float value;
    const char* shown;
    const char* file;
  } cases[] = {
      {0.0f, " 0", "0"},
      {0.5f, " .5", ".5"},
      {-0.5f, "-.5", "-.5"},
      {0.0525f, " .0525", ".0525"},
      {1e-5f, " 1E-05", "1E-05"},
      {1.26e-4f, " 1.26E-04", "1.26E-04"},
      {2.77778e-4f, " 2.77778E-04", "2.77778E-04"},
      {0.001f, " .001", ".001"},
      {100000.0f, " 100000", "100000"},
      {101325.0f, " 101325", "101325"},
      {9.80665f, " 9.80665", "9.80665"},
      {1e7f, " 1E+07", "1E+07"},
      {9999999.0f, " 9999999", "9999999"},
      {1e8f, " 1E+08", "1E+08"},
      {-16.01846f, "-16.01846", "-16.01846"},
      {998.32f, " 998.32", "998.32"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.shown) << c.value;
    EXPECT_EQ(FileNumberText(c.value), c.file) << c.value;
  }
}

TEST(NumberText, SevenSignificantDigitsOnScreen) {
  EXPECT_EQ(NumberText(1.0f / 3.0f), " .3333333");
  EXPECT_EQ(NumberText(0.1f), " .1");
  EXPECT_EQ(NumberText(123456789.0f), " 1.234568E+08");
}

TEST(NumberText, RoundedValuesShowTheirOwnDigits) {
  // The float nearest a rounded value prints as that value, not as the seven
  // digits of its binary approximation.
  struct Case {
    float value;
    int digits;
    const char* shown;
  } cases[] = {
      {9.850099e-4f, 5, " 9.8501E-04"},  {-6.4149e-4f, 3, "-6.41E-04"}, {0.72564f, 4, " .7256"},
      {165714.2f, 5, " 165710"},         {1.0000001f, 5, " 1"},         {3.3333333e-8f, 6, " 3.33333E-08"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(RoundSignificant(c.value, c.digits)), c.shown) << c.value;
}

// Significant digits of a number text ("-.00123" has 3, "1.5E+20" has 2).
int SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text.substr(0, text.find('E')))
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits.push_back(c);
  return static_cast<int>(digits.size());
}

TEST(NumberText, ShownTextReadsBackAsTheSameFloatWhenSevenDigitsDo) {
  std::mt19937 rng(2718);
  std::uniform_int_distribution<std::uint32_t> bits;
  int checked = 0;
  for (int i = 0; i < 100000; ++i) {
    std::uint32_t b = bits(rng);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (!std::isfinite(f) || f == 0) continue;
    const float rounded = RoundSignificant(f, 1 + i % 6);
    const std::string text = NumberText(rounded);
    ASSERT_LE(SignificantDigits(text), 7) << text;
    // A float that needs eight or nine digits (a half-way rounding) keeps seven.
    if (SignificantDigits(FileNumberText(rounded)) > 7) continue;
    ++checked;
    ASSERT_EQ(static_cast<float>(ReadLeadingNumber(text)), rounded) << text;
    ASSERT_EQ(text.substr(1), FileNumberText(std::fabs(rounded))) << text;
  }
  EXPECT_GT(checked, 90000);
}

TEST(NumberText, WithinAWidthFallsBackToFewerDigits) {
  struct Case {
    float value;
    std::size_t width;
    const char* shown;
  } cases[] = {
      {3.4028235e38f, 11, " 3.4028E+38"}, {-3.4028235e38f, 11, "-3.4028E+38"}, {-3.4028235e38f, 6, "-3E+38"},
      {9.9999999e37f, 8, " 1E+38"},       {-1.2345678e-20f, 10, "-1.235E-20"},  {-.001234567f, 11, "-.001234567"},
      {-.001234567f, 8, "-.001235"},       {0.5f, 6, " .5"},                     {0.0f, 6, " 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberTextWithin(c.value, c.width), c.shown) << c.value;
  std::mt19937 rng(99);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 50000; ++i) {
    std::uint32_t b = bits(rng);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (!std::isfinite(f)) continue;
    ASSERT_LE(NumberTextWithin(f, 11).size(), 11u) << f;
  }
}

TEST(NumberText, FileTextReadsBackEveryFloatExactly) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 200000; ++i) {
    std::uint32_t b = bits(rng);
    float f;
    std::memcpy(&f, &b, sizeof f);
    if (!std::isfinite(f)) continue;
    std::string text = FileNumberText(f);
    float back = static_cast<float>(ReadLeadingNumber(text));
    if (f == 0) {
      EXPECT_EQ(back, 0.0f);
      continue;
    }
    ASSERT_EQ(back, f) << text;
  }
}

TEST(RoundSignificant, Examples) {
  EXPECT_FLOAT_EQ(RoundSignificant(123.4567f, 4), 123.5f);
  EXPECT_FLOAT_EQ(RoundSignificant(0.00123456f, 3), 0.00123f);
  EXPECT_FLOAT_EQ(RoundSignificant(-98765.4f, 6), -98765.4f);
  EXPECT_EQ(RoundSignificant(1e-40f, 3), 0.0f);
  EXPECT_EQ(RoundSignificant(2.5f, 1), 2.0f);   // half to even
  EXPECT_EQ(RoundSignificant(3.5f, 1), 4.0f);
  EXPECT_FLOAT_EQ(RoundSignificant(1.23456789f, 9), 1.23457f);  // digits above 6 count as 6
}

TEST(ReadLeadingNumber, FieldEditorReading) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"2E3", 2000},  {"  .5", 0.5},   {"-.5", -0.5}, {"1\xB0" "3", 1}, {"E5", 0},  {"-", 0},
      {"", 0},        {"1.5.5", 1.5},  {"2E", 2},     {"2E+", 2},       {"+7", 7},  {"1e-2", 0.01},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadLeadingNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isfinite(ReadLeadingNumber("1E999")));
}

}  // namespace
}  // namespace ventaro
