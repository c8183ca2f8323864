#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace ventaro::fluid_test {

// Compares a value with a published figure to the digits the figure gives: within half a
// unit of its last digit, widened by half a 32-bit step where the value was stored as float
// or by a relative slack for 64-bit rounding noise.
enum class Stored { kFloat, kDouble };
inline ::testing::AssertionResult NearDigits(double actual, const std::string& expected,
                                             Stored stored = Stored::kFloat,
                                             double relativeSlack = 0.0) {
  const double value = std::strtod(expected.c_str(), nullptr);
  const auto exponentAt = expected.find_first_of("eE");
  const std::string mantissa = expected.substr(0, exponentAt);
  const int exponent =
      exponentAt == std::string::npos ? 0 : std::atoi(expected.c_str() + exponentAt + 1);
  const auto point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const float asFloat = static_cast<float>(value);
  const double floatStep = std::nextafter(std::fabs(asFloat), INFINITY) - std::fabs(asFloat);
  const double tolerance = 0.5 * std::pow(10.0, exponent - decimals) +
                           (stored == Stored::kFloat ? 0.5 * floatStep : 0.0) +
                           relativeSlack * std::fabs(value);
  if (std::isfinite(actual) && std::fabs(actual - value) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << std::to_string(actual) << " ("
                                       << std::scientific << actual << "), expected " << expected
                                       << " within " << tolerance;
}

}  // namespace ventaro::fluid_test
