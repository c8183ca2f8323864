#include "formats/case_file.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "case/item_names.h"
#include "case/pipe_tables.h"
#include "core/number_format.h"
#include "formats/item_text.h"

namespace ventaro {

namespace {

// The fluid and device kinds are stored as their pickbox numbers.
using Member =
    std::variant<std::string UnitSet::*, float UnitSet::*, std::string CaseRecord::*, std::int16_t CaseRecord::*,
                 float CaseRecord::*, FluidKind CaseRecord::*, DeviceKind CaseRecord::*, PipeKind CaseRecord::*>;

// One stored item. The writer uses line to place line ends, the reader passes name on for its
// error text, and the type held in member decides both the conversion and whether the value lives
// in the UnitSet or the CaseRecord.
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

// Joins several lambdas into one visitor whose call operator is chosen by the member pointer type.
// A new alternative in Member needs a matching lambda in both the writer and the reader, otherwise
// std::visit does not compile.
template <class... F>
struct Overload : F... {
  using F::operator()...;
};
// Lets Overload{...} take its base types from the lambdas listed in the braces.
template <class... F>
Overload(F...) -> Overload<F...>;

// Finds the quantity by comparing member pointers. Viscosity is the fall-through, so a further
// factor in UnitSet needs its own test here or it would be judged as a viscosity factor.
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
  // The number goes into a local first, so kind keeps its value when the item cannot be read.
  std::int16_t code = 0;
  if (!r.Integer(code, name)) return false;
  kind = ofCode(code);
  return true;
}

// The extension block: the lines after the fifteen, each led by its keyword, which readers of
// the fifteen lines never reach. A keyword this program knows has a row here: what follows it
// on its line, read into the record and written from it. A row's write leaves its line out
// (returns false, writing nothing) when the record holds nothing for it, so that a case
// without any extension is the fifteen lines alone.
struct Extension {
  const char* keyword;
  bool (*read)(ItemReader&, CaseRecord&);
  bool (*write)(const CaseRecord&, ItemWriter&);
  std::string (*problem)(const CaseRecord&) = nullptr;  // why a value read is not taken, or empty
};

// A gas composition: the amounts in mol % in the component order of GERG-2008.

// A composition the program would not take as typed: one it computes from is normalised only
// within 1 % of 100 %, as the composition screen does without asking.
std::string CompositionProblem(const GasComposition& composition) {
  double sum = 0;
  bool any = false;
  for (std::size_t i = 0; i < composition.size(); ++i) {
    const float amount = composition[i];
    any = any || amount != 0;
    if (amount != 0 && std::fabs(amount) < std::numeric_limits<float>::min())
      return "gas component " + std::to_string(i + 1) + " of the composition is below the smallest amount";
    sum += amount;
  }
  if (!any || std::fabs(sum - 100) <= 1) return {};
  return "the gas composition sums to " + GeneralNumber(sum, 6) + " %, not 100 % (99 to 101 % is taken)";
}

bool ReadComposition(ItemReader& r, CaseRecord& record) {
  for (float& amount : record.gasComposition)
    if (!r.Real(amount, "gasComposition")) return false;
  return true;
}

bool WriteComposition(const CaseRecord& record, ItemWriter& w) {
  bool any = false;
  for (float amount : record.gasComposition) any = any || amount != 0;
  if (!any) return false;
  for (float amount : record.gasComposition) w.Real(amount);
  return true;
}

// A composition counts as present as soon as one amount differs from 0; with all amounts 0 the
// writer leaves the sixteenth line out.
bool HasComposition(const CaseRecord& record) {
  for (float amount : record.gasComposition)
    if (amount != 0) return true;
  return false;
}

// Where the viscosity of a gas with a composition comes from, when not typed.
constexpr const char* kLeeGonzalezEakin = "Lee-Gonzalez-Eakin";
bool ReadGasViscosity(ItemReader& r, CaseRecord& record) {
  std::string method;
  if (!r.Text(method, "gasViscosity")) return false;
  if (method != kLeeGonzalezEakin) return r.Refuse("gasViscosity", "not Lee-Gonzalez-Eakin");
  record.gasViscosity = GasViscosity::kLeeGonzalezEakin;
  return true;
}
bool WriteGasViscosity(const CaseRecord& record, ItemWriter& w) {
  if (record.gasViscosity != GasViscosity::kLeeGonzalezEakin || !HasComposition(record)) return false;
  w.Text(kLeeGonzalezEakin);
  return true;
}

// The gas analysis's standard deviation and the base density's default it last took.
bool ReadGasAnalysis(ItemReader& r, CaseRecord& record) {
  return r.Real(record.gasAnalysisSdev, "gasAnalysisSdev") &&
         r.Real(record.baseDensitySdevDefault, "baseDensitySdevDefault");
}
bool WriteGasAnalysis(const CaseRecord& record, ItemWriter& w) {
  if (!HasComposition(record) || (record.gasAnalysisSdev == 0 && record.baseDensitySdevDefault == 0)) return false;
  w.Real(record.gasAnalysisSdev);
  w.Real(record.baseDensitySdevDefault);
  return true;
}

// The edition of ISO 5167 the case is kept with.
bool ReadEdition(ItemReader& r, CaseRecord& record) {
  std::int16_t year = 0;
  if (!r.Integer(year, "edition")) return false;
  record.edition = ParseEdition(std::to_string(year));
  return record.edition ? true : r.Refuse("edition", "not 1980 or 2003");
}
bool WriteEdition(const CaseRecord& record, ItemWriter& w) {
  if (!record.edition) return false;
  w.Integer(*record.edition == Edition::k2003 ? 2003 : 1980);
  return true;
}

// A liquid's vapour pressure in Pa, when given.
bool ReadLiquidVapourPressure(ItemReader& r, CaseRecord& record) {
  return r.Real(record.liquidVapourPressure, "liquidVapourPressure");
}

bool WriteLiquidVapourPressure(const CaseRecord& record, ItemWriter& w) {
  if (record.liquidVapourPressure == 0) return false;
  w.Real(record.liquidVapourPressure);
  return true;
}

// The item of a list that name is, from 1, blanks and case aside; 0 for none.
std::int16_t ItemNumber(std::span<const ItemName> items, const std::string& name) {
  auto key = [](std::string_view text) {
    std::string out;
    for (char c : text)
      if (c != ' ') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  for (std::size_t i = 0; i < items.size(); ++i)
    if (key(items[i].name) == key(name)) return static_cast<std::int16_t>(i + 1);
  return 0;
}

// An ASME pipe's size and schedule by name ("5 IN", "Sch 160"): names keep
// their meaning should the table grow, and the fixed lines' item numbers are
// those of the ASA and DIN lists. Refused for a pipe of another kind, a size
// the table lacks or a schedule the size lacks.
bool ReadAsmePipe(ItemReader& r, CaseRecord& record) {
  std::string size, schedule;
  if (!r.Text(size, "pipeSizeName") || !r.Text(schedule, "pipeScheduleName")) return false;
  if (record.pipeType != PipeKind::kAsme) return false;
  const std::int16_t sizeItem = ItemNumber(NamedItems(NameList::kAsmeSizes), size);
  const std::int16_t scheduleItem = ItemNumber(NamedItems(NameList::kAsmeSchedules), schedule);
  if (AsmeDiameter(sizeItem, scheduleItem) == 0) return false;
  record.pipeSizeIndex = sizeItem;
  record.pipeScheduleIndex = scheduleItem;
  return true;
}

bool WriteAsmePipe(const CaseRecord& record, ItemWriter& w) {
  if (record.pipeType != PipeKind::kAsme || AsmeDiameter(record.pipeSizeIndex, record.pipeScheduleIndex) == 0)
    return false;
  w.Text(NamedItems(NameList::kAsmeSizes)[static_cast<std::size_t>(record.pipeSizeIndex) - 1].name);
  w.Text(kAsmeScheduleNames[static_cast<std::size_t>(record.pipeScheduleIndex) - 1].name);
  return true;
}

// The steam tables, written only when they are not IFC-67, the meaning of a file without them.
bool ReadSteamTables(ItemReader& r, CaseRecord& record) {
  std::string name;
  if (!r.Text(name, "steamTables")) return false;
  const std::optional<SteamTables> tables = ParseSteamTables(name);
  if (tables) record.steamTables = *tables;
  return tables.has_value();
}

bool WriteSteamTables(const CaseRecord& record, ItemWriter& w) {
  if (record.steamTables == SteamTables::kIfc67) return false;
  w.Text(SteamTablesName(record.steamTables));
  return true;
}

// Written in this order, before the lines kept from the file.
const Extension kExtensions[] = {
    {"GERG-2008", ReadComposition, WriteComposition,
     [](const CaseRecord& r) { return CompositionProblem(r.gasComposition); }},
    {"STEAM-TABLES", ReadSteamTables, WriteSteamTables},
    {"ASME-B36", ReadAsmePipe, WriteAsmePipe},
    {"VAPOUR-PRESSURE", ReadLiquidVapourPressure, WriteLiquidVapourPressure},
    {"GAS-VISCOSITY", ReadGasViscosity, WriteGasViscosity},
    {"GAS-ANALYSIS", ReadGasAnalysis, WriteGasAnalysis},
    {"EDITION", ReadEdition, WriteEdition},
};

// The fixed lines' integers; an ASME pipe's size and schedule are its
// extension line's alone.
std::int16_t FixedLineInteger(const CaseRecord& record, std::int16_t CaseRecord::*m) {
  if (record.pipeType == PipeKind::kAsme && (m == &R::pipeSizeIndex || m == &R::pipeScheduleIndex)) return 0;
  return record.*m;
}

const Extension* FindExtension(const std::string& keyword) {
  for (const Extension& e : kExtensions)
    if (keyword == e.keyword) return &e;
  return nullptr;
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Why a line of the block cannot be read, or empty; an unknown line is read item by item
// only to make sure it reads back as it was. On success keyword is the line's keyword.
std::string ExtensionLineProblem(std::string_view line, int lineNumber, std::string& keyword) {
  const std::string at = "Line " + std::to_string(lineNumber);
  if (line.size() > kMaxExtensionLineBytes)
    return at + ": an extension line longer than " + std::to_string(kMaxExtensionLineBytes) + " characters";
  ItemReader r(line, lineNumber);
  if (!r.Text(keyword, "keyword")) return r.error();
  if (keyword.empty()) return at + ": an extension line without a keyword";
  std::string item;
  while (r.MoreItems())
    if (!r.Text(item, keyword.c_str())) return r.error();
  return {};
}

// The block from rest on: the rest of the line of the last fixed item, then line by line to
// the end of the text (or a Ctrl-Z). Blank lines carry nothing and are not kept.
std::string ReadExtensions(std::string_view rest, int lineNumber, CaseRecord& record) {
  bool seen[std::size(kExtensions)] = {};
  for (;;) {
    const std::size_t end = rest.find_first_of("\r\n\x1A");
    const std::string_view line = rest.substr(0, end);
    if (!IsBlankLine(line)) {
      std::string keyword;
      if (std::string problem = ExtensionLineProblem(line, lineNumber, keyword); !problem.empty()) return problem;
      const std::string at = "Line " + std::to_string(lineNumber) + ": ";
      if (const Extension* known = FindExtension(keyword)) {
        bool& once = seen[known - kExtensions];
        if (once) return at + keyword + " is given twice";
        once = true;
        ItemReader r(line, lineNumber);
        std::string skipped;
        r.Text(skipped, "keyword");
        // A read that fails on a value rather than an item says so itself.
        if (!known->read(r, record))
          return r.error().empty() ? at + keyword + ": a value this program does not know" : r.error();
        if (r.MoreItems()) return at + "more items than " + keyword + " takes";
        if (known->problem)
          if (std::string problem = known->problem(record); !problem.empty()) return at + problem;
      } else {
        if (record.keptExtensionLines.size() >= kMaxKeptExtensionLines)
          return at + "more than " + std::to_string(kMaxKeptExtensionLines) + " extension lines of unknown keywords";
        record.keptExtensionLines.emplace_back(line);
      }
    }
    if (end == std::string_view::npos || rest[end] == '\x1A') return {};
    rest.remove_prefix(end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1));
    ++lineNumber;
  }
}

// A kept line goes back as it came, if it would read back so; a line of a keyword that a row
// writes would stand twice.
bool KeepsOnWriting(const std::string& line) {
  std::string keyword;
  return line.find_first_of("\r\n\x1A") == std::string::npos && !IsBlankLine(line) &&
         ExtensionLineProblem(line, 1, keyword).empty() && !FindExtension(keyword);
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
                   [&](std::int16_t R::*m) { w.Integer(FixedLineInteger(record, m)); },
                   [&](float R::*m) { w.Real(record.*m); },
                   [&](FluidKind R::*m) { w.Integer(FluidCode(record.*m)); },
                   [&](DeviceKind R::*m) { w.Integer(DeviceCode(record.*m)); },
                   [&](PipeKind R::*m) { w.Integer(PipeCode(record.*m)); },
               },
               f.member);
  }
  w.EndLine();
  std::string text = w.Take();
  for (const Extension& e : kExtensions) {
    ItemWriter line;
    line.Text(e.keyword);
    if (!e.write(record, line)) continue;
    line.EndLine();
    text += line.Take();
  }
  std::size_t kept = 0;
  for (const std::string& line : record.keptExtensionLines) {
    if (kept == kMaxKeptExtensionLines || !KeepsOnWriting(line)) continue;
    text.append(line).append("\r\n");
    ++kept;
  }
  return text;
}

CaseFileRead ReadCaseFile(std::string_view text) {
  CaseFileRead out;
  if (text.size() > kMaxCaseFileBytes) {
    out.error = "the file is too large (more than 1 MiB)";
    return out;
  }
  ItemReader r(text);
  for (const Field& f : kFields) {
    const bool ok =
        std::visit(Overload{
                       [&](std::string U::*m) { return r.Text(out.units.*m, f.name); },
                       [&](float U::*m) { return r.Real(out.units.*m, f.name); },
                       [&](std::string R::*m) { return r.Text(out.record.*m, f.name); },
                       [&](std::int16_t R::*m) { return r.Integer(out.record.*m, f.name); },
                       [&](float R::*m) { return r.Real(out.record.*m, f.name); },
                       [&](FluidKind R::*m) { return ReadKind(r, out.record.*m, f.name, FluidKindOfCode); },
                       [&](DeviceKind R::*m) { return ReadKind(r, out.record.*m, f.name, DeviceKindOfCode); },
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
  if (std::string problem = ReadExtensions(r.Rest(), r.line(), out.record); !problem.empty()) {
    CaseFileRead failed;
    failed.error = std::move(problem);
    return failed;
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
