#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case/item_kinds.h"
#include "core/compute_context.h"
#include "core/device_kind.h"
#include "core/edition.h"
#include "core/fluid_kind.h"
#include "core/steam_tables.h"
#include "engine/device_table.h"

namespace ventaro {

// The components of a gas composition, in the order of GERG-2008 (fluids/gerg2008.h).
inline constexpr int kGasComponentCount = 21;
using GasComposition = std::array<float, kGasComponentCount>;  // mol %

// Where the viscosity of a gas with a composition comes from.
enum class GasViscosity : std::int8_t {
  kTyped,             // as typed, like any other gas's
  kLeeGonzalezEakin,  // from the molar mass, the inlet temperature and the equation's density
};

// The composition and the two states the properties of a gas were last computed from.
struct GasPropertiesSource {
  GasComposition composition{};
  float basePressure = 0, baseTemperature = 0, inletPressure = 0, inletTemperature = 0;
  GasViscosity viscosity = GasViscosity::kTyped;
  bool operator==(const GasPropertiesSource&) const = default;
};

// What GERG-2008 found a gas from its composition to be at a state.
enum class GasPhase : std::int8_t {
  kGas,
  kTwoPhase,    // not stable as one phase: below the dew point
  kLiquidLike,  // one stable phase, but liquid-like
};

// The one current case, in internal units (SI, deg C, absolute pressures).
// Every field is 0 or empty at start and after the reset before a load; a
// type number 0 means the block has not been entered yet.
struct CaseRecord {
  // Identity and description.
  std::string caseFileName;  // base name of the case file last loaded or saved
  std::string caseHeader;
  std::string calculationDate;
  std::string operatorId;
  std::string caseTag;
  std::string revisionCode;
  std::string fluidDescription;

  // Fluid.
  FluidKind fluidType = FluidKind::kNone;
  std::string fluidTypeName;
  float inletPressure = 0;          // Pa
  float inletTemperature = 0;       // deg C
  float inletDensity = 0;           // kg/m3
  float inletViscosity = 0;         // Pa.s
  float isentropicExponent = 0;
  float basePressure = 0;           // Pa
  float baseTemperature = 0;        // deg C
  float baseDensity = 0;            // kg/m3
  float densityPressureCoefficient = 0;     // 1/Pa
  float densityTemperatureCoefficient = 0;  // 1/K
  float inletCompressibility = 0;
  float baseCompressibility = 0;
  float molecularMass = 0;          // kg/kmol
  float airHumidity = 0;            // kg/kg dry air
  float dewpointTemperature = 0;    // deg C
  float vapourPressure = 0;         // Pa
  float liquidVapourPressure = 0;   // Pa, a liquid's own at the inlet temperature; 0 when not given
  float inletPressureSdev = 0;      // %
  float inletTemperatureSdev = 0;   // K
  float baseDensitySdev = 0;        // %
  // The default baseDensitySdev last took: while it holds that, it follows its source.
  float baseDensitySdevDefault = 0;  // %
  float gasAnalysisSdev = 0;         // %, what the gas analysis adds (a gas with a composition)
  // A gas computed by GERG-2008 from its composition; all 0 when its properties are typed.
  GasComposition gasComposition{};
  GasViscosity gasViscosity = GasViscosity::kTyped;  // of a gas with a composition
  // What water and steam are computed from (the case file's extension block).
  SteamTables steamTables = SteamTables::kIfc67;

  // Pipe.
  std::int16_t pipeMaterial = 0;
  std::string pipeMaterialName;
  PipeKind pipeType = PipeKind::kNone;
  std::string pipeTypeName;
  std::int16_t pipeScheduleIndex = 0;
  std::string pipeScheduleName;
  std::int16_t pipeSizeIndex = 0;
  std::string pipeSizeName;
  float pipeExpansionFactor = 0;
  float pipeTemperatureLimit = 0;   // deg C
  float pipeDiameter20 = 0;         // m
  float pipeDiameter = 0;           // m, working
  float pipeRoughness = 0;          // m
  float pipeDiameterSdev = 0;       // %

  // Measuring device.
  DeviceKind deviceType = DeviceKind::kNone;
  std::string deviceTypeName;
  std::int16_t deviceMaterial = 0;
  std::string deviceMaterialName;
  float boreSdev = 0;               // %
  float diffPressureSdev = 0;       // % of full scale
  float deviceExpansionFactor = 0;
  float deviceTemperatureLimit = 0; // deg C
  DeviceLimits limits;              // of deviceType in the run's edition, from LoadDeviceLimits

  // Main calculation inputs.
  float calcFlowRatio = 0;
  float calcDiffPressureRatio = 0;
  float fullScaleFlow = 0;          // kg/s
  float fullScaleDiffPressure = 0;  // Pa
  float workingBeta = 0;

  // Main calculation results (not stored in the case file).
  float maxDiffPressure = 0;
  float relativeRoughness = 0;
  float calcFlow = 0;
  float calcDiffPressure = 0;
  float dischargeCoefficient = 0;
  float flowCoefficient = 0;
  float expansionFactor = 0;
  float calcReynolds = 0;
  float reynoldsForC = 0;
  float workingBore = 0;
  float normalBore = 0;
  float fullScaleVelocity = 0;
  float fullScaleReynolds = 0;
  float minimumReynolds = 0;
  float diffPressureRatio = 0;
  float maxRelativeRoughness = 0;
  float pressureLoss = 0;
  float lossCoefficient = 0;
  // What the gas properties were computed from, so they are computed again only when it changes.
  GasPropertiesSource gasPropertiesSource;
  // The phase the composition gave at the inlet and at base conditions (not stored).
  GasPhase inletGasPhase = GasPhase::kGas;
  GasPhase baseGasPhase = GasPhase::kGas;

  // The edition the case is kept with; none: the run's.
  std::optional<Edition> edition;

  // Lines of the case file's extension block whose keyword this program does not know (a
  // newer program's), kept to be written back unchanged when the case is saved.
  std::vector<std::string> keptExtensionLines;
};

// The context a case is computed in: the run's, with the case's own edition
// unless --edition gave the run's.
inline ComputeContext CaseContext(ComputeContext run, const CaseRecord& c) {
  if (c.edition && !run.editionGiven) run.edition = *c.edition;
  return run;
}

}  // namespace ventaro
