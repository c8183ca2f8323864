#pragma once
#include <cstdint>

#include "case/case_record.h"
#include "core/message_sink.h"
#include "units/unit_set.h"

namespace ventaro {

// The corrections and computations of the fluid screens, apart from drawing.
// All values in internal units; messages go to the sink in the order the
// screens show them.

// Steam has no base density, so its flow must be shown as a mass flow.
// Returns true when the flow unit was changed.
bool ApplySteamFlowUnitRule(UnitSet& units, MessageSink& messages);

// --- water ---
void DefaultWaterInputs(CaseRecord& c);
void ComputeWater(CaseRecord& c, MessageSink& messages);
void WaterExitCoefficients(CaseRecord& c);

// --- steam ---
void DefaultSteamInputs(CaseRecord& c);
void ComputeSteam(CaseRecord& c, MessageSink& messages);
void SteamExitCoefficients(CaseRecord& c);

// --- liquid ---
void DefaultLiquidInputs(CaseRecord& c);

// --- fluid uncertainties ---
void DefaultFluidUncertainties(CaseRecord& c);

// --- air ---
namespace air_line {
inline constexpr std::int16_t kDewpoint = 5;
inline constexpr std::int16_t kHumidity = 6;
}  // namespace air_line

void DefaultAirInputs(CaseRecord& c);
void CorrectAirRanges(CaseRecord& c, MessageSink& messages);
// Makes humidity, dewpoint and vapour pressure consistent; driver is the
// last-edited line (6 drives from the humidity, any other from the dewpoint)
// and may be switched to the side that had to be cut.
void SettleAirMoisture(CaseRecord& c, std::int16_t& driver, MessageSink& messages);
// Compressibilities, molecular mass, densities, viscosity and exponent.
void ComputeAirProperties(CaseRecord& c);
void AirExitCoefficients(CaseRecord& c);

// --- gas ---
namespace gas_line {
inline constexpr std::int16_t kBaseTemperature = 2;
inline constexpr std::int16_t kBaseCompressibility = 3;
inline constexpr std::int16_t kBaseDensity = 4;
inline constexpr std::int16_t kInletTemperature = 6;
inline constexpr std::int16_t kInletCompressibility = 7;
inline constexpr std::int16_t kInletDensity = 8;
inline constexpr std::int16_t kMolecularMass = 9;
inline constexpr std::int16_t kIsentropicExponent = 11;
}  // namespace gas_line

void DefaultGasInputs(CaseRecord& c);
// Negative pressures made positive, pressures below 1000 Pa raised; returns
// how many beeps that asks for.
int CorrectGasPressures(CaseRecord& c);
void ComputeGasDensities(CaseRecord& c, std::int16_t driver);
void GasExitCoefficients(CaseRecord& c);

// Values the gas screen refuses (the previous value is kept): an exponent of
// 1 or less leaves the expansion factor undefined; a compressibility of 0 or
// less and a temperature at or below absolute zero make the densities infinite.
bool AcceptableIsentropicExponent(float kappa);
bool AcceptableCompressibility(float z);
bool AcceptableTemperature(float t);
// A density (or the density a specific volume gives) above 0: a kinematic
// viscosity is converted with it, and volume flows with the base density.
bool AcceptableDensity(float rho);
inline constexpr const char* kDensityRefusedText = "Density or sp.v. must be above 0";

}  // namespace ventaro
