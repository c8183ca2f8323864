#include "fluids/gas_viscosity.h"

#include <cmath>

#include "fluids/numeric_guard.h"

namespace ventaro {

double LeeGonzalezEakinViscosity(double molarMass, double temperature, double density) {
  if (!(molarMass > 0) || !(temperature > 0) || !(density >= 0)) return 0;
  // The correlation is written in degrees Rankine, g/cm3 and centipoise.
  const double rankine = 1.8 * temperature;
  const double rho = density / 1000;
  const double k = (9.4 + 0.02 * molarMass) * std::pow(rankine, 1.5) / (209 + 19 * molarMass + rankine);
  const double x = 3.5 + 986 / rankine + 0.01 * molarMass;
  const double y = 2.4 - 0.2 * x;
  const double centipoise = 1e-4 * k * std::exp(x * std::pow(rho, y));
  return fluids_detail::FiniteOr(centipoise * 1e-3, 0);
}

}  // namespace ventaro
