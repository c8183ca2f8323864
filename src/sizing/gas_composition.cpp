#include "sizing/gas_composition.h"

#include <algorithm>
#include <cmath>

#include "fluids/gas_viscosity.h"
#include "fluids/gerg2008.h"
#include "fluids/gerg_phase.h"

namespace ventaro {

// ApplyGasComposition copies the amounts index by index, so the two counts must agree.
static_assert(kGasComponentCount == kGergComponentCount);

namespace {
constexpr double kCelsiusOffset = 273.15;

GasPhase PhaseAt(const GergMixture& mixture, double pressure, double temperature, const GergState& state) {
  switch (CheckGergPhase(mixture, pressure, temperature, state.molarDensity).phase) {
    case GergPhase::kTwoPhase:
      return GasPhase::kTwoPhase;
    case GergPhase::kLiquidLike:
      return GasPhase::kLiquidLike;
    default:
      return GasPhase::kGas;
  }
}
}  // namespace

std::string_view GasPhaseText(GasPhase phase) {
  return GergPhaseText(phase == GasPhase::kTwoPhase     ? GergPhase::kTwoPhase
                       : phase == GasPhase::kLiquidLike ? GergPhase::kLiquidLike
                                                        : GergPhase::kGas);
}

bool HasGasComposition(const CaseRecord& c) {
  // A composition left in the record of another fluid is ignored.
  if (c.fluidType != FluidKind::kGas) return false;
  for (float percent : c.gasComposition)
    if (percent != 0) return true;
  return false;
}

GasCompositionOutcome ApplyGasComposition(CaseRecord& c) {
  GasCompositionOutcome outcome;
  GergComposition percent{};
  for (int i = 0; i < kGergComponentCount; ++i) percent[i] = c.gasComposition[i];
  const GergCompositionCheck check = CheckGergComposition(percent, kStoredCompositionTolerance);
  c.inletGasPhase = GasPhase::kGas;
  c.baseGasPhase = GasPhase::kGas;
  // Nothing of another state stays: the densities, both compressibilities and the exponent.
  auto noState = [&](std::vector<std::string> messages) {
    c.baseDensity = 0;
    c.inletDensity = 0;
    c.baseCompressibility = 0;
    c.inletCompressibility = 0;
    c.isentropicExponent = 0;
    c.densityPressureCoefficient = 0;
    c.densityTemperatureCoefficient = 0;
    outcome.messages = std::move(messages);
    return outcome;
  };
  if (check.error != GergCompositionCheck::Error::kNone) return noState({check.message});

  const GergMixture mixture(check.fractions);
  const double t1 = c.inletTemperature + kCelsiusOffset;
  const GergState base = mixture.AtPressure(c.basePressure, c.baseTemperature + kCelsiusOffset);
  const GergState inlet = mixture.AtPressure(c.inletPressure, t1);
  const GergState warm = mixture.AtPressure(c.inletPressure, t1 + 10);
  const GergState low = mixture.AtPressure(c.inletPressure - 10000, t1);
  for (const GergState* s : {&inlet, &base})
    if (s->status != GergState::Status::kOk) return noState(s->messages);

  c.molecularMass = static_cast<float>(mixture.MolarMass());
  c.baseCompressibility = static_cast<float>(base.compressibility);
  c.inletCompressibility = static_cast<float>(inlet.compressibility);
  c.baseDensity = static_cast<float>(base.density);
  c.inletDensity = static_cast<float>(inlet.density);
  c.isentropicExponent = static_cast<float>(inlet.isentropicExponent);
  if (c.gasViscosity == GasViscosity::kLeeGonzalezEakin)
    c.inletViscosity = static_cast<float>(LeeGonzalezEakinViscosity(inlet.molarMass, t1, inlet.density));
  // The coefficients of the compensation equation: the relative change of the inlet density
  // per kelvin and per pascal, over the same steps as for the other gases.
  const double rho1 = inlet.density;
  c.densityTemperatureCoefficient =
      warm.status == GergState::Status::kOk ? static_cast<float>((warm.density - rho1) / (20 * rho1)) : 0;
  c.densityPressureCoefficient =
      low.status == GergState::Status::kOk ? static_cast<float>((rho1 - low.density) / (20000 * rho1)) : 0;

  outcome.computed = true;
  for (const GergState* s : {&inlet, &base})
    for (const std::string& m : s->messages)
      if (std::find(outcome.messages.begin(), outcome.messages.end(), m) == outcome.messages.end())
        outcome.messages.push_back(m);
  outcome.outsideNormalRange = inlet.outsideNormalRange || base.outsideNormalRange;
  // A state the equation gives a density for but that is not a stable gas is said; the
  // sizing goes on with a broken limit.
  c.inletGasPhase = PhaseAt(mixture, c.inletPressure, t1, inlet);
  c.baseGasPhase = PhaseAt(mixture, c.basePressure, c.baseTemperature + kCelsiusOffset, base);
  for (const auto& [phase, where] : {std::pair{c.inletGasPhase, "Inlet: "}, std::pair{c.baseGasPhase, "Base: "}})
    if (phase != GasPhase::kGas) {
      outcome.messages.push_back(where + std::string(GasPhaseText(phase)));
      outcome.phaseBroken = true;
    }
  return outcome;
}

bool GergStatesBaseDensity(const CaseRecord& c) {
  constexpr double kLowest = 250, kHighest = 450;  // K
  if (!HasGasComposition(c)) return false;
  const double t = c.baseTemperature + kCelsiusOffset;
  // A stored 32-bit temperature typed as 176.85 deg C may lie a hair beyond 450 K.
  constexpr double kTolerance = 1e-3;
  if (!(t >= kLowest - kTolerance && t <= kHighest + kTolerance && c.basePressure > 0 &&
        c.basePressure <= kGergNormalMaxPressure))
    return false;
  GergComposition percent{};
  for (int i = 0; i < kGergComponentCount; ++i) percent[i] = c.gasComposition[i];
  const GergCompositionCheck check = CheckGergComposition(percent, kStoredCompositionTolerance);
  if (check.error != GergCompositionCheck::Error::kNone) return false;
  const GergMixture mixture(check.fractions);
  if (!mixture.CompositionInNormalRange()) return false;
  // A gas-phase density: a base state below the dew point or liquid-like is not one.
  const GergState base = mixture.AtPressure(c.basePressure, t);
  return base.status == GergState::Status::kOk &&
         CheckGergPhase(mixture, c.basePressure, t, base.molarDensity).phase == GergPhase::kGas;
}

Status UpdateGasFromComposition(CaseRecord& c, MessageSink& messages) {
  if (!HasGasComposition(c)) return {};
  const GasPropertiesSource source{c.gasComposition, c.basePressure,     c.baseTemperature,
                                   c.inletPressure,  c.inletTemperature, c.gasViscosity};
  // Unchanged since the last time, which said why when it gave nothing.
  if (source == c.gasPropertiesSource)
    return c.inletDensity > 0 ? Status() : Status::Refused("no properties at this composition and state");
  c.gasPropertiesSource = source;
  const GasCompositionOutcome outcome = ApplyGasComposition(c);
  const MessageKind kind = outcome.computed ? MessageKind::kNote : MessageKind::kRefusal;
  for (const std::string& message : outcome.messages) messages.ShowMessage(message, kind);
  if (outcome.computed) return {};
  return Status::Refused(outcome.messages.empty() ? "the composition gives no properties" : outcome.messages.front());
}

}  // namespace ventaro
