// Dynamic viscosity of water and steam, 1975 IAPS formulation, on the IFC-67 volume.
#include <cmath>
#include <string_view>

#include "fluids/numeric_guard.h"
#include "fluids/water_steam.h"

namespace ventaro {

namespace {

// b_ij: one line per power j of (rhobar - 1), along it the powers i = 0..5 of (1/Tbar - 1).
constexpr double kViscosityTable[5][6] = {
    {0.501938, 0.162888, -0.130356, 0.907919, -0.551119, 0.146543},
    {0.235622, 0.789393, 0.673665, 1.207552, 0.0670665, -0.0843370},
    {-0.274637, -0.743539, -0.959456, -0.687343, -0.497089, 0.195286},
    {0.145831, 0.263129, 0.347247, 0.213486, 0.100754, -0.032932},
    {-0.0270448, -0.0253093, -0.0267758, -0.0822904, 0.0602253, -0.0202595}};

// Only a single "Y" or "y" selects liquid; an empty flag, or a longer text such as "YES", falls to
// steam.
bool IsLiquidFlag(std::string_view flag) {
  return flag.size() == 1 && (flag[0] == 'Y' || flag[0] == 'y');
}

}  // namespace

// Multiplies a factor mu0, which depends on temperature alone, by an exponential in the reduced
// density; that density is the inverse of the volume from whichever subregion the flag picks.
float WaterSteamViscosity(double pr, double theta, std::string_view liquidFlag) {
  const double chi =
      IsLiquidFlag(liquidFlag) ? Ifc67VolumeSubregion1(pr, theta) : Ifc67VolumeSubregion2(pr, theta);
  // A volume of 0 marks a state the equations could not evaluate, and vbar is divided by below, so
  // it ends here as a viscosity of 0.
  if (!(chi > 0.0)) return 0.0f;

  const double tbar = theta * static_cast<double>(1.000046f);
  const double vbar = chi * static_cast<double>(1.007309f);
  const double rhobar = 1.0 / vbar;
  const double mu0 = std::sqrt(tbar) / (static_cast<double>(0.0181583f) +
                                        static_cast<double>(0.0177624f) / tbar +
                                        static_cast<double>(0.0105287f) / (tbar * tbar) -
                                        static_cast<double>(0.0036744f) / (tbar * tbar * tbar));

  const double u = 1.0 / tbar - 1.0;
  const double w = rhobar - 1.0;
  double s = 0.0;
  double wPower = 1.0;
  // wPower must advance only once a whole line is summed, since it is shared by its six
  // coefficients. At tbar = 1, u is 0 and just the first coefficient of each line counts.
  for (const auto& line : kViscosityTable) {
    double uPower = 1.0;
    for (double b : line) {
      s += b * uPower * wPower;
      uPower *= u;
    }
    wPower *= w;
  }
  const double mu = static_cast<double>(1E-6f) * mu0 * std::exp(rhobar * s);
  return fluids_detail::StoredFloat(mu);
}

}  // namespace ventaro
