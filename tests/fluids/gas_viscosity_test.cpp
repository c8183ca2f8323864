#include "fluids/gas_viscosity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fluids/gerg2008.h"

namespace ventaro {
namespace {

// Methane at 300 K and 0.1 MPa, with its density by GERG-2008: the reference viscosity is
// 11.19 uPa.s; the correlation gives about 11.6, 3.5 % above it, inside the 4 % it states.
TEST(LeeGonzalezEakin, MethaneAt300KAndAtmosphericPressure) {
  GergComposition methane{};
  methane[0] = 1;
  const GergState state = GergMixture(methane).AtPressure(0.1e6, 300);
  ASSERT_EQ(state.status, GergState::Status::kOk);
  const double mu = LeeGonzalezEakinViscosity(state.molarMass, 300, state.density);
  EXPECT_NEAR(mu * 1e6, 11.6, 0.05);
  EXPECT_LT(std::fabs(mu * 1e6 - 11.19) / 11.19, 0.04);
}

// The method's worked example in the petroleum-engineering handbooks: a gas of molar mass
// 20.85 at 600 deg R (140 deg F) and 8.3 lb/ft3 has 0.0173 cP. The density term matters
// here (it raises the low-pressure value by some 44 %).
TEST(LeeGonzalezEakin, HandbookExampleAtHighDensity) {
  const double kelvin = 600 / 1.8;
  const double density = 8.3 * 16.0184634;  // kg/m3
  const double mu = LeeGonzalezEakinViscosity(20.85, kelvin, density);
  EXPECT_NEAR(mu * 1e3, 0.0173, 0.00005);  // cP, to the printed digits
  EXPECT_GT(mu / LeeGonzalezEakinViscosity(20.85, kelvin, 0), 1.4);
}

TEST(LeeGonzalezEakin, NoViscosityWithoutAState) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double molarMass, temperature, density;
  } cases[] = {{0, 300, 1}, {16, 0, 1}, {16, -10, 1}, {16, 300, -1}, {kNaN, 300, 1}, {16, kNaN, 1}, {16, 300, kNaN}};
  for (const auto& c : cases)
    EXPECT_EQ(LeeGonzalezEakinViscosity(c.molarMass, c.temperature, c.density), 0)
        << c.molarMass << " " << c.temperature << " " << c.density;
  // An absurd density overflows the exponent: no number rather than infinity.
  EXPECT_EQ(LeeGonzalezEakinViscosity(16, 300, 1e9), 0);
}

}  // namespace
}  // namespace ventaro
