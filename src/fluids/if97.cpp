// The IF97 basic equations: the Gibbs functions of regions 1 and 2, the Helmholtz function of
// region 3, the saturation-pressure equation and its backward equation, the B23 boundary.
// Coefficients as the release prints them.
#include "fluids/if97.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "fluids/numeric_guard.h"

namespace ventaro::if97 {

using fluids_detail::IntPow;

namespace {

struct Term {
  int i;
  int j;
  double n;
};

// Region 1: gamma = sum n (7.1 - pi)^I (tau - 1.222)^J, p* = 16.53 MPa, T* = 1386 K.
constexpr Term kRegion1[] = {
    {0, -2, 0.14632971213167},        {0, -1, -0.84548187169114},       {0, 0, -0.37563603672040E1},
    {0, 1, 0.33855169168385E1},       {0, 2, -0.95791963387872},        {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501E-1},     {0, 5, 0.81214629983568E-3},      {1, -9, 0.28319080123804E-3},
    {1, -7, -0.60706301565874E-3},    {1, -1, -0.18990068218419E-1},    {1, 0, -0.32529748770505E-1},
    {1, 1, -0.21841717175414E-1},     {1, 3, -0.52838357969930E-4},     {2, -3, -0.47184321073267E-3},
    {2, 0, -0.30001780793026E-3},     {2, 1, 0.47661393906987E-4},      {2, 3, -0.44141845330846E-5},
    {2, 17, -0.72694996297594E-15},   {3, -4, -0.31679644845054E-4},    {3, 0, -0.28270797985312E-5},
    {3, 6, -0.85205128120103E-9},     {4, -5, -0.22425281908000E-5},    {4, -2, -0.65171222895601E-6},
    {4, 10, -0.14341729937924E-12},   {5, -8, -0.40516996860117E-6},    {8, -11, -0.12734301741641E-8},
    {8, -6, -0.17424871230634E-9},    {21, -29, -0.68762131295531E-18}, {23, -31, 0.14478307828521E-19},
    {29, -38, 0.26335781662795E-22},  {30, -39, -0.11947622640071E-22}, {31, -40, 0.18228094581404E-23},
    {32, -41, -0.93537087292458E-25},
};

// Region 2, ideal-gas part: gamma0 = ln pi + sum n tau^J, p* = 1 MPa, T* = 540 K.
constexpr Term kRegion2Ideal[] = {
    {0, 0, -0.96927686500217E1},  {0, 1, 0.10086655968018E2}, {0, -5, -0.56087911283020E-2},
    {0, -4, 0.71452738081455E-1}, {0, -3, -0.40710498223928}, {0, -2, 0.14240819171444E1},
    {0, -1, -0.43839511319450E1}, {0, 2, -0.28408632460772},  {0, 3, 0.21268463753307E-1},
};

// Region 2, residual part: gammar = sum n pi^I (tau - 0.5)^J.
constexpr Term kRegion2Residual[] = {
    {1, 0, -0.17731742473213E-2},    {1, 1, -0.17834862292358E-1},    {1, 2, -0.45996013696365E-1},
    {1, 3, -0.57581259083432E-1},    {1, 6, -0.50325278727930E-1},    {2, 1, -0.33032641670203E-4},
    {2, 2, -0.18948987516315E-3},    {2, 4, -0.39392777243355E-2},    {2, 7, -0.43797295650573E-1},
    {2, 36, -0.26674547914087E-4},   {3, 0, 0.20481737692309E-7},     {3, 1, 0.43870667284435E-6},
    {3, 3, -0.32277677238570E-4},    {3, 6, -0.15033924542148E-2},    {3, 35, -0.40668253562649E-1},
    {4, 1, -0.78847309559367E-9},    {4, 2, 0.12790717852285E-7},     {4, 3, 0.48225372718507E-6},
    {5, 7, 0.22922076337661E-5},     {6, 3, -0.16714766451061E-10},   {6, 16, -0.21171472321355E-2},
    {6, 35, -0.23895741934104E2},    {7, 0, -0.59059564324270E-17},   {7, 11, -0.12621808899101E-5},
    {7, 25, -0.38946842435739E-1},   {8, 8, 0.11256211360459E-10},    {8, 36, -0.82311340897998E1},
    {9, 13, 0.19809712802088E-7},    {10, 4, 0.10406965210174E-18},   {10, 10, -0.10234747095929E-12},
    {10, 14, -0.10018179379511E-8},  {16, 29, -0.80882908646985E-10}, {16, 50, 0.10693031879409},
    {18, 57, -0.33662250574171},     {20, 20, 0.89185845355421E-24},  {20, 35, 0.30629316876232E-12},
    {20, 48, -0.42002467698208E-5},  {21, 21, -0.59056029685639E-25}, {22, 53, 0.37826947613457E-5},
    {23, 39, -0.12768608934681E-14}, {24, 26, 0.73087610595061E-28},  {24, 40, 0.55414715350778E-16},
    {24, 58, -0.94369707241210E-6},
};

// Region 3: phi = n1 ln delta + sum n delta^I tau^J (from the second term), rho* = 322 kg/m3,
// T* = 647.096 K.
constexpr double kRegion3Log = 0.10658070028513E1;
constexpr Term kRegion3[] = {
    {0, 0, -0.15732845290239E2},   {0, 1, 0.20944396974307E2},    {0, 2, -0.76867707878716E1},
    {0, 7, 0.26185947787954E1},    {0, 10, -0.28080781148620E1},  {0, 12, 0.12053369696517E1},
    {0, 23, -0.84566812812502E-2}, {1, 2, -0.12654315477714E1},   {1, 6, -0.11524407806681E1},
    {1, 15, 0.88521043984318},     {1, 17, -0.64207765181607},    {2, 0, 0.38493460186671},
    {2, 2, -0.85214708824206},     {2, 6, 0.48972281541877E1},    {2, 7, -0.30502617256965E1},
    {2, 22, 0.39420536879154E-1},  {2, 26, 0.12558408424308},     {3, 0, -0.27999329698710},
    {3, 2, 0.13899799569460E1},    {3, 4, -0.20189915023570E1},   {3, 16, -0.82147637173963E-2},
    {3, 26, -0.47596035734923},    {4, 0, 0.43984074473500E-1},   {4, 2, -0.44476435428739},
    {4, 4, 0.90572070719733},      {4, 26, 0.70522450087967},     {5, 1, 0.10770512626332},
    {5, 3, -0.32913623258954},     {5, 26, -0.50871062041158},    {6, 0, -0.22175400873096E-1},
    {6, 2, 0.94260751665092E-1},   {6, 26, 0.16436278447961},     {7, 2, -0.13503372241348E-1},
    {8, 26, -0.14834345352472E-1}, {9, 2, 0.57922953628084E-3},   {9, 26, 0.32308904703711E-2},
    {10, 0, 0.80964802996215E-4},  {10, 1, -0.16557679795037E-3}, {11, 26, -0.44923899061815E-4},
};

// Region 4: the saturation-line equation, n1..n10 at index 1..10.
constexpr double kSaturation[11] = {0.0,
                                    0.11670521452767E4,
                                    -0.72421316703206E6,
                                    -0.17073846940092E2,
                                    0.12020824702470E5,
                                    -0.32325550322333E7,
                                    0.14915108613530E2,
                                    -0.48232657361591E4,
                                    0.40511340542057E6,
                                    -0.23855557567849,
                                    0.65017534844798E3};

// The B23 equation, n1..n5 at index 1..5.
constexpr double kBoundary23[6] = {
    0.0, 0.34805185628969E3, -0.11671859879975E1, 0.10192970039326E-2, 0.57254459862746E3, 0.13918839778870E2};

// A function of two reduced variables a, b and its derivatives up to the second order.
struct Derivatives {
  double f = 0, a = 0, b = 0, aa = 0, ab = 0, bb = 0;
};

// The powers x^e for e from low to high (at most 127 of them), built by multiplication once
// for all the terms of a table.
class Powers {
 public:
  Powers(double x, int low, int high) : low_(low) {
    values_[-low] = 1.0;
    for (int e = 1; e <= high; ++e) values_[e - low] = values_[e - 1 - low] * x;
    for (int e = -1; e >= low; --e) values_[e - low] = values_[e + 1 - low] / x;
  }
  double operator()(int e) const { return values_[e - low_]; }

 private:
  int low_;
  double values_[128] = {};
};

// sum n x^I y^J and its derivatives in x and y, over exponents within [iLow, iHigh] and
// [jLow, jHigh]. A derivative whose factor is 0 is not looked up (its power may be infinite).
Derivatives PowerSeries(const Term* terms, int count, double x, double y, int iLow, int iHigh, int jLow, int jHigh) {
  const Powers xp(x, iLow, iHigh);
  const Powers yp(y, jLow, jHigh);
  Derivatives d;
  for (int k = 0; k < count; ++k) {
    const Term& t = terms[k];
    const double xi = xp(t.i), yj = yp(t.j);
    const double xi1 = t.i == 0 ? 0.0 : t.i * xp(t.i - 1);
    const double yj1 = t.j == 0 ? 0.0 : t.j * yp(t.j - 1);
    const double xi2 = t.i == 0 || t.i == 1 ? 0.0 : t.i * (t.i - 1) * xp(t.i - 2);
    const double yj2 = t.j == 0 || t.j == 1 ? 0.0 : t.j * (t.j - 1) * yp(t.j - 2);
    d.f += t.n * xi * yj;
    d.a += t.n * xi1 * yj;
    d.b += t.n * xi * yj1;
    d.aa += t.n * xi2 * yj;
    d.ab += t.n * xi1 * yj1;
    d.bb += t.n * xi * yj2;
  }
  return d;
}

// Over the exponent range of a table, from two below its least exponent (the second
// derivatives) and never above 0 (x^0), to its greatest.
template <std::size_t N>
Derivatives PowerSeries(const Term (&terms)[N], double x, double y) {
  int iLow = 0, iHigh = 0, jLow = 0, jHigh = 0;
  for (const Term& t : terms) {
    iLow = t.i - 2 < iLow ? t.i - 2 : iLow;
    iHigh = t.i > iHigh ? t.i : iHigh;
    jLow = t.j - 2 < jLow ? t.j - 2 : jLow;
    jHigh = t.j > jHigh ? t.j : jHigh;
  }
  return PowerSeries(terms, static_cast<int>(N), x, y, iLow, iHigh, jLow, jHigh);
}

bool Finite(const State& s) {
  for (double v :
       {s.pressure, s.temperature, s.density, s.enthalpy, s.internalEnergy, s.entropy, s.isobaricHeat, s.soundSpeed})
    if (!std::isfinite(v)) return false;
  return true;
}

State Checked(const State& s) { return Finite(s) && s.density > 0 ? s : State{}; }

// The properties of a Gibbs function g(pi, tau) with its derivatives (a = pi, b = tau).
State FromGibbs(const Derivatives& g, double pi, double tau, double pressure, double temperature) {
  if (!(pressure > 0) || !(temperature > 0)) return {};
  const double rt = kGasConstant * temperature;
  State s;
  s.pressure = pressure;
  s.temperature = temperature;
  const double v = pi * g.a * rt / pressure;
  s.density = 1.0 / v;
  s.enthalpy = rt * tau * g.b;
  s.internalEnergy = rt * (tau * g.b - pi * g.a);
  s.entropy = kGasConstant * (tau * g.b - g.f);
  s.isobaricHeat = -kGasConstant * tau * tau * g.bb;
  const double q = g.a - tau * g.ab;
  s.soundSpeed = std::sqrt(rt * g.a * g.a / (q * q / (tau * tau * g.bb) - g.aa));
  return Checked(s);
}

}  // namespace

State Region1(double pressure, double temperature) {
  const double pi = pressure / 16.53E6;
  const double tau = 1386.0 / temperature;
  const Derivatives s = PowerSeries(kRegion1, 7.1 - pi, tau - 1.222);
  // d/dpi = -d/d(7.1 - pi).
  const Derivatives g{s.f, -s.a, s.b, s.aa, -s.ab, s.bb};
  return FromGibbs(g, pi, tau, pressure, temperature);
}

State Region2(double pressure, double temperature) {
  const double pi = pressure / 1E6;
  const double tau = 540.0 / temperature;
  const Derivatives ideal = PowerSeries(kRegion2Ideal, pi, tau);  // I = 0: no pi dependence
  const Derivatives r = PowerSeries(kRegion2Residual, pi, tau - 0.5);
  Derivatives g;
  g.f = std::log(pi) + ideal.f + r.f;
  g.a = 1.0 / pi + r.a;
  g.b = ideal.b + r.b;
  g.aa = -1.0 / (pi * pi) + r.aa;
  g.ab = r.ab;
  g.bb = ideal.bb + r.bb;
  return FromGibbs(g, pi, tau, pressure, temperature);
}

namespace {

// phi(delta, tau) of region 3 with its derivatives (a = delta, b = tau).
Derivatives Region3Helmholtz(double delta, double tau) {
  Derivatives d = PowerSeries(kRegion3, delta, tau);
  d.f += kRegion3Log * std::log(delta);
  d.a += kRegion3Log / delta;
  d.aa -= kRegion3Log / (delta * delta);
  return d;
}

// The pressure of region 3 and its derivative in density at constant temperature.
struct PressureSlope {
  double pressure;
  double slope;
};

PressureSlope Region3Pressure(double density, double temperature) {
  const double delta = density / kCriticalDensity;
  const Derivatives f = Region3Helmholtz(delta, kCriticalTemperature / temperature);
  const double rt = kGasConstant * temperature;
  return {density * rt * delta * f.a, rt * (2.0 * delta * f.a + delta * delta * f.aa)};
}

}  // namespace

State Region3(double density, double temperature) {
  if (!(density > 0) || !(temperature > 0)) return {};
  const double delta = density / kCriticalDensity;
  const double tau = kCriticalTemperature / temperature;
  const Derivatives f = Region3Helmholtz(delta, tau);
  const double rt = kGasConstant * temperature;
  State s;
  s.temperature = temperature;
  s.density = density;
  s.pressure = density * rt * delta * f.a;
  s.internalEnergy = rt * tau * f.b;
  s.enthalpy = rt * (tau * f.b + delta * f.a);
  s.entropy = kGasConstant * (tau * f.b - f.f);
  const double q = delta * f.a - delta * tau * f.ab;
  const double stiffness = 2.0 * delta * f.a + delta * delta * f.aa;
  s.isobaricHeat = kGasConstant * (-tau * tau * f.bb + q * q / stiffness);
  s.soundSpeed = std::sqrt(rt * (stiffness - q * q / (tau * tau * f.bb)));
  return Checked(s);
}

State Region3AtPressure(double pressure, double temperature) {
  if (!(pressure > 0) || !(temperature > 0)) return {};
  // The bracket: below it the pressure is short of the target on the rising vapour branch,
  // above it past the target (or past the vapour spinodal, where the slope turns negative).
  // Below the critical temperature the vapour root lies under the critical density.
  double low = 0.0;
  double high = temperature < kCriticalTemperature ? kCriticalDensity : 1200.0;
  // Start from the ideal gas: real steam here is denser, so Newton climbs from below.
  double density = std::fmin(pressure / (kGasConstant * temperature), 0.5 * high);
  for (int i = 0; i < 100; ++i) {
    const PressureSlope ps = Region3Pressure(density, temperature);
    if (!std::isfinite(ps.pressure) || !std::isfinite(ps.slope)) return {};
    if (ps.pressure < pressure && ps.slope > 0)
      low = density;
    else
      high = density;
    double next = ps.slope > 0 ? density + (pressure - ps.pressure) / ps.slope : 0.5 * (low + high);
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    if (std::fabs(next - density) <= 1E-13 * density) {
      density = next;
      break;
    }
    density = next;
  }
  return Region3(density, temperature);
}

double SaturationPressure(double temperature) {
  const double* n = kSaturation;
  const double theta = temperature + n[9] / (temperature - n[10]);
  const double a = theta * theta + n[1] * theta + n[2];
  const double b = n[3] * theta * theta + n[4] * theta + n[5];
  const double c = n[6] * theta * theta + n[7] * theta + n[8];
  const double x = 2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c));
  return fluids_detail::FiniteOr(IntPow(x, 4) * 1E6, 0.0);
}

double SaturationTemperature(double pressure) {
  const double* n = kSaturation;
  const double beta = std::pow(pressure / 1E6, 0.25);
  const double e = beta * beta + n[3] * beta + n[6];
  const double f = n[1] * beta * beta + n[4] * beta + n[7];
  const double g = n[2] * beta * beta + n[5] * beta + n[8];
  const double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
  const double t = (n[10] + d - std::sqrt((n[10] + d) * (n[10] + d) - 4.0 * (n[9] + n[10] * d))) / 2.0;
  return fluids_detail::FiniteOr(t, 0.0);
}

double BoundaryPressure23(double temperature) {
  const double* n = kBoundary23;
  return fluids_detail::FiniteOr((n[1] + n[2] * temperature + n[3] * temperature * temperature) * 1E6, 0.0);
}

double BoundaryTemperature23(double pressure) {
  const double* n = kBoundary23;
  return fluids_detail::FiniteOr(n[4] + std::sqrt((pressure / 1E6 - n[5]) / n[3]), 0.0);
}

}  // namespace ventaro::if97
