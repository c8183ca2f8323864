#pragma once
#include <cstdint>

#include "case/case_record.h"
#include "core/compute_context.h"
#include "core/message_sink.h"
#include "fluids/air_gas.h"
#include "units/unit_set.h"

namespace ventaro {

// The corrections and computations of the fluid screens, apart from drawing.
// All values in internal units; messages go to the sink in the order the
// screens show them. The Default... functions apply the new-case defaults of
// the kind's row of the fluid-kind table (sizing/fluid_kinds.h) to every
// field that is 0.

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

// --- the steam tables ---

// The case's steam tables set; a water or steam case with its inputs has its
// properties and exit coefficients computed again by them, corrections said.
// Returns false when they were the case's already.
bool ChangeSteamTables(CaseRecord& c, SteamTables tables, MessageSink& messages);
// --steam over a loaded case: its steam tables become the run's, said when a
// water or steam case is computed again.
void ApplyRunSteamTables(CaseRecord& c, const ComputeContext& context, MessageSink& messages);

// --- liquid ---
void DefaultLiquidInputs(CaseRecord& c);

// --- fluid uncertainties ---
void DefaultFluidUncertainties(CaseRecord& c);

// --- air ---

// Which of dewpoint and humidity the moisture of the air is computed from.
enum class MoistureInput : std::int8_t { kDewpoint, kHumidity };

void DefaultAirInputs(CaseRecord& c);
void CorrectAirRanges(CaseRecord& c, MessageSink& messages);
// Makes humidity, dewpoint and vapour pressure consistent from the driver;
// returns the driver that settled them, the side that had to be cut when one was.
MoistureInput SettleAirMoisture(CaseRecord& c, MoistureInput driver, MessageSink& messages);
// Compressibilities, molecular mass, densities, viscosity and exponent.
void ComputeAirProperties(CaseRecord& c);
void AirExitCoefficients(CaseRecord& c);
// The air screen's pass, for a case whose air is set by quantity with or
// without the screen: the ranges, the moisture from driver, the properties.
// AirExitCoefficients follows when the inputs are final. Returns the driver
// as SettleAirMoisture leaves it.
MoistureInput ComputeAir(CaseRecord& c, MoistureInput driver, MessageSink& messages);

// --- gas ---

void DefaultGasInputs(CaseRecord& c);
// Negative pressures made positive, pressures below 1000 Pa raised; returns
// how many beeps that asks for.
// With messages, each change is said with its values (the batch modes'; the
// gas screen beeps instead).
int CorrectGasPressures(CaseRecord& c, MessageSink* messages = nullptr);
// Molecular mass, base and inlet density made consistent from the one that
// driver names (GasDensities).
void ComputeGasDensities(CaseRecord& c, GasDriver driver);
void GasExitCoefficients(CaseRecord& c);
// The gas screen's pass: the pressures corrected, then the densities from
// driver, or for a gas with a composition its properties from GERG-2008
// (sizing/gas_composition.h, its messages to messages); returns how many
// beeps the corrections ask for. GasExitCoefficients follows when the inputs
// are final.
int ComputeGas(CaseRecord& c, GasDriver driver, MessageSink& messages);
// The same where no message can be shown (the equation's messages are dropped).
int ComputeGas(CaseRecord& c, GasDriver driver);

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
