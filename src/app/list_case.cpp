#include "app/list_case.h"

#include <cmath>

#include "case/item_names.h"
#include "case/pipe_tables.h"
#include "console/cp437.h"
#include "core/utf8.h"
#include "engine/loss_uncertainty.h"
#include "fluids/gerg2008.h"
#include "formats/number_text.h"
#include "platform/file_system.h"
#include "sizing/calculation.h"
#include "sizing/fluid_physics.h"
#include "sizing/gas_composition.h"

namespace ventaro {

namespace {

using F = ListField;
using K = QuantityKind;

// A failed row: the first problem found, naming its column.
struct RowError {
  std::string text;
};

// Names of list items compared without case and without blanks (" 6 IN",
// "6 in" and "NW  50", "NW 50" are the same).
std::string ItemKey(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t') out += AsciiLower(c);
  return out;
}

// The item of a list a cell names, 0 when none.
std::int16_t PickboxItem(NameList list, std::string_view text, int count = 0) {
  const auto& items = NamedItems(list);
  const int n = count > 0 ? count : static_cast<int>(items.size());
  for (int i = 0; i < n; ++i)
    if (ItemKey(items[static_cast<std::size_t>(i)].name) == ItemKey(text)) return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::string PickboxName(NameList list, std::int16_t item) {
  return NamedItems(list)[static_cast<std::size_t>(item - 1)].name;
}

std::string ItemNames(NameList names, int count = 0) {
  const auto& items = NamedItems(names);
  const int n = count > 0 ? count : static_cast<int>(items.size());
  std::string list;
  for (int i = 0; i < n; ++i) {
    if (!list.empty()) list += ", ";
    std::string name = items[static_cast<std::size_t>(i)].name;
    const std::size_t first = name.find_first_not_of(' ');
    list += name.substr(first == std::string::npos ? 0 : first);
  }
  return list;
}

class RowBuilder {
 public:
  RowBuilder(const ListHeader& header, const ListRow& row, FlowSolver& solver, const ComputeContext& context,
             MessageSink& messages)
      : header_(header), row_(row), solver_(solver), context_(context), messages_(messages) {}

  ListCase Build();

 private:
  const ListValue* Get(F f) const { return row_.Get(f); }
  bool Has(F f) const { return Get(f) != nullptr; }
  [[noreturn]] void Fail(F f, const std::string& problem) const {
    const ListValue* v = Get(f);
    const std::string heading = v ? v->column->heading : std::string(ListColumnOf(f).name);
    throw RowError{"column '" + heading + "': " + problem};
  }
  [[noreturn]] void Missing(F f, const std::string& why) const {
    throw RowError{"column '" + std::string(ListColumnOf(f).name) + "': missing; " + why};
  }
  // The value of a number cell in internal units, when the row gives it.
  bool Number(F f, float& out, float density = 0) const {
    const ListValue* v = Get(f);
    if (!v) return false;
    const ListColumn& def = ListColumnOf(f);
    out = ListValueToInternal(*v, def.kind, def.cell, density);
    return true;
  }
  void Text(F f, std::size_t maxLength, std::string& out);
  void Description();
  void Fluid();
  void FluidOverrides(const std::vector<F>& inputs);
  bool GasComposition();
  void ComposedGas();
  void Pipe();
  void Device();
  void Material(F nameField, F factorField, F limitField, const char* question, std::int16_t& item,
                std::string& name, float& factor, float& limit);
  void Calculate();
  void Say(const std::string& text) { messages_.ShowMessage(text); }
  void Ask(const std::string& text, float internal, K kind) {
    Say(text + NumberText(ToDisplay(units_, kind, internal)) + " " + UnitName(units_, kind) + "  Continue Y/N ? Y");
  }

  const ListHeader& header_;
  const ListRow& row_;
  FlowSolver& solver_;
  const ComputeContext& context_;
  MessageSink& messages_;
  CaseRecord c_;
  UnitSet units_;
};

// A text cell as a case holds it: code page 437, no double quotes or control
// characters, at most the length of its screen field. What is changed is said.
void RowBuilder::Text(F f, std::size_t maxLength, std::string& out) {
  out.clear();
  const ListValue* v = Get(f);
  if (!v) return;
  bool replaced = false;
  std::size_t count = 0;
  bool cut = false;
  for (char32_t ch : DecodeUtf8(v->text)) {
    if (count == maxLength) {
      cut = true;
      break;
    }
    int cell = ch == U'"' ? -1 : UnicodeToCp437(ch);
    if (cell < 32 || cell == 127) {
      cell = ch == U'"' ? '\'' : '?';
      replaced = true;
    }
    out += static_cast<char>(cell);
    ++count;
  }
  const std::string heading = "column '" + v->column->heading + "': ";
  if (replaced) Say(heading + "characters a case file cannot hold written as '?' (or ' for \")");
  if (cut) Say(heading + "cut to " + std::to_string(maxLength) + " characters");
}

void RowBuilder::Description() {
  Text(F::kHeader, 30, c_.caseHeader);
  Text(F::kDate, 10, c_.calculationDate);
  Text(F::kOperator, 4, c_.operatorId);
  Text(F::kTag, 12, c_.caseTag);
  Text(F::kRevision, 15, c_.revisionCode);
  Text(F::kFluid, 30, c_.fluidDescription);
}

// Cells of fluid properties the screen of this fluid computes or does not
// ask for: taken as given (as a case file holds them) after the screen's
// computation. inputs are the cells the screen asks for.
void RowBuilder::FluidOverrides(const std::vector<F>& inputs) {
  const auto given = [&](F f, float& field, float density = 0) {
    for (F in : inputs)
      if (in == f) return;
    Number(f, field, density);
  };
  given(F::kInletPressure, c_.inletPressure);
  given(F::kInletTemperature, c_.inletTemperature);
  given(F::kBasePressure, c_.basePressure);
  given(F::kBaseTemperature, c_.baseTemperature);
  given(F::kInletDensity, c_.inletDensity);
  given(F::kBaseDensity, c_.baseDensity);
  given(F::kInletViscosity, c_.inletViscosity, c_.inletDensity);
  given(F::kMolecularMass, c_.molecularMass);
  given(F::kInletCompressibility, c_.inletCompressibility);
  given(F::kBaseCompressibility, c_.baseCompressibility);
  given(F::kIsentropicExponent, c_.isentropicExponent);
  given(F::kAirHumidity, c_.airHumidity);
  given(F::kDewpointTemperature, c_.dewpointTemperature);
  given(F::kVapourPressure, c_.vapourPressure);
  given(F::kInletPressureSdev, c_.inletPressureSdev);
  given(F::kInletTemperatureSdev, c_.inletTemperatureSdev);
  given(F::kBaseDensitySdev, c_.baseDensitySdev);
}

void RowBuilder::Fluid() {
  const ListValue* kind = Get(F::kFluidType);
  if (!kind) Missing(F::kFluidType, "water, liquid, steam, air or gas");
  const std::int16_t fluidItem = PickboxItem(NameList::kFluids, kind->text);
  if (fluidItem == 0)
    Fail(F::kFluidType, "'" + kind->text + "' is not a fluid type (" + ItemNames(NameList::kFluids) + ")");
  c_.fluidType = FluidKindOfCode(fluidItem);
  c_.fluidTypeName = PickboxName(NameList::kFluids, fluidItem);
  if (c_.fluidType == FluidKind::kSteam) ApplySteamFlowUnitRule(units_, messages_);

  // The screen's inputs, in the order their conversions need them.
  const auto take = [&](const std::vector<F>& inputs) {
    for (F f : inputs) {
      switch (f) {
        case F::kInletPressure: Number(f, c_.inletPressure); break;
        case F::kInletTemperature: Number(f, c_.inletTemperature); break;
        case F::kBasePressure: Number(f, c_.basePressure); break;
        case F::kBaseTemperature: Number(f, c_.baseTemperature); break;
        case F::kInletDensity: Number(f, c_.inletDensity); break;
        case F::kBaseDensity: Number(f, c_.baseDensity); break;
        case F::kInletViscosity: Number(f, c_.inletViscosity, c_.inletDensity); break;
        case F::kMolecularMass: Number(f, c_.molecularMass); break;
        case F::kInletCompressibility: Number(f, c_.inletCompressibility); break;
        case F::kBaseCompressibility: Number(f, c_.baseCompressibility); break;
        case F::kIsentropicExponent: Number(f, c_.isentropicExponent); break;
        case F::kAirHumidity: Number(f, c_.airHumidity); break;
        case F::kDewpointTemperature: Number(f, c_.dewpointTemperature); break;
        case F::kInletPressureSdev: Number(f, c_.inletPressureSdev); break;
        case F::kInletTemperatureSdev: Number(f, c_.inletTemperatureSdev); break;
        case F::kBaseDensitySdev: Number(f, c_.baseDensitySdev); break;
        default: break;
      }
    }
  };
  const auto coefficients = [&] {
    Number(F::kDensityPressureCoefficient, c_.densityPressureCoefficient);
    Number(F::kDensityTemperatureCoefficient, c_.densityTemperatureCoefficient);
  };

  switch (c_.fluidType) {
    case FluidKind::kWater: {
      const std::vector<F> in = {F::kInletPressure, F::kInletTemperature, F::kBasePressure, F::kBaseTemperature};
      take(in);
      DefaultWaterInputs(c_);
      ComputeWater(c_, messages_);
      c_.inletPressureSdev = c_.inletTemperatureSdev = c_.baseDensitySdev = 0;
      FluidOverrides(in);
      WaterExitCoefficients(c_);
      coefficients();
      break;
    }
    case FluidKind::kLiquid: {
      const std::vector<F> in = {F::kInletPressure, F::kInletTemperature, F::kInletDensity,   F::kInletViscosity,
                                 F::kBasePressure,  F::kBaseTemperature,  F::kBaseDensity,    F::kBaseDensitySdev};
      take(in);
      DefaultLiquidInputs(c_);
      // A kinematic viscosity goes with the density the case ends up with.
      Number(F::kInletViscosity, c_.inletViscosity, c_.inletDensity);
      c_.inletPressureSdev = c_.inletTemperatureSdev = 0;
      FluidOverrides(in);
      coefficients();
      if (!AcceptableDensity(c_.inletDensity)) Fail(F::kInletDensity, kDensityRefusedText);
      if (!AcceptableDensity(c_.baseDensity)) Fail(F::kBaseDensity, kDensityRefusedText);
      break;
    }
    case FluidKind::kSteam: {
      const std::vector<F> in = {F::kInletPressure, F::kInletTemperature, F::kInletPressureSdev,
                                 F::kInletTemperatureSdev};
      take(in);
      DefaultSteamInputs(c_);
      ComputeSteam(c_, messages_);
      c_.baseDensitySdev = 0;
      DefaultFluidUncertainties(c_);
      FluidOverrides(in);
      SteamExitCoefficients(c_);
      coefficients();
      break;
    }
    case FluidKind::kAir: {
      const std::vector<F> in = {F::kInletPressure,       F::kInletTemperature, F::kBasePressure,
                                 F::kBaseTemperature,     F::kDewpointTemperature, F::kAirHumidity,
                                 F::kInletPressureSdev,   F::kInletTemperatureSdev};
      take(in);
      DefaultAirInputs(c_);
      // The moisture follows the side the row gives (the dewpoint when it
      // gives both, whose humidity is then kept as a case file holds it).
      const MoistureInput driver = Has(F::kAirHumidity) && !Has(F::kDewpointTemperature) ? MoistureInput::kHumidity
                                                                                          : MoistureInput::kDewpoint;
      ComputeAir(c_, driver, messages_);
      float humidity = 0;
      if (Has(F::kDewpointTemperature) && Number(F::kAirHumidity, humidity) && humidity >= 0 && humidity <= 0.1f)
        c_.airHumidity = humidity;
      c_.baseDensitySdev = 0;
      DefaultFluidUncertainties(c_);
      FluidOverrides(in);
      AirExitCoefficients(c_);
      coefficients();
      break;
    }
    case FluidKind::kNone:
      break;
    case FluidKind::kGas: {
      const std::vector<F> in = {F::kBasePressure,         F::kBaseTemperature,     F::kBaseCompressibility,
                                 F::kBaseDensity,          F::kInletPressure,       F::kInletTemperature,
                                 F::kInletCompressibility, F::kInletDensity,        F::kMolecularMass,
                                 F::kIsentropicExponent,   F::kBaseDensitySdev,     F::kInletPressureSdev,
                                 F::kInletTemperatureSdev};
      // The viscosity may be kinematic: it is converted with the inlet
      // density once the densities are known.
      if (GasComposition()) {
        ComposedGas();
        break;
      }
      take(in);
      DefaultGasInputs(c_);
      if (!AcceptableIsentropicExponent(c_.isentropicExponent))
        Fail(F::kIsentropicExponent, "must be above 1");
      if (!AcceptableCompressibility(c_.baseCompressibility)) Fail(F::kBaseCompressibility, "must be above 0");
      if (!AcceptableCompressibility(c_.inletCompressibility)) Fail(F::kInletCompressibility, "must be above 0");
      if (!AcceptableTemperature(c_.baseTemperature)) Fail(F::kBaseTemperature, "must be above absolute zero");
      if (!AcceptableTemperature(c_.inletTemperature)) Fail(F::kInletTemperature, "must be above absolute zero");
      if (Has(F::kBaseDensity) && !AcceptableDensity(c_.baseDensity)) Fail(F::kBaseDensity, kDensityRefusedText);
      if (Has(F::kInletDensity) && !AcceptableDensity(c_.inletDensity)) Fail(F::kInletDensity, kDensityRefusedText);
      // The screen opens with the molecular mass as the driver; a row that
      // gives a density instead drives from it. What the row gives is kept.
      const GasDriver driver = Has(F::kMolecularMass) ? GasDriver::kMolecularMass
                               : Has(F::kBaseDensity)  ? GasDriver::kBaseDensity
                               : Has(F::kInletDensity) ? GasDriver::kInletDensity
                                                       : GasDriver::kMolecularMass;
      ComputeGas(c_, driver);
      Number(F::kMolecularMass, c_.molecularMass);
      Number(F::kBaseDensity, c_.baseDensity);
      Number(F::kInletDensity, c_.inletDensity);
      DefaultFluidUncertainties(c_);
      FluidOverrides(in);
      GasExitCoefficients(c_);
      coefficients();
      break;
    }
  }
}

// The composition a gas row gives, checked as the composition screen checks
// it when it is left: a sum other than 100 % is normalised with its message,
// a negative amount fails the row. False when the row gives none (or only
// zeros, which on the screen remove a composition).
bool RowBuilder::GasComposition() {
  bool given = false;
  GergComposition percent{};
  for (int i = 0; i < kGasComponentCount; ++i) {
    const F f = GasComponentField(i);
    float amount = 0;
    if (!Number(f, amount)) continue;
    given = true;
    if (!std::isfinite(amount)) Fail(f, "'" + Get(f)->text + "' is not a number");
    if (amount < 0) Fail(f, "'" + Get(f)->text + "' is negative");
    c_.gasComposition[static_cast<std::size_t>(i)] = amount;
    percent[static_cast<std::size_t>(i)] = amount;
  }
  if (!given) return false;
  const GergCompositionCheck check = CheckGergComposition(percent, kStoredCompositionTolerance);
  if (check.error == GergCompositionCheck::Error::kSumZero) {
    c_.gasComposition = {};
    return false;
  }
  if (check.error != GergCompositionCheck::Error::kNone) Fail(GasComponentField(check.component), check.message);
  if (check.normalised) {
    Say(check.message);
    for (int i = 0; i < kGasComponentCount; ++i)
      c_.gasComposition[static_cast<std::size_t>(i)] = static_cast<float>(100 * check.fractions[static_cast<std::size_t>(i)]);
  }
  return true;
}

// A gas with a composition, as the gas screen takes it: the states and the
// viscosity typed, molecular mass, both compressibilities, both densities,
// the exponent and the density coefficients from GERG-2008. Cells of those
// are not used (a case file keeps the equation's values, and the calculation
// recomputes them); one that differs from the equation's is said.
void RowBuilder::ComposedGas() {
  // What the screen asks for and what the equation gives: none taken again as given.
  const std::vector<F> in = {F::kBasePressure,         F::kBaseTemperature,      F::kInletPressure,
                             F::kInletTemperature,     F::kBaseDensitySdev,      F::kInletPressureSdev,
                             F::kInletTemperatureSdev, F::kInletViscosity,       F::kMolecularMass,
                             F::kBaseCompressibility,  F::kInletCompressibility, F::kBaseDensity,
                             F::kInletDensity,         F::kIsentropicExponent};
  Number(F::kBasePressure, c_.basePressure);
  Number(F::kBaseTemperature, c_.baseTemperature);
  Number(F::kInletPressure, c_.inletPressure);
  Number(F::kInletTemperature, c_.inletTemperature);
  Number(F::kBaseDensitySdev, c_.baseDensitySdev);
  Number(F::kInletPressureSdev, c_.inletPressureSdev);
  Number(F::kInletTemperatureSdev, c_.inletTemperatureSdev);
  DefaultGasInputs(c_);
  if (!AcceptableTemperature(c_.baseTemperature)) Fail(F::kBaseTemperature, "must be above absolute zero");
  if (!AcceptableTemperature(c_.inletTemperature)) Fail(F::kInletTemperature, "must be above absolute zero");
  CorrectGasPressures(c_);
  const Status gas = UpdateGasFromComposition(c_, messages_);
  if (!gas.ok() || !AcceptableDensity(c_.inletDensity) || !AcceptableDensity(c_.baseDensity))
    Fail(F::kGasCh4, "the composition gives no properties" + (gas.ok() ? std::string() : ": " + gas.reason()));
  // The viscosity may be kinematic: converted with the inlet density the row
  // gives beside it (--list writes it with the case's stored density), else
  // with the equation's.
  float viscosityDensity = c_.inletDensity;
  if (float given = 0; Number(F::kInletDensity, given) && AcceptableDensity(given)) viscosityDensity = given;
  Number(F::kInletViscosity, c_.inletViscosity, viscosityDensity);
  const auto computed = [&](F f, float value, float density = 0) {
    float given = 0;
    if (Number(f, given, density) && given != value)
      Say("column '" + Get(f)->column->heading + "': computed from the composition; '" + Get(f)->text +
          "' not used");
  };
  computed(F::kMolecularMass, c_.molecularMass);
  computed(F::kBaseCompressibility, c_.baseCompressibility);
  computed(F::kInletCompressibility, c_.inletCompressibility);
  computed(F::kBaseDensity, c_.baseDensity);
  computed(F::kInletDensity, c_.inletDensity);
  computed(F::kIsentropicExponent, c_.isentropicExponent);
  computed(F::kDensityPressureCoefficient, c_.densityPressureCoefficient);
  computed(F::kDensityTemperatureCoefficient, c_.densityTemperatureCoefficient);
  DefaultFluidUncertainties(c_);
  FluidOverrides(in);
  GasExitCoefficients(c_);
}

void RowBuilder::Material(F nameField, F factorField, F limitField, const char* question, std::int16_t& item,
                          std::string& name, float& factor, float& limit) {
  const ListValue* v = Get(nameField);
  if (!v)
    Missing(nameField,
            ItemNames(NameList::kMaterials, kOwnMaterial - 1) + " or a material of your own with its expansion factor");
  item = PickboxItem(NameList::kMaterials, v->text, kOwnMaterial - 1);
  if (item == 0) {
    // A material of one's own: its name and the factor to the working diameter.
    item = kOwnMaterial;
    Text(nameField, 15, name);
    if (!Number(factorField, factor)) Missing(factorField, "a material of your own needs its expansion factor");
    if (!(factor > 0) || !std::isfinite(factor)) Fail(factorField, "Multiplier must be a number above 0");
    Number(limitField, limit);
    return;
  }
  name = PickboxName(NameList::kMaterials, item);
  const ThermalExpansion e = ThermalExpansionFactor(item, c_.inletTemperature);
  limit = e.temperatureLimit;
  factor = e.factor;
  if (limit < c_.inletTemperature) Ask(question, limit, K::kTemperature);
  Number(factorField, factor);
  Number(limitField, limit);
  if (!(factor > 0) || !std::isfinite(factor)) Fail(factorField, "Multiplier must be a number above 0");
}

void RowBuilder::Pipe() {
  Material(F::kPipeMaterial, F::kPipeExpansionFactor, F::kPipeTemperatureLimit, "Pipe temperature limit = ",
           c_.pipeMaterial, c_.pipeMaterialName, c_.pipeExpansionFactor, c_.pipeTemperatureLimit);
  const ListValue* kind = Get(F::kPipe);
  if (!kind) Missing(F::kPipe, "general, ASA or DIN");
  const std::string k = ItemKey(kind->text);
  if (k == "general" || k == "generalpipe") c_.pipeType = PipeKind::kGeneral;
  else if (k == "asa" || k == "asastandard") c_.pipeType = PipeKind::kAsa;
  else if (k == "din" || k == "dinstandard") c_.pipeType = PipeKind::kDin;
  else Fail(F::kPipe, "'" + kind->text + "' is not a pipe (general, ASA or DIN)");

  if (c_.pipeType == PipeKind::kGeneral) {
    c_.pipeTypeName = PickboxName(NameList::kPipeTypes, PipeCode(PipeKind::kGeneral));
    Text(F::kPipeName, 15, c_.pipeTypeName);
    if (c_.pipeTypeName.empty()) c_.pipeTypeName = PickboxName(NameList::kPipeTypes, PipeCode(PipeKind::kGeneral));
    if (Has(F::kPipeSchedule)) Fail(F::kPipeSchedule, "a general pipe has no schedule");
    if (Has(F::kPipeSize)) Fail(F::kPipeSize, "a general pipe has no size; give its diameter");
    if (!Has(F::kPipeDiameter) && !Has(F::kWorkingPipeDiameter))
      Missing(F::kPipeDiameter, "a general pipe needs its diameter");
  } else {
    const bool asa = c_.pipeType == PipeKind::kAsa;
    c_.pipeTypeName = PickboxName(NameList::kPipeTypes, PipeCode(c_.pipeType));
    Text(F::kPipeName, 15, c_.pipeTypeName);
    if (c_.pipeTypeName.empty()) c_.pipeTypeName = PickboxName(NameList::kPipeTypes, PipeCode(c_.pipeType));
    const NameList schedules = asa ? NameList::kAsaSchedules : NameList::kDinPressures;
    const NameList sizes = asa ? NameList::kAsaSizes : NameList::kDinSizes;
    const ListValue* schedule = Get(F::kPipeSchedule);
    if (!schedule) Missing(F::kPipeSchedule, ItemNames(schedules));
    c_.pipeScheduleIndex = PickboxItem(schedules, schedule->text);
    if (c_.pipeScheduleIndex == 0)
      Fail(F::kPipeSchedule, "'" + schedule->text + "' is not one of " + ItemNames(schedules));
    c_.pipeScheduleName = PickboxName(schedules, c_.pipeScheduleIndex);
    const ListValue* size = Get(F::kPipeSize);
    if (!size) Missing(F::kPipeSize, ItemNames(sizes));
    c_.pipeSizeIndex = PickboxItem(sizes, size->text);
    if (c_.pipeSizeIndex == 0) Fail(F::kPipeSize, "'" + size->text + "' is not one of " + ItemNames(sizes));
    c_.pipeSizeName = PickboxName(sizes, c_.pipeSizeIndex);
    c_.pipeDiameter20 = StandardPipeDiameter(c_.pipeType, c_.pipeScheduleIndex, c_.pipeSizeIndex);
    c_.pipeDiameterSdev = 0.5f;
  }
  // The pipe data screen: a diameter typed there wins over the table's, and
  // the working diameter follows the 20 deg C one unless it is typed too.
  Number(F::kPipeDiameter, c_.pipeDiameter20);
  c_.pipeDiameter = c_.pipeDiameter20 * c_.pipeExpansionFactor;
  if (Number(F::kWorkingPipeDiameter, c_.pipeDiameter) && !Has(F::kPipeDiameter))
    c_.pipeDiameter20 = c_.pipeDiameter / c_.pipeExpansionFactor;
  Number(F::kPipeRoughness, c_.pipeRoughness);
  Number(F::kPipeDiameterSdev, c_.pipeDiameterSdev);
  if (c_.pipeDiameterSdev == 0) c_.pipeDiameterSdev = 0.5f;
  if (!(c_.pipeDiameter > 0) || !std::isfinite(c_.pipeDiameter))
    Fail(Has(F::kWorkingPipeDiameter) ? F::kWorkingPipeDiameter : F::kPipeDiameter, "Pipe diameter must be above 0");
  if (c_.pipeRoughness < 0) Fail(F::kPipeRoughness, "must not be below 0");
}

void RowBuilder::Device() {
  Material(F::kDeviceMaterial, F::kDeviceExpansionFactor, F::kDeviceTemperatureLimit, "Device temperature limit = ",
           c_.deviceMaterial, c_.deviceMaterialName, c_.deviceExpansionFactor, c_.deviceTemperatureLimit);
  const ListValue* device = Get(F::kDevice);
  if (!device) Missing(F::kDevice, ItemNames(NameList::kDevices));
  const std::int16_t deviceItem = PickboxItem(NameList::kDevices, device->text);
  if (deviceItem == 0)
    Fail(F::kDevice, "'" + device->text + "' is not a device (" + ItemNames(NameList::kDevices) + ")");
  c_.deviceType = DeviceKindOfCode(deviceItem);
  c_.deviceTypeName = PickboxName(NameList::kDevices, deviceItem);
  c_.limits = LoadDeviceLimits(c_.deviceType, context_);
  if (c_.pipeDiameter < c_.limits.minPipeDiameter) Ask("Min. pipe diam = ", c_.limits.minPipeDiameter, K::kLength);
  if (c_.pipeDiameter > c_.limits.maxPipeDiameter) Ask("Max. pipe diam = ", c_.limits.maxPipeDiameter, K::kLength);
  Number(F::kBoreSdev, c_.boreSdev);
  Number(F::kDiffPressureSdev, c_.diffPressureSdev);
  if (c_.boreSdev == 0) c_.boreSdev = 0.05f;
  if (c_.diffPressureSdev == 0) c_.diffPressureSdev = 0.5f;
}

class AnswerYesTo : public Questions {
 public:
  explicit AnswerYesTo(MessageSink& messages) : messages_(messages) {}
  bool AskContinue(std::string_view text) override {
    messages_.ShowMessage(std::string(text) + "  Continue Y/N ? Y");
    return true;
  }

 private:
  MessageSink& messages_;
};

void RowBuilder::Calculate() {
  const bool flowGiven = Has(F::kFullScaleFlow);
  const bool dpGiven = Has(F::kFullScaleDiffPressure);
  const bool boreGiven = Has(F::kBore) || Has(F::kBeta);
  CalcMode mode;
  if (const ListValue* v = Get(F::kCompute)) {
    const std::string k = ItemKey(v->text);
    if (k == "flow") mode = CalcMode::kComputeFlow;
    else if (k == "dp") mode = CalcMode::kComputeDiffPressure;
    else if (k == "bore") mode = CalcMode::kComputeBore;
    else Fail(F::kCompute, "'" + v->text + "' is not bore, flow or dp");
  } else if (!flowGiven && dpGiven && boreGiven) {
    mode = CalcMode::kComputeFlow;
  } else if (flowGiven && !dpGiven && boreGiven) {
    mode = CalcMode::kComputeDiffPressure;
  } else if (flowGiven && dpGiven && !boreGiven) {
    mode = CalcMode::kComputeBore;
  } else {
    Missing(F::kCompute, "give bore, flow or dp, or two of full-scale flow, full-scale dp and bore");
  }
  if (mode != CalcMode::kComputeFlow && !flowGiven) Missing(F::kFullScaleFlow, "the flow is needed to compute the " + std::string(mode == CalcMode::kComputeBore ? "bore" : "dp"));
  if (mode != CalcMode::kComputeDiffPressure && !dpGiven) Missing(F::kFullScaleDiffPressure, "the dp is needed to compute the " + std::string(mode == CalcMode::kComputeBore ? "bore" : "flow"));
  if (mode != CalcMode::kComputeBore && !boreGiven) Missing(F::kBore, "the bore (or beta) is needed to compute the " + std::string(mode == CalcMode::kComputeFlow ? "flow" : "dp"));

  if (flowGiven) {
    const ListValue* v = Get(F::kFullScaleFlow);
    if (c_.fluidType == FluidKind::kSteam && v->column->factor < 0)
      Fail(F::kFullScaleFlow, "a steam flow is a mass flow (Steam: flow unit changed to kg/s)");
    Number(F::kFullScaleFlow, c_.fullScaleFlow, c_.baseDensity);
  }
  Number(F::kFullScaleDiffPressure, c_.fullScaleDiffPressure);
  Number(F::kFlowRatio, c_.calcFlowRatio);
  Number(F::kDiffPressureRatio, c_.calcDiffPressureRatio);
  // The quantity typed last: the bore or beta, or for a bore to compute the dp.
  EditedInput edited = EditedInput::kBeta;
  if (!Number(F::kBeta, c_.workingBeta) && Number(F::kBore, c_.normalBore)) edited = EditedInput::kNormalBore;
  if (mode == CalcMode::kComputeBore) edited = EditedInput::kFullScaleDiffPressure;

  if (const Status ready = ReadyForCalculation(c_); !ready.ok()) throw RowError{ready.reason()};
  AnswerYesTo yes(messages_);
  // As the screen: it opens computing the flow, the row's mode is chosen with
  // its key, the quantity typed last is recomputed, and it is left.
  if (const Status computed = ComputeCase(c_, units_, solver_, messages_, yes, mode, edited, context_); !computed.ok())
    throw RowError{"the case cannot be computed: " + computed.reason()};
}

ListCase RowBuilder::Build() {
  ListCase out;
  try {
    if (const std::string problem = ListUnitSet(header_, row_, units_); !problem.empty()) throw RowError{problem};
    Description();
    Fluid();
    Pipe();
    Device();
    Calculate();
  } catch (const RowError& e) {
    out.error = e.text;
    return out;
  }
  out.ok = true;
  out.record = std::move(c_);
  out.units = std::move(units_);
  return out;
}

}  // namespace

ListCase BuildListCase(const ListHeader& header, const ListRow& row, FlowSolver& solver,
                       const ComputeContext& context, MessageSink& messages) {
  return RowBuilder(header, row, solver, context, messages).Build();
}

std::string ListCaseName(const ListRow& row, std::string& error) {
  const ListValue* v = row.Get(ListField::kFile);
  if (!v) v = row.Get(ListField::kTag);
  if (!v) {
    error = "no case file name: give a 'file' or a 'tag'";
    return "";
  }
  // The Save dialog drops what follows a full stop and keeps 8 characters.
  // The name is read as the cell's text is, invalid bytes as U+FFFD.
  std::string name = CutUtf8(std::string_view(v->text).substr(0, v->text.find('.')), 8);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!IsPlainFileName(name)) {
    error = "column '" + v->column->heading + "': '" + v->text + "' does not give a plain file name";
    return "";
  }
  return name;
}

}  // namespace ventaro
