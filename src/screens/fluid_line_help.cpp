#include "screens/fluid_line_help.h"

namespace ventaro {

namespace {

using C = CaseRecord;
using enum FluidKind;

struct LineHelp {
  FluidKind kind;  // kNone: every kind
  FluidMember member;
  const char* text;
};

// The ranges are those the screens correct to or refuse outside, in SI.
constexpr const char* kBaseDensitySdev = "its standard deviation in % of the base density, for the flow uncertainty.";
constexpr const char* kLiquidViscosity =
    "the dynamic viscosity at the inlet (a kinematic unit is converted with the inlet density).";
constexpr const char* kGasViscosity =
    "the dynamic viscosity at the inlet; with a composition <F3> computes it (Lee, Gonzalez, Eakin).";

constexpr LineHelp kHelp[] = {
    {kWater, &C::inletPressure,
     "the absolute pressure at the upstream tapping, 1 kPa to 100 MPa (1000 bar); outside it is corrected."},
    {kWater, &C::inletTemperature,
     "of the water at the inlet, from 0 deg C to its boiling point at the inlet pressure (350 deg C above 165.4 "
     "bar)."},
    {kWater, &C::basePressure,
     "the absolute pressure at which volume flow is reported (the base density is at it), 1 kPa to 100 MPa."},
    {kWater, &C::baseTemperature,
     "the temperature at which volume flow is reported, from 0 deg C to the boiling point at the base pressure."},

    {kLiquid, &C::inletPressure,
     "the absolute pressure at the upstream tapping; the full-scale dP may be at most this. Taken as typed."},
    {kLiquid, &C::inletTemperature,
     "of the liquid at the inlet; it sets the thermal expansion of pipe and device. Taken as typed."},
    {kLiquid, &C::inletDensity,
     "at the inlet (a specific volume when the unit is one, such as m3/kg); it must be above 0."},
    {kLiquid, &C::inletViscosity, kLiquidViscosity},
    {kLiquid, &C::basePressure, "the absolute pressure at which volume flow is reported. Taken as typed."},
    {kLiquid, &C::baseTemperature, "the temperature at which volume flow is reported. Taken as typed."},
    {kLiquid, &C::baseDensity, "at base conditions: it turns mass flow into base volume flow; it must be above 0."},
    {kLiquid, &C::baseDensitySdev, kBaseDensitySdev},
    {kLiquid, &C::liquidVapourPressure,
     "the absolute vapour pressure at the inlet temperature, if known: a p1 - dP at or below it flashes. 0: none."},

    {kSteam, &C::inletPressure,
     "the absolute pressure at the upstream tapping, 1 kPa to 100 MPa; the full-scale dP may be a quarter of it."},
    {kSteam, &C::inletTemperature,
     "of the steam at the inlet, from saturation (dry saturated steam; the boundary above 165.4 bar) to 800 deg C."},

    {kAir, &C::inletPressure,
     "the absolute pressure at the upstream tapping, 1 kPa to 5 MPa; the full-scale dP may be a quarter of it."},
    {kAir, &C::inletTemperature, "of the air at the inlet, -100 to 500 deg C."},
    {kAir, &C::basePressure, "the absolute pressure at which volume flow is reported, 1 kPa to 5 MPa."},
    {kAir, &C::baseTemperature, "the temperature at which volume flow is reported, -100 to 500 deg C."},
    {kAir, &C::dewpointTemperature,
     "the dew point of the moist air, -100 deg C up to the inlet temperature; typed, it sets the humidity."},
    {kAir, &C::airHumidity,
     "the water in the air, kg per kg of dry air, 0 (dry air) to 0.1; typed, it sets the dew point."},

    {kGas, &C::basePressure,
     "the absolute pressure at which volume flow is reported, at least 1 kPa (a negative one is made positive)."},
    {kGas, &C::baseTemperature, "the temperature at which volume flow is reported, above absolute zero."},
    {kGas, &C::baseCompressibility, "the factor Z at base conditions, above 0 (1: an ideal gas)."},
    {kGas, &C::baseDensity, "at base conditions, above 0; typed, it gives the molecular mass and the inlet density."},
    {kGas, &C::inletPressure,
     "the absolute pressure at the upstream tapping, at least 1 kPa; the full-scale dP may be a quarter of it."},
    {kGas, &C::inletTemperature, "of the gas at the inlet, above absolute zero."},
    {kGas, &C::inletCompressibility, "the factor Z at the inlet, above 0 (1: an ideal gas)."},
    {kGas, &C::inletDensity, "at the inlet, above 0; typed, it gives the molecular mass and the base density."},
    {kGas, &C::molecularMass, "the molar mass in kg/kmol (air 28.96); typed, it gives both densities."},
    {kGas, &C::inletViscosity, kGasViscosity},
    {kGas, &C::isentropicExponent, "kappa, for the expansion factor epsilon; above 1 (air 1.4)."},
    {kGas, &C::baseDensitySdev, kBaseDensitySdev},

    {kNone, &C::inletPressureSdev,
     "in % of the absolute inlet pressure: the measuring error when the flow is compensated, else the process's "
     "variation."},
    {kNone, &C::inletTemperatureSdev,
     "of the inlet temperature, in its unit: the measuring error when the flow is compensated, else the variation."},
};

}  // namespace

const char* FluidLineHelp(FluidKind kind, FluidMember member) {
  for (const LineHelp& h : kHelp)
    if (h.member == member && (h.kind == kind || h.kind == kNone)) return h.text;
  return nullptr;
}

}  // namespace ventaro
