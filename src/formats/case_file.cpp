#include "formats/case_file.h"

#include <string>
#include <variant>

#include "formats/item_text.h"

namespace ventaro {

namespace {

// The fluid and device kinds are stored as their pickbox numbers.
using Member = std::variant<std::string UnitSet::*, float UnitSet::*, std::string CaseRecord::*,
                            std::int16_t CaseRecord::*, float CaseRecord::*, FluidKind CaseRecord::*,
                            DeviceKind CaseRecord::*, PipeKind CaseRecord::*>;

struct Field {
  int line;
  const char* name;
  Member member;
};

using U = UnitSet;
using R = CaseRecord;

// The fifteen lines, item by item; the writer and the reader both follow it.
const Field kFields[] = {
    {1, "UnitSet.name", &U::name},
    {1, "UnitSet.flowUnit", &U::flowUnit},
    {1, "UnitSet.pressureUnit", &U::pressureUnit},
    {1, "UnitSet.diffPressureUnit", &U::diffPressureUnit},
    {1, "UnitSet.lengthUnit", &U::lengthUnit},
    {2, "UnitSet.velocityUnit", &U::velocityUnit},
    {2, "UnitSet.densityUnit", &U::densityUnit},
    {2, "UnitSet.viscosityUnit", &U::viscosityUnit},
    {2, "UnitSet.temperatureUnit", &U::temperatureUnit},
    {3, "UnitSet.flowFactor", &U::flowFactor},
    {3, "UnitSet.pressureFactor", &U::pressureFactor},
    {3, "UnitSet.diffPressureFactor", &U::diffPressureFactor},
    {3, "UnitSet.lengthFactor", &U::lengthFactor},
    {4, "UnitSet.velocityFactor", &U::velocityFactor},
    {4, "UnitSet.densityFactor", &U::densityFactor},
    {4, "UnitSet.viscosityFactor", &U::viscosityFactor},
    {5, "caseHeader", &R::caseHeader},
    {5, "calculationDate", &R::calculationDate},
    {5, "operatorId", &R::operatorId},
    {5, "caseTag", &R::caseTag},
    {5, "revisionCode", &R::revisionCode},
    {5, "fluidDescription", &R::fluidDescription},
    {6, "fluidType", &R::fluidType},
    {6, "fluidTypeName", &R::fluidTypeName},
    {6, "inletPressure", &R::inletPressure},
    {6, "inletTemperature", &R::inletTemperature},
    {6, "inletDensity", &R::inletDensity},
    {6, "inletViscosity", &R::inletViscosity},
    {6, "isentropicExponent", &R::isentropicExponent},
    {7, "basePressure", &R::basePressure},
    {7, "baseTemperature", &R::baseTemperature},
    {7, "baseDensity", &R::baseDensity},
    {7, "densityPressureCoefficient", &R::densityPressureCoefficient},
    {7, "densityTemperatureCoefficient", &R::densityTemperatureCoefficient},
    {8, "inletCompressibility", &R::inletCompressibility},
    {8, "baseCompressibility", &R::baseCompressibility},
    {8, "molecularMass", &R::molecularMass},
    {8, "airHumidity", &R::airHumidity},
    {8, "dewpointTemperature", &R::dewpointTemperature},
    {8, "vapourPressure", &R::vapourPressure},
    {9, "inletPressureSdev", &R::inletPressureSdev},
    {9, "inletTemperatureSdev", &R::inletTemperatureSdev},
    {9, "baseDensitySdev", &R::baseDensitySdev},
    {10, "pipeMaterialName", &R::pipeMaterialName},
    {10, "pipeTypeName", &R::pipeTypeName},
    {10, "pipeScheduleName", &R::pipeScheduleName},
    {10, "pipeSizeName", &R::pipeSizeName},
    {11, "pipeMaterial", &R::pipeMaterial},
    {11, "pipeType", &R::pipeType},
    {11, "pipeSizeIndex", &R::pipeSizeIndex},
    {11, "pipeScheduleIndex", &R::pipeScheduleIndex},
    {11, "pipeExpansionFactor", &R::pipeExpansionFactor},
    {11, "pipeTemperatureLimit", &R::pipeTemperatureLimit},
    {12, "pipeDiameter20", &R::pipeDiameter20},
    {12, "pipeDiameter", &R::pipeDiameter},
    {12, "pipeRoughness", &R::pipeRoughness},
    {12, "pipeDiameterSdev", &R::pipeDiameterSdev},
    {13, "deviceType", &R::deviceType},
    {13, "deviceTypeName", &R::deviceTypeName},
    {13, "deviceMaterial", &R::deviceMaterial},
    {13, "deviceMaterialName", &R::deviceMaterialName},
    {14, "boreSdev", &R::boreSdev},
    {14, "diffPressureSdev", &R::diffPressureSdev},
    {14, "deviceExpansionFactor", &R::deviceExpansionFactor},
    {14, "deviceTemperatureLimit", &R::deviceTemperatureLimit},
    {15, "calcFlowRatio", &R::calcFlowRatio},
    {15, "calcDiffPressureRatio", &R::calcDiffPressureRatio},
    {15, "fullScaleFlow", &R::fullScaleFlow},
    {15, "fullScaleDiffPressure", &R::fullScaleDiffPressure},
    {15, "workingBeta", &R::workingBeta},
};

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

QuantityKind FactorKind(float U::*factor) {
  if (factor == &U::flowFactor) return QuantityKind::kFlow;
  if (factor == &U::pressureFactor) return QuantityKind::kPressure;
  if (factor == &U::diffPressureFactor) return QuantityKind::kDiffPressure;
  if (factor == &U::lengthFactor) return QuantityKind::kLength;
  if (factor == &U::velocityFactor) return QuantityKind::kVelocity;
  if (factor == &U::densityFactor) return QuantityKind::kDensity;
  return QuantityKind::kViscosity;
}

// Any whole number the file holds is taken, as for the other numbers: a kind
// that is not one is refused where the case is computed.
template <class Kind>
bool ReadKind(ItemReader& r, Kind& kind, const char* name, Kind (*ofCode)(std::int16_t)) {
  std::int16_t code = 0;
  if (!r.Integer(code, name)) return false;
  kind = ofCode(code);
  return true;
}

// A gas composition follows the fifteen lines as a sixteenth, which readers of the fifteen
// never reach: this mark and the amounts in mol % in the component order of GERG-2008.
constexpr const char* kCompositionMark = "GERG-2008";

bool HasComposition(const CaseRecord& record) {
  for (float amount : record.gasComposition)
    if (amount != 0) return true;
  return false;
}

}  // namespace

std::string WriteCaseFile(const UnitSet& units, const CaseRecord& record) {
  ItemWriter w;
  int line = 1;
  for (const Field& f : kFields) {
    if (f.line != line) {
      w.EndLine();
      line = f.line;
    }
    std::visit(Overload{
                   [&](std::string U::*m) { w.Text(units.*m); },
                   [&](float U::*m) { w.Real(units.*m); },
                   [&](std::string R::*m) { w.Text(record.*m); },
                   [&](std::int16_t R::*m) { w.Integer(record.*m); },
                   [&](float R::*m) { w.Real(record.*m); },
                   [&](FluidKind R::*m) { w.Integer(FluidCode(record.*m)); },
                   [&](DeviceKind R::*m) { w.Integer(DeviceCode(record.*m)); },
                   [&](PipeKind R::*m) { w.Integer(PipeCode(record.*m)); },
               },
               f.member);
  }
  w.EndLine();
  if (HasComposition(record)) {
    w.Text(kCompositionMark);
    for (float amount : record.gasComposition) w.Real(amount);
    w.EndLine();
  }
  return w.Take();
}

CaseFileRead ReadCaseFile(std::string_view text) {
  CaseFileRead out;
  if (text.size() > kMaxCaseFileBytes) {
    out.error = "the file is too large (more than 1 MiB)";
    return out;
  }
  ItemReader r(text);
  for (const Field& f : kFields) {
    const bool ok = std::visit(Overload{
                                   [&](std::string U::*m) { return r.Text(out.units.*m, f.name); },
                                   [&](float U::*m) { return r.Real(out.units.*m, f.name); },
                                   [&](std::string R::*m) { return r.Text(out.record.*m, f.name); },
                                   [&](std::int16_t R::*m) { return r.Integer(out.record.*m, f.name); },
                                   [&](float R::*m) { return r.Real(out.record.*m, f.name); },
                                   [&](FluidKind R::*m) { return ReadKind(r, out.record.*m, f.name, FluidKindOfCode); },
                                   [&](DeviceKind R::*m) {
                                     return ReadKind(r, out.record.*m, f.name, DeviceKindOfCode);
                                   },
                                   [&](PipeKind R::*m) { return ReadKind(r, out.record.*m, f.name, PipeKindOfCode); },
                               },
                               f.member);
    if (!ok) {
      // Nothing half-read is handed back.
      CaseFileRead failed;
      failed.error = r.error();
      return failed;
    }
  }
  // After the fifteen lines only a composition is read; anything else there is left alone,
  // as the readers of the fifteen lines leave it.
  if (r.MoreItems()) {
    auto failed = [&r] {
      CaseFileRead none;
      none.error = r.error();
      return none;
    };
    std::string mark;
    if (!r.Text(mark, "composition mark")) return failed();
    if (mark == kCompositionMark)
      for (float& amount : out.record.gasComposition)
        if (!r.Real(amount, "gasComposition")) return failed();
  }
  // The unit line is refused as a unit file would be: a factor of 0 would
  // show its quantity as 0 and write 0 back into the case.
  for (const Field& f : kFields) {
    const auto* factor = std::get_if<float U::*>(&f.member);
    if (!factor) continue;
    const std::string problem = FactorProblem(FactorKind(*factor), out.units.**factor);
    if (!problem.empty()) {
      CaseFileRead failed;
      failed.error = "Line " + std::to_string(f.line) + ": " + problem;
      return failed;
    }
  }
  out.ok = true;
  return out;
}

}  // namespace ventaro
