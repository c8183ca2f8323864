#pragma once
// The fluid-kind table: everything the program knows of a fluid kind, one row
// per kind and two more for a gas with a composition (its viscosity typed or
// computed). The fluid screens, the
// data sheet and the meter-list rows read it; a new kind is a new row and, where
// it has a formulation of its own, that formulation.
#include <cstdint>
#include <optional>
#include <span>

#include "case/case_record.h"
#include "core/fluid_kind.h"
#include "core/message_sink.h"
#include "core/refusal.h"
#include "units/unit_set.h"

namespace ventaro {

// A fluid property of the case, internal units.
using FluidMember = float CaseRecord::*;

// Where a kind's properties come from.
enum class FluidFormulation : std::int8_t {
  kAsTyped,  // every property as typed; nothing computed
  // Densities and viscosity from pressure and temperature by the case's steam tables
  // (IFC-67 subregion 1 or IF97 region 1).
  kSteamTablesWater,
  kSteamTablesSteam,   // the same for steam (IFC-67 subregion 2, IF97 regions 2 and 3), and the isentropic exponent
  kHumidAir,           // dry air with its moisture from dewpoint or humidity
  kIdealGasTyped,      // molecular mass and the two densities from the one typed last, with the typed Z
  kGerg2008,           // all but the viscosity from the composition by GERG-2008
  kGerg2008Viscosity,  // the same, and the viscosity by Lee, Gonzalez and Eakin from its density
};

// How the expansion factor epsilon is found.
enum class FluidExpansion : std::int8_t {
  kIncompressible,  // epsilon is 1 whatever the device
  kIsentropic,      // the device's model of the edition, from dp/p1 and the isentropic exponent
};

// How a line of a fluid screen is shown and read back.
enum class FluidUnit : std::int8_t {
  kNone,   // dimensionless, shown as it is, no unit text
  kFixed,  // shown as it is, with a fixed unit text
  kPressure,
  kTemperature,
  kTemperatureDifference,  // a standard deviation: no zero offset
  kDensity,
  kViscosity,  // with the inlet density
};

enum class FluidLineUse : std::int8_t {
  kTyped,      // an input of the kind
  kShown,      // computed, shown after every pass
  kShownOnce,  // shown when the screen opens
};

// One line of a fluid screen, in the screen's order.
struct FluidLine {
  const char* label;
  FluidMember member;
  FluidUnit unit;
  FluidLineUse use = FluidLineUse::kTyped;
  const char* fixedUnit = "";  // for FluidUnit::kFixed
  // When set, a typed value it does not accept is refused with refusedText
  // and the value before it is kept.
  bool (*acceptable)(float) = nullptr;
  const char* refusedText = nullptr;
};

// One line of the data sheet's fluid block.
struct FluidSheetLine {
  const char* label;
  FluidMember member;
  QuantityKind quantity;
  const char* fixedUnit = nullptr;  // when set, the value is printed as it is, with this unit
  bool whenGiven = false;           // printed only when not 0 (an optional input)
};

// member = value when the case's when is 0 (a new case: every field is 0).
struct FluidDefault {
  FluidMember member;
  float value;
  FluidMember when;
};

// A value the case ends with that the kind cannot be computed with.
struct FluidValueCheck {
  FluidMember member;
  bool (*acceptable)(float);
  const char* message;  // the screen's, when it keeps the value before the edit
  const char* problem;  // the same said after the name of a given value
  float fallback;       // what the screen opens with instead of an unusable value of a loaded case
};

// The values a caller gives a kind's computation for the kind's inputs, beside
// the case (a meter-list row its cells). From which are given the computation
// decides what drives: the humidity or the dewpoint of air, the molecular mass
// or a density of a gas.
class GivenInputs {
 public:
  // The given value of one of the kind's inputs in internal units, one that
  // goes with a density converted with the density the case holds by then;
  // none when it is not given.
  virtual std::optional<float> Value(FluidMember member) const = 0;
  bool Gives(FluidMember member) const { return Value(member).has_value(); }

 protected:
  ~GivenInputs() = default;
};

struct FluidKindRow {
  FluidKind kind;
  bool composed;     // a gas with a composition
  const char* name;  // the fluid pickbox's item
  FluidFormulation formulation;
  // The formulation's computation: the properties from the inputs the case
  // holds, the driver chosen from what is given; a given value of a property
  // the kind's screen lets one type is kept. Refused, with its reason, when the
  // inputs give no properties.
  Status (*computeFrom)(CaseRecord& c, const GivenInputs& given, MessageSink& messages);
  // What the computed properties come from when they stand whatever is given
  // ("the composition"); nullptr: a given value of one is taken after the
  // computation, as a case file holds it.
  const char* propertiesSource;
  bool massFlowOnly;                       // no base density: the flow is shown as a mass flow (ApplySteamFlowUnitRule)
  std::span<const FluidLine> lines;        // the fluid screen's; the typed ones are the kind's inputs
  std::span<const FluidMember> computed;   // what the formulation and the exit coefficients write
  std::span<const FluidDefault> defaults;  // of a new case, before its screen
  bool asksUncertainties;                  // the uncertainty screen follows the fluid screen
  std::span<const FluidMember> resets;     // standard deviations the kind has no use for, set to 0
  std::span<const FluidValueCheck> checks;
  // The density coefficients of the flow compensation, once the inputs are final; nullptr: none.
  void (*exitCoefficients)(CaseRecord& c);
  std::span<const FluidSheetLine> sheetLines;
  bool sheetComposition;  // the composition is printed under the lines
  FluidExpansion expansion;
  // The uncertainty screen's lines; empty: the common ones.
  std::span<const FluidLine> uncertaintyLines = {};
  // The base density's standard deviation by where the density comes from; nullptr: no such
  // default beside the defaults above.
  float (*baseDensitySdevDefault)(const CaseRecord& c) = nullptr;
};

// The row of a known kind (a composed gas row, by where its viscosity comes
// from, when composed and kind is gas); nullptr for any other number.
const FluidKindRow* FindFluidRow(FluidKind kind, bool composed = false, GasViscosity viscosity = GasViscosity::kTyped);
// The row of the case's fluid, a gas with a composition taking the composed row.
const FluidKindRow* FluidRowOf(const CaseRecord& c);

// The fluid pickbox's item of a kind ("" for none).
const char* FluidName(FluidKind kind);

// The lines of the uncertainty screen of the kinds that ask for it (of a kind's row: its own
// when it has them).
std::span<const FluidLine> FluidUncertaintyLines();
std::span<const FluidLine> FluidUncertaintyLines(const FluidKindRow& row);

// The defaults of a new case: each member whose when is 0 gets its value, the
// conditions all taken before any is set. A member in given is left alone
// (a value the caller has, such as a meter-list cell), also when its when is 0.
void ApplyNewCaseDefaults(const FluidKindRow& row, CaseRecord& c, std::span<const FluidMember> given = {});
// The uncertainty screen's defaults, in the same way (the same for every kind that asks),
// and the base density's of the case's row.
void ApplyUncertaintyDefaults(CaseRecord& c, std::span<const FluidMember> given = {});
// The base density's standard deviation of a row that has a default for it: set to it when 0
// or when it still holds the default it took last (it follows what the density comes from);
// a value of the user's stays. Not when given.
void ApplyBaseDensitySdevDefault(const FluidKindRow& row, CaseRecord& c, std::span<const FluidMember> given = {});
// The standard deviations the kind has no use for set to 0, after its screen.
void ResetFluidUncertainties(const FluidKindRow& row, CaseRecord& c);

struct FluidRefusal {
  FluidMember member;
  const char* message;  // the screen's
  const char* problem;  // after the name of the value
};

// The first value the kind refuses, in the row's order: its checks, then the
// typed lines that refuse a value, these only for members in given (a value
// not given is computed or defaulted later). None when all are acceptable.
std::optional<FluidRefusal> CheckFluidValues(const FluidKindRow& row, const CaseRecord& c,
                                             std::span<const FluidMember> given);

}  // namespace ventaro
