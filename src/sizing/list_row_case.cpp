#include "sizing/list_row_case.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "case/item_kinds.h"
#include "case/item_names.h"
#include "case/pipe_tables.h"
#include "core/utf8.h"
#include "engine/loss_uncertainty.h"
#include "fluids/gerg2008.h"
#include "formats/number_text.h"
#include "sizing/calculation.h"
#include "sizing/fluid_kinds.h"
#include "sizing/fluid_physics.h"
#include "sizing/gas_composition.h"

namespace ventaro {

namespace {

using F = ListField;
using K = QuantityKind;
using L = NameList;

// The materials a cell may name: those before one's own.
constexpr int kNamedMaterials = kOwnMaterial - 1;

// Names of list items compared without case and without blanks (" 6 IN",
// "6 in" and "NW  50", "NW 50" are the same).
std::string ItemKey(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\t') out += AsciiLower(c);
  return out;
}

std::span<const ItemName> Items(L list, int count) {
  const std::span<const ItemName> items = NamedItems(list);
  return count > 0 ? items.first(static_cast<std::size_t>(count)) : items;
}

// The item of a list a cell names, from 1; 0 when none.
std::int16_t ItemOf(L list, std::string_view text, int count = 0) {
  const std::span<const ItemName> items = Items(list, count);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (ItemKey(items[i].name) == ItemKey(text)) return static_cast<std::int16_t>(i + 1);
  return 0;
}

std::string NameOfItem(L list, std::int16_t item) { return NamedItems(list)[static_cast<std::size_t>(item - 1)].name; }

std::string ItemNames(L list, int count = 0) {
  std::string names;
  for (const ItemName& item : Items(list, count)) {
    if (!names.empty()) names += ", ";
    const std::string_view name = item.name;
    const std::size_t first = name.find_first_not_of(' ');
    names += name.substr(first == std::string_view::npos ? 0 : first);
  }
  return names;
}

// The column of a fluid property of the case.
F FieldOf(FluidMember member) {
  for (const ListColumn& def : ListColumns())
    if (const auto* m = std::get_if<float CaseRecord::*>(&def.member); m && *m == member) return def.field;
  return F::kCount;
}

bool Contains(std::span<const FluidMember> members, FluidMember m) {
  return std::find(members.begin(), members.end(), m) != members.end();
}

// Each step returns the row's refusal, the first problem found naming its
// column, and the row stops at the first.
class RowBuilder : private GivenInputs {
 public:
  RowBuilder(const ListHeader& header, const ListRow& row, FlowSolver& solver, const ComputeContext& context,
             MessageSink& messages)
      : header_(header), row_(row), solver_(solver), context_(context), messages_(messages) {}

  ListCase Build();

 private:
  const ListValue* Get(F f) const { return row_.Get(f); }
  bool Has(F f) const { return Get(f) != nullptr; }
  [[nodiscard]] Status Fail(F f, const std::string& problem) const {
    const ListValue* v = Get(f);
    const std::string heading = v ? v->column->heading : std::string(ListColumnOf(f).name);
    return Status::Refused("column '" + heading + "': " + problem);
  }
  [[nodiscard]] static Status Missing(F f, const std::string& why) {
    return Status::Refused("column '" + std::string(ListColumnOf(f).name) + "': missing; " + why);
  }
  // The value of a number cell in internal units, when the row gives it.
  bool Number(F f, float& out, float density = 0) const {
    const ListValue* v = Get(f);
    if (!v) return false;
    const ListColumn& def = ListColumnOf(f);
    out = ListValueToInternal(*v, def.kind, def.cell, density);
    return true;
  }
  // A number cell into its field of the case, converted with the density the
  // case holds by then.
  bool Take(F f) {
    const ListColumn& def = ListColumnOf(f);
    return Number(f, c_.*std::get<float CaseRecord::*>(def.member), def.density ? c_.*def.density : 0);
  }
  void Text(F f, std::size_t maxLength, std::string& out);
  void Text(F f) {
    const ListColumn& def = ListColumnOf(f);
    Text(f, def.length, c_.*std::get<std::string CaseRecord::*>(def.member));
  }
  // The cells of the fluid's inputs, for the kind's computation.
  std::optional<float> Value(FluidMember member) const override {
    if (!Contains(given_, member)) return std::nullopt;
    const F f = FieldOf(member);
    const ListColumn& def = ListColumnOf(f);
    float value = 0;
    if (!Number(f, value, def.density ? c_.*def.density : 0)) return std::nullopt;
    return value;
  }
  [[nodiscard]] Status Steps();
  void Description();
  [[nodiscard]] Status Fluid();
  [[nodiscard]] Status FluidProperties(const FluidKindRow& fluid);
  void FluidOverrides(const FluidKindRow& fluid);
  [[nodiscard]] Status GasComposition();
  [[nodiscard]] Status Pipe();
  [[nodiscard]] Status AsmePipe();
  [[nodiscard]] Status Device();
  [[nodiscard]] Status Material(F nameField, F factorField, F limitField, const char* question, std::int16_t& item,
                                std::string& name, float& factor, float& limit);
  [[nodiscard]] Status Calculate();
  void Say(const std::string& text) { messages_.ShowMessage(text); }
  void Ask(const std::string& text, float internal, K kind) {
    Say(text + NumberText(ToDisplay(units_, kind, internal)) + " " + UnitName(units_, kind) + "  Continue Y/N ? Y");
  }

  const ListHeader& header_;
  const ListRow& row_;
  FlowSolver& solver_;
  ComputeContext context_;  // the run's, then with the row's edition
  MessageSink& messages_;
  CaseRecord c_;
  UnitSet units_;
  std::vector<FluidMember> inputs_;  // what the fluid's screens ask for
  std::vector<FluidMember> given_;   // of those, what the row gives
};

// A text cell as a case holds it; what is changed is said.
void RowBuilder::Text(F f, std::size_t maxLength, std::string& out) {
  out.clear();
  const ListValue* v = Get(f);
  if (!v) return;
  const ListCaseText t = CaseTextOfCell(v->text, maxLength);
  out = t.text;
  const std::string heading = "column '" + v->column->heading + "': ";
  if (t.replaced) Say(heading + "characters a case file cannot hold written as '?' (or ' for \")");
  if (t.cut) Say(heading + "cut to " + std::to_string(maxLength) + " characters");
}

void RowBuilder::Description() {
  // In the order of the case file, which is the order of their messages.
  Text(F::kHeader);
  Text(F::kDate);
  Text(F::kOperator);
  Text(F::kTag);
  Text(F::kRevision);
  Text(F::kFluid);
}

// The fluid as its screens take it, the kind's row of the fluid-kind table
// saying what they ask for, default, compute, check and reset.
Status RowBuilder::Fluid() {
  const ListValue* kind = Get(F::kFluidType);
  if (!kind) return Missing(F::kFluidType, "water, liquid, steam, air or gas");
  const std::int16_t item = ItemOf(L::kFluids, kind->text);
  if (item == 0) return Fail(F::kFluidType, "'" + kind->text + "' is not a fluid type (" + ItemNames(L::kFluids) + ")");
  c_.fluidType = FluidKindOfCode(item);
  c_.fluidTypeName = NameOfItem(L::kFluids, item);
  if (FindFluidRow(c_.fluidType)->massFlowOnly) ApplySteamFlowUnitRule(units_, messages_);
  // A kind with a row for a composition reads the row's composition.
  if (FindFluidRow(c_.fluidType, true)->composed)
    if (const Status composition = GasComposition(); !composition.ok()) return composition;
  if (const ListValue* v = Get(F::kGasViscosity)) {
    if (AsciiLower(v->text) != AsciiLower(kLeeGonzalezEakinCell))
      return Fail(F::kGasViscosity, "'" + v->text + "' is not " + kLeeGonzalezEakinCell + " (empty: typed)");
    c_.gasViscosity = GasViscosity::kLeeGonzalezEakin;
  }
  const FluidKindRow& fluid = *FluidRowOf(c_);
  // The row's steam tables, else the run's; --steam wins over the row as over a case file.
  if (const ListValue* tables = Get(F::kSteamTables)) {
    const std::optional<SteamTables> named = ParseSteamTables(tables->text);
    if (!named) return Fail(F::kSteamTables, "'" + tables->text + "' is not a formulation (IF97 or IFC-67)");
    c_.steamTables = *named;
  }
  if (context_.steamTables) c_.steamTables = *context_.steamTables;

  inputs_.clear();
  given_.clear();
  const auto typed = [&](std::span<const FluidLine> lines) {
    for (const FluidLine& line : lines) {
      if (line.use != FluidLineUse::kTyped) continue;
      inputs_.push_back(line.member);
      if (Has(FieldOf(line.member))) given_.push_back(line.member);
    }
  };
  typed(fluid.lines);
  if (fluid.asksUncertainties) typed(FluidUncertaintyLines(fluid));
  // A plant's row states its operating point; a default in its place would
  // size the meter for another one without a word.
  for (const F f : {F::kInletPressure, F::kInletTemperature})
    if (!Has(f)) return Missing(f, "every row needs its inlet pressure and inlet temperature");
  // A kinematic viscosity goes with the density the case ends up with: it is
  // taken with the properties.
  for (FluidMember m : given_)
    if (!ListColumnOf(FieldOf(m)).density) Take(FieldOf(m));
  // The new case's defaults fill what the row leaves empty.
  ApplyNewCaseDefaults(fluid, c_, given_);
  // Of the pressures the kind's screens ask for (a steam case holds a base pressure of 0).
  for (const F f : {F::kInletPressure, F::kBasePressure})
    if (float pressure = 0; Contains(given_, std::get<float CaseRecord::*>(ListColumnOf(f).member)) &&
                            Number(f, pressure) && !(pressure > 0))
      return Fail(f, "'" + Get(f)->text + "': an absolute pressure must be above 0");
  if (const auto refused = CheckFluidValues(fluid, c_, given_)) return Fail(FieldOf(refused->member), refused->problem);
  if (const Status properties = FluidProperties(fluid); !properties.ok()) return properties;
  ResetFluidUncertainties(fluid, c_);
  if (fluid.asksUncertainties) ApplyUncertaintyDefaults(c_, given_);
  FluidOverrides(fluid);
  return {};
}

// The properties the kind's formulation computes from the inputs, then the
// inputs that go with a density. A kind whose properties stand says each cell
// of one that it does not use.
Status RowBuilder::FluidProperties(const FluidKindRow& fluid) {
  if (const Status computed = fluid.computeFrom(c_, *this, messages_); !computed.ok())
    return Fail(fluid.composed ? GasComponentField(0) : F::kFluidType, computed.reason());
  // A kinematic viscosity is converted with the inlet density the row gives
  // beside it (--list writes it with the case's stored density), else with the
  // case's. A kind that takes a typed inlet density holds the row's by now,
  // checked above; one whose properties stand keeps its own.
  for (FluidMember m : given_) {
    const ListColumn& def = ListColumnOf(FieldOf(m));
    if (!def.density) continue;
    float density = c_.*def.density;
    if (float given = 0; Number(FieldOf(def.density), given) && AcceptableDensity(given)) density = given;
    Number(def.field, c_.*m, density);
  }
  if (!fluid.propertiesSource) return {};
  for (FluidMember m : fluid.computed) {
    const F f = FieldOf(m);
    float given = 0;
    if (Number(f, given) && given != c_.*m)
      Say("column '" + Get(f)->column->heading + "': computed from " + fluid.propertiesSource + "; '" + Get(f)->text +
          "' not used");
  }
  return {};
}

// Cells of fluid properties the kind's screens compute or do not ask for:
// taken as given (as a case file holds them) after the computation, the
// density coefficients after the exit coefficients. A composition's
// properties stay the equation's.
void RowBuilder::FluidOverrides(const FluidKindRow& fluid) {
  const auto kept = [&](const ListColumn& def) {
    const auto* m = std::get_if<float CaseRecord::*>(&def.member);
    return def.group == ListGroup::kFluid && m && !Contains(inputs_, *m) &&
           !(fluid.propertiesSource && Contains(fluid.computed, *m));
  };
  const auto coefficient = [](const ListColumn& def) {
    return def.field == F::kDensityPressureCoefficient || def.field == F::kDensityTemperatureCoefficient;
  };
  for (const ListColumn& def : ListColumns())
    if (kept(def) && !coefficient(def)) Take(def.field);
  if (fluid.exitCoefficients) fluid.exitCoefficients(c_);
  for (const ListColumn& def : ListColumns())
    if (kept(def) && coefficient(def)) Take(def.field);
}

// The composition a gas row gives, checked as the composition screen checks
// it when it is left: a sum within 1 % of 100 % is normalised with its
// message, one beyond only with --normalise; a negative amount fails the row.
// The case has none when the row gives none (or only zeros, which on the
// screen remove a composition).
Status RowBuilder::GasComposition() {
  bool given = false;
  GergComposition percent{};
  for (int i = 0; i < kGasComponentCount; ++i) {
    const F f = GasComponentField(i);
    float amount = 0;
    if (!Number(f, amount)) continue;
    given = true;
    if (!std::isfinite(amount)) return Fail(f, "'" + Get(f)->text + "' is not a number");
    if (amount < 0) return Fail(f, "'" + Get(f)->text + "' is negative");
    c_.gasComposition[static_cast<std::size_t>(i)] = amount;
    percent[static_cast<std::size_t>(i)] = amount;
  }
  if (!given) return {};
  const GergCompositionCheck check =
      CheckGergComposition(percent, kStoredCompositionTolerance, context_.normaliseCompositions);
  if (check.error == GergCompositionCheck::Error::kSumZero) {
    c_.gasComposition = {};
    return {};
  }
  if (check.error == GergCompositionCheck::Error::kFarFromHundred)
    return Fail(F::kGasCh4, check.message + ": not normalised without --normalise");
  if (check.error != GergCompositionCheck::Error::kNone) return Fail(GasComponentField(check.component), check.message);
  if (check.normalised) {
    // Within 1 % of 100 a composition is normalised as a matter of course; beyond it
    // the amounts given are changed, a correction.
    constexpr double kNormalisedWithin = 1;
    if (std::fabs(check.sum - 100) <= kNormalisedWithin)
      Say(check.message);
    else
      messages_.ShowCorrection(check.message, {"composition sum", static_cast<std::int16_t>(K::kPercent),
                                               static_cast<float>(check.sum), 100, "normalised"});
    for (int i = 0; i < kGasComponentCount; ++i)
      c_.gasComposition[static_cast<std::size_t>(i)] =
          static_cast<float>(100 * check.fractions[static_cast<std::size_t>(i)]);
  }
  return {};
}

Status RowBuilder::Material(F nameField, F factorField, F limitField, const char* question, std::int16_t& item,
                            std::string& name, float& factor, float& limit) {
  const ListValue* v = Get(nameField);
  if (!v)
    return Missing(nameField,
                   ItemNames(L::kMaterials, kNamedMaterials) + " or a material of your own with its expansion factor");
  item = ItemOf(L::kMaterials, v->text, kNamedMaterials);
  if (item == 0) {
    // A material of one's own: its name and the factor to the working diameter.
    item = kOwnMaterial;
    Text(nameField, ListColumnOf(nameField).length, name);
    if (!Number(factorField, factor)) return Missing(factorField, "a material of your own needs its expansion factor");
    if (!(factor > 0) || !std::isfinite(factor)) return Fail(factorField, "Multiplier must be a number above 0");
    Number(limitField, limit);
    return {};
  }
  name = NameOfItem(L::kMaterials, item);
  const ThermalExpansion e = ThermalExpansionFactor(item, c_.inletTemperature);
  limit = e.temperatureLimit;
  factor = e.factor;
  if (limit < c_.inletTemperature) Ask(question, limit, K::kTemperature);
  Number(factorField, factor);
  Number(limitField, limit);
  if (!(factor > 0) || !std::isfinite(factor)) return Fail(factorField, "Multiplier must be a number above 0");
  return {};
}

Status RowBuilder::Pipe() {
  if (const Status material = Material(F::kPipeMaterial, F::kPipeExpansionFactor, F::kPipeTemperatureLimit,
                                       "Pipe temperature limit = ", c_.pipeMaterial, c_.pipeMaterialName,
                                       c_.pipeExpansionFactor, c_.pipeTemperatureLimit);
      !material.ok())
    return material;
  const ListValue* kind = Get(F::kPipe);
  if (!kind) return Missing(F::kPipe, "general, ASA, DIN or ASME");
  const std::string k = ItemKey(kind->text);
  if (k == "general" || k == "generalpipe")
    c_.pipeType = PipeKind::kGeneral;
  else if (k == "asa" || k == "asastandard")
    c_.pipeType = PipeKind::kAsa;
  else if (k == "din" || k == "dinstandard")
    c_.pipeType = PipeKind::kDin;
  else if (k == "asme" || k == "asmestandard")
    c_.pipeType = PipeKind::kAsme;
  else
    return Fail(F::kPipe, "'" + kind->text + "' is not a pipe (general, ASA, DIN or ASME)");

  if (c_.pipeType == PipeKind::kGeneral) {
    c_.pipeTypeName = NameOfItem(L::kPipeTypes, PipeCode(PipeKind::kGeneral));
    Text(F::kPipeName);
    if (c_.pipeTypeName.empty()) c_.pipeTypeName = NameOfItem(L::kPipeTypes, PipeCode(PipeKind::kGeneral));
    if (Has(F::kPipeSchedule)) return Fail(F::kPipeSchedule, "a general pipe has no schedule");
    if (Has(F::kPipeSize)) return Fail(F::kPipeSize, "a general pipe has no size; give its diameter");
    if (!Has(F::kPipeDiameter) && !Has(F::kWorkingPipeDiameter))
      return Missing(F::kPipeDiameter, "a general pipe needs its diameter");
  } else if (c_.pipeType == PipeKind::kAsme) {
    if (const Status asme = AsmePipe(); !asme.ok()) return asme;
  } else {
    const bool asa = c_.pipeType == PipeKind::kAsa;
    c_.pipeTypeName = NameOfItem(L::kPipeTypes, PipeCode(c_.pipeType));
    Text(F::kPipeName);
    if (c_.pipeTypeName.empty()) c_.pipeTypeName = NameOfItem(L::kPipeTypes, PipeCode(c_.pipeType));
    const L schedules = asa ? L::kAsaSchedules : L::kDinPressures;
    const L sizes = asa ? L::kAsaSizes : L::kDinSizes;
    const ListValue* schedule = Get(F::kPipeSchedule);
    if (!schedule) return Missing(F::kPipeSchedule, ItemNames(schedules));
    c_.pipeScheduleIndex = ItemOf(schedules, schedule->text);
    if (c_.pipeScheduleIndex == 0)
      return Fail(F::kPipeSchedule, "'" + schedule->text + "' is not one of " + ItemNames(schedules));
    c_.pipeScheduleName = NameOfItem(schedules, c_.pipeScheduleIndex);
    const ListValue* size = Get(F::kPipeSize);
    if (!size) return Missing(F::kPipeSize, ItemNames(sizes));
    c_.pipeSizeIndex = ItemOf(sizes, size->text);
    if (c_.pipeSizeIndex == 0) return Fail(F::kPipeSize, "'" + size->text + "' is not one of " + ItemNames(sizes));
    c_.pipeSizeName = NameOfItem(sizes, c_.pipeSizeIndex);
    c_.pipeDiameter20 = StandardPipeDiameter(c_.pipeType, c_.pipeScheduleIndex, c_.pipeSizeIndex);
    c_.pipeDiameterSdev = 0.5f;
  }
  // The pipe data screen: a diameter typed there wins over the table's, and
  // the working diameter follows the 20 deg C one unless it is typed too.
  Take(F::kPipeDiameter);
  c_.pipeDiameter = c_.pipeDiameter20 * c_.pipeExpansionFactor;
  if (Take(F::kWorkingPipeDiameter) && !Has(F::kPipeDiameter))
    c_.pipeDiameter20 = c_.pipeDiameter / c_.pipeExpansionFactor;
  Take(F::kPipeRoughness);
  Take(F::kPipeDiameterSdev);
  if (c_.pipeDiameterSdev == 0) c_.pipeDiameterSdev = 0.5f;
  if (!(c_.pipeDiameter > 0) || !std::isfinite(c_.pipeDiameter))
    return Fail(Has(F::kWorkingPipeDiameter) ? F::kWorkingPipeDiameter : F::kPipeDiameter,
                "Pipe diameter must be above 0");
  if (c_.pipeRoughness < 0) return Fail(F::kPipeRoughness, "must not be below 0");
  return {};
}

// The size first: it says which schedules there are.
Status RowBuilder::AsmePipe() {
  c_.pipeTypeName = NameOfItem(L::kPipeTypes, PipeCode(PipeKind::kAsme));
  Text(F::kPipeName);
  if (c_.pipeTypeName.empty()) c_.pipeTypeName = NameOfItem(L::kPipeTypes, PipeCode(PipeKind::kAsme));
  const ListValue* size = Get(F::kPipeSize);
  if (!size) return Missing(F::kPipeSize, "1/2 IN ... 48 IN");
  c_.pipeSizeIndex = ItemOf(L::kAsmeSizes, size->text);
  if (c_.pipeSizeIndex == 0)
    return Fail(F::kPipeSize, "'" + size->text + "' is not one of " + ItemNames(L::kAsmeSizes));
  c_.pipeSizeName = NameOfItem(L::kAsmeSizes, c_.pipeSizeIndex);
  std::string theirs;
  for (const std::int16_t schedule : AsmeSchedulesOf(c_.pipeSizeIndex))
    theirs += (theirs.empty() ? "" : ", ") + NameOfItem(L::kAsmeSchedules, schedule);
  const ListValue* schedule = Get(F::kPipeSchedule);
  if (!schedule) return Missing(F::kPipeSchedule, theirs);
  // "Sch 160" or "160", as the tables print it.
  std::string key = ItemKey(schedule->text);
  if (key.rfind("sch", 0) != 0) key = "sch" + key;
  c_.pipeScheduleIndex = 0;
  for (std::int16_t item = 1; item <= kAsmeScheduleCount; ++item) {
    std::string name = ItemKey(NameOfItem(L::kAsmeSchedules, item));
    if (name.rfind("sch", 0) != 0) name = "sch" + name;
    if (name == key) c_.pipeScheduleIndex = item;
  }
  if (c_.pipeScheduleIndex == 0 || AsmeDiameter(c_.pipeSizeIndex, c_.pipeScheduleIndex) == 0)
    return Fail(F::kPipeSchedule,
                "'" + schedule->text + "' is not a schedule of " + c_.pipeSizeName + " (" + theirs + ")");
  c_.pipeScheduleName = NameOfItem(L::kAsmeSchedules, c_.pipeScheduleIndex);
  c_.pipeDiameter20 = AsmeDiameter(c_.pipeSizeIndex, c_.pipeScheduleIndex);
  c_.pipeDiameterSdev = 0.5f;
  return {};
}

Status RowBuilder::Device() {
  if (const Status material = Material(F::kDeviceMaterial, F::kDeviceExpansionFactor, F::kDeviceTemperatureLimit,
                                       "Device temperature limit = ", c_.deviceMaterial, c_.deviceMaterialName,
                                       c_.deviceExpansionFactor, c_.deviceTemperatureLimit);
      !material.ok())
    return material;
  const ListValue* device = Get(F::kDevice);
  if (!device) return Missing(F::kDevice, ItemNames(L::kDevices));
  const std::int16_t deviceItem = ItemOf(L::kDevices, device->text);
  if (deviceItem == 0)
    return Fail(F::kDevice, "'" + device->text + "' is not a device (" + ItemNames(L::kDevices) + ")");
  c_.deviceType = DeviceKindOfCode(deviceItem);
  c_.deviceTypeName = NameOfItem(L::kDevices, deviceItem);
  if (const ListValue* e = Get(F::kEdition)) {
    c_.edition = ParseEdition(e->text);
    if (!c_.edition) return Fail(F::kEdition, "'" + e->text + "' is not an edition (1980 or 2003)");
    context_ = CaseContext(context_, c_);
  }
  c_.limits = LoadDeviceLimits(c_.deviceType, context_);
  if (c_.pipeDiameter < c_.limits.minPipeDiameter) Ask("Min. pipe diam = ", c_.limits.minPipeDiameter, K::kLength);
  if (c_.pipeDiameter > c_.limits.maxPipeDiameter) Ask("Max. pipe diam = ", c_.limits.maxPipeDiameter, K::kLength);
  Take(F::kBoreSdev);
  Take(F::kDiffPressureSdev);
  if (c_.boreSdev == 0) c_.boreSdev = 0.05f;
  if (c_.diffPressureSdev == 0) c_.diffPressureSdev = 0.5f;
  return {};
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

Status RowBuilder::Calculate() {
  const bool flowGiven = Has(F::kFullScaleFlow);
  const bool dpGiven = Has(F::kFullScaleDiffPressure);
  const bool boreGiven = Has(F::kBore) || Has(F::kBeta);
  CalcMode mode;
  if (const ListValue* v = Get(F::kCompute)) {
    const std::string k = ItemKey(v->text);
    if (k == "flow")
      mode = CalcMode::kComputeFlow;
    else if (k == "dp")
      mode = CalcMode::kComputeDiffPressure;
    else if (k == "bore")
      mode = CalcMode::kComputeBore;
    else
      return Fail(F::kCompute, "'" + v->text + "' is not bore, flow or dp");
  } else if (!flowGiven && dpGiven && boreGiven) {
    mode = CalcMode::kComputeFlow;
  } else if (flowGiven && !dpGiven && boreGiven) {
    mode = CalcMode::kComputeDiffPressure;
  } else if (flowGiven && dpGiven && !boreGiven) {
    mode = CalcMode::kComputeBore;
  } else {
    return Missing(F::kCompute, "give bore, flow or dp, or two of full-scale flow, full-scale dp and bore");
  }
  if (mode != CalcMode::kComputeFlow && !flowGiven)
    return Missing(F::kFullScaleFlow,
                   "the flow is needed to compute the " + std::string(mode == CalcMode::kComputeBore ? "bore" : "dp"));
  if (mode != CalcMode::kComputeDiffPressure && !dpGiven)
    return Missing(F::kFullScaleDiffPressure,
                   "the dp is needed to compute the " + std::string(mode == CalcMode::kComputeBore ? "bore" : "flow"));
  if (mode != CalcMode::kComputeBore && !boreGiven)
    return Missing(F::kBore, "the bore (or beta) is needed to compute the " +
                                 std::string(mode == CalcMode::kComputeFlow ? "flow" : "dp"));

  if (flowGiven) {
    const ListValue* v = Get(F::kFullScaleFlow);
    if (FluidRowOf(c_)->massFlowOnly && v->column->factor < 0)
      return Fail(F::kFullScaleFlow, "a steam flow is a mass flow (Steam: flow unit changed to kg/s)");
    Take(F::kFullScaleFlow);
  }
  Take(F::kFullScaleDiffPressure);
  Take(F::kFlowRatio);
  Take(F::kDiffPressureRatio);
  // The quantity typed last: the bore or beta, or for a bore to compute the dp.
  EditedInput edited = EditedInput::kBeta;
  if (!Take(F::kBeta) && Take(F::kBore)) edited = EditedInput::kNormalBore;
  if (mode == CalcMode::kComputeBore) edited = EditedInput::kFullScaleDiffPressure;

  if (const Status ready = ReadyForCalculation(c_); !ready.ok()) return ready;
  AnswerYesTo yes(messages_);
  // As the screen: it opens computing the flow, the row's mode is chosen with
  // its key, the quantity typed last is recomputed, and it is left.
  if (const Status computed = ComputeCase(c_, units_, solver_, messages_, yes, mode, edited, context_); !computed.ok())
    return Status::Refused("the case cannot be computed: " + computed.reason());
  return {};
}

// The screens' order; the first refusal ends the row.
Status RowBuilder::Steps() {
  if (const std::string problem = ListUnitSet(header_, row_, units_); !problem.empty()) return Status::Refused(problem);
  Description();
  for (Status (RowBuilder::*step)() :
       {&RowBuilder::Fluid, &RowBuilder::Pipe, &RowBuilder::Device, &RowBuilder::Calculate})
    if (const Status done = (this->*step)(); !done.ok()) return done;
  return {};
}

ListCase RowBuilder::Build() {
  ListCase out;
  if (const Status built = Steps(); !built.ok()) {
    out.error = built.reason();
    return out;
  }
  out.ok = true;
  out.record = std::move(c_);
  out.units = std::move(units_);
  return out;
}

}  // namespace

ListCase BuildListCase(const ListHeader& header, const ListRow& row, FlowSolver& solver, const ComputeContext& context,
                       MessageSink& messages) {
  return RowBuilder(header, row, solver, context, messages).Build();
}

}  // namespace ventaro
