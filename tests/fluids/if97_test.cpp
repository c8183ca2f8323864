// The computer-program verification values of the IF97 release and of the 2008 viscosity
// release, to their printed digits: they hold every coefficient of the equations.
#include "fluids/if97.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fluids/iapws08_viscosity.h"
#include "fluids/near_digits.h"

namespace ventaro {
namespace {

using fluid_test::NearDigits;
using fluid_test::Stored;

// One column of a verification table: v in m3/kg, h, u in kJ/kg, s, cp in kJ/(kg K), w in m/s.
struct GibbsPoint {
  double temperature;  // K
  double pressure;     // MPa
  const char* v;
  const char* h;
  const char* u;
  const char* s;
  const char* cp;
  const char* w;
};

void ExpectPoint(const if97::State& st, const GibbsPoint& e) {
  SCOPED_TRACE(::testing::Message() << e.temperature << " K, " << e.pressure << " MPa");
  EXPECT_TRUE(NearDigits(1.0 / st.density, e.v, Stored::kDouble));
  EXPECT_TRUE(NearDigits(st.enthalpy / 1E3, e.h, Stored::kDouble));
  EXPECT_TRUE(NearDigits(st.internalEnergy / 1E3, e.u, Stored::kDouble));
  EXPECT_TRUE(NearDigits(st.entropy / 1E3, e.s, Stored::kDouble));
  EXPECT_TRUE(NearDigits(st.isobaricHeat / 1E3, e.cp, Stored::kDouble));
  EXPECT_TRUE(NearDigits(st.soundSpeed, e.w, Stored::kDouble));
}

TEST(If97, Region1MatchesTable5) {
  const GibbsPoint points[] = {
      {300, 3, "0.100215168e-2", "0.115331273e3", "0.112324818e3", "0.392294792", "0.417301218e1", "0.150773921e4"},
      {300, 80, "0.971180894e-3", "0.184142828e3", "0.106448356e3", "0.368563852", "0.401008987e1", "0.163469054e4"},
      {500, 3, "0.120241800e-2", "0.975542239e3", "0.971934985e3", "0.258041912e1", "0.465580682e1", "0.124071337e4"},
  };
  for (const GibbsPoint& e : points) ExpectPoint(if97::Region1(e.pressure * 1E6, e.temperature), e);
}

TEST(If97, Region2MatchesTable15) {
  const GibbsPoint points[] = {
      {300, 0.0035, "0.394913866e2", "0.254991145e4", "0.241169160e4", "0.852238967e1", "0.191300162e1",
       "0.427920172e3"},
      {700, 0.0035, "0.923015898e2", "0.333568375e4", "0.301262819e4", "0.101749996e2", "0.208141274e1",
       "0.644289068e3"},
      {700, 30, "0.542946619e-2", "0.263149474e4", "0.246861076e4", "0.517540298e1", "0.103505092e2", "0.480386523e3"},
  };
  for (const GibbsPoint& e : points) ExpectPoint(if97::Region2(e.pressure * 1E6, e.temperature), e);
}

TEST(If97, Region3MatchesTable33) {
  struct Point {
    double temperature, density;
    const char *p, *h, *u, *s, *cp, *w;
  };
  const Point points[] = {
      {650, 500, "0.255837018e2", "0.186343019e4", "0.181226279e4", "0.405427273e1", "0.138935717e2", "0.502005554e3"},
      {650, 200, "0.222930643e2", "0.237512401e4", "0.226365868e4", "0.485438792e1", "0.446579342e2", "0.383444594e3"},
      {750, 500, "0.783095639e2", "0.225868845e4", "0.210206932e4", "0.446971906e1", "0.634165359e1", "0.760696041e3"},
  };
  for (const Point& e : points) {
    SCOPED_TRACE(::testing::Message() << e.temperature << " K, " << e.density << " kg/m3");
    const if97::State st = if97::Region3(e.density, e.temperature);
    EXPECT_TRUE(NearDigits(st.pressure / 1E6, e.p, Stored::kDouble));
    EXPECT_TRUE(NearDigits(st.enthalpy / 1E3, e.h, Stored::kDouble));
    EXPECT_TRUE(NearDigits(st.internalEnergy / 1E3, e.u, Stored::kDouble));
    EXPECT_TRUE(NearDigits(st.entropy / 1E3, e.s, Stored::kDouble));
    EXPECT_TRUE(NearDigits(st.isobaricHeat / 1E3, e.cp, Stored::kDouble));
    EXPECT_TRUE(NearDigits(st.soundSpeed, e.w, Stored::kDouble));
  }
}

// The inverse finds the density of each table point back from its pressure, the vapour-like
// root below the critical temperature included.
TEST(If97, Region3AtPressureFindsTheDensityBack) {
  struct Point {
    double temperature, density;
  };
  for (const Point& e : {Point{650, 500}, Point{650, 200}, Point{750, 500}, Point{630, 110}, Point{700, 250}}) {
    const double p = if97::Region3(e.density, e.temperature).pressure;
    EXPECT_NEAR(if97::Region3AtPressure(p, e.temperature).density, e.density, 1E-9 * e.density)
        << e.temperature << " K, " << e.density << " kg/m3";
  }
}

TEST(If97, SaturationLineMatchesTables35And36) {
  struct Pair {
    double value;
    const char* expected;
  };
  for (const Pair& e : {Pair{300, "0.353658941e-2"}, Pair{500, "0.263889776e1"}, Pair{600, "0.123443146e2"}})
    EXPECT_TRUE(NearDigits(if97::SaturationPressure(e.value) / 1E6, e.expected, Stored::kDouble)) << e.value;
  for (const Pair& e : {Pair{0.1, "0.372755919e3"}, Pair{1, "0.453035632e3"}, Pair{10, "0.584149488e3"}})
    EXPECT_TRUE(NearDigits(if97::SaturationTemperature(e.value * 1E6), e.expected, Stored::kDouble)) << e.value;
}

TEST(If97, BoundaryBetweenRegions2And3) {
  EXPECT_TRUE(NearDigits(if97::BoundaryPressure23(623.15) / 1E6, "0.165291643e2", Stored::kDouble));
  EXPECT_TRUE(NearDigits(if97::BoundaryTemperature23(0.165291643e8), "0.623150000e3", Stored::kDouble));
}

// Table 4 of the viscosity release: the correlating equation with mu2 = 1, in uPa.s.
TEST(Iapws08Viscosity, MatchesTable4) {
  struct Point {
    double temperature, density;
    const char* mu;
  };
  const Point points[] = {
      {298.15, 998, "889.735100"}, {298.15, 1200, "1437.649467"}, {373.15, 1000, "307.883622"},
      {433.15, 1, "14.538324"},    {433.15, 1000, "217.685358"},  {873.15, 1, "32.619287"},
      {873.15, 100, "35.802262"},  {873.15, 600, "77.430195"},    {1173.15, 1, "44.217245"},
      {1173.15, 100, "47.640433"}, {1173.15, 400, "64.154608"},
  };
  for (const Point& e : points)
    EXPECT_TRUE(NearDigits(Iapws08Viscosity(e.density, e.temperature) * 1E6, e.mu, Stored::kDouble))
        << e.temperature << " K, " << e.density << " kg/m3";
}

TEST(If97, UnusableInputsGiveAnEmptyState) {
  EXPECT_EQ(if97::Region1(-1, 300).density, 0);
  EXPECT_EQ(if97::Region2(0, 300).density, 0);
  EXPECT_EQ(if97::Region3AtPressure(std::nan(""), 700).density, 0);
  EXPECT_EQ(Iapws08Viscosity(0, 300), 0);
}

}  // namespace
}  // namespace ventaro
