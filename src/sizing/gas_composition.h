#pragma once
// A gas case whose properties come from its composition by GERG-2008 instead of being typed.
#include <string>
#include <string_view>
#include <vector>

#include "case/case_record.h"
#include "core/message_sink.h"
#include "core/refusal.h"

namespace ventaro {

// "two-phase (below the dew point)", "liquid-like, not a gas"; empty for a gas.
std::string_view GasPhaseText(GasPhase phase);

// True for a gas case that carries a composition (any amount not 0).
bool HasGasComposition(const CaseRecord& c);

struct GasCompositionOutcome {
  bool computed = false;  // the properties are the equation's (perhaps outside its normal range)
  bool outsideNormalRange = false;
  bool phaseBroken = false;           // a state is not a stable gas (CaseRecord's inletGasPhase, baseGasPhase)
  std::vector<std::string> messages;  // why not computed, or where outside the normal range
};

// Molecular mass, base and inlet compressibility, base and inlet density and the isentropic
// exponent (at the inlet) from the composition at the base and inlet states, and the two
// density coefficients of the flow compensation from the inlet density 10 K warmer and
// 10 000 Pa lower. When the equation gives no state the densities, both compressibilities
// and the exponent become 0, so that nothing is computed with properties of another state.
// The phase at both states is checked: one that is not a stable gas is said and kept in the
// case (the sizing goes on, with a broken limit). The viscosity stays as typed unless the
// case takes it from the correlation of Lee, Gonzalez and Eakin (at the inlet).
GasCompositionOutcome ApplyGasComposition(CaseRecord& c);

// GERG-2008 states 0.1 % (at 95 %) for the gas-phase densities of natural gases of its normal
// composition range from 250 to 450 K up to 35 MPa: a standard deviation of 0.05 %, to which
// the gas analysis adds its own. True when the case's composition and base state lie there
// and the base state is a gas.
inline constexpr float kGergDensitySdev = 0.05f;  // %
bool GergStatesBaseDensity(const CaseRecord& c);

// ApplyGasComposition when the case carries a composition and its composition or one of its
// two states changed since the properties were last computed (or the case was loaded),
// reporting the outcome's messages; a gas screen pass and the main calculation both call it,
// never the flow solver. Refused, with the equation's reason, when the properties could not be
// computed (the messages then say it as a refusal; otherwise they are notes).
Status UpdateGasFromComposition(CaseRecord& c, MessageSink& messages);

}  // namespace ventaro
