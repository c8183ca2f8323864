#include "engine/tappings.h"

namespace ventaro {

namespace {
constexpr double kInch = 0.0254;  // m
}  // namespace

StolzTapTerms StolzTapTermsOf(Tappings tappings, double d) {
  using equation_detail::F;
  switch (tappings) {
    case Tappings::kFlange:
      return {d < F(0.05862f) ? F(0.039f) : F(0.002286f) / d, F(0.00085598f) / d};
    case Tappings::kRadius:
      return {F(0.039f), F(0.015839f)};
    case Tappings::kCorner:
    case Tappings::kNone:
      break;
  }
  return {};
}

TappingLengths TappingLengthsOf(Tappings tappings, double d) {
  switch (tappings) {
    case Tappings::kFlange:
      return {kInch / d, kInch / d};
    case Tappings::kRadius:
      return {1.0, 0.47};
    case Tappings::kCorner:
    case Tappings::kNone:
      break;
  }
  return {};
}

}  // namespace ventaro
