// Meter lists: ventaro --list CASE.CAS ... and ventaro --size LIST.csv.
#include "app/batch_list.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "app/batch_case.h"
#include "app/batch_size.h"
#include "case/pipe_tables.h"
#include "fixtures/captured_stderr.h"
#include "fixtures/child_peak.h"
#include "fixtures/print_capture.h"
#include "fixtures/screen_fixture.h"
#include "fluids/gerg2008.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "formats/meter_list.h"
#include "formats/number_text.h"
#include "screens/actions.h"
#include "sheet/case_table.h"
#include "sheet/data_sheet.h"
#include "sizing/fluid_physics.h"
#include "tui/pickbox.h"

namespace ventaro {
namespace {

// Checks the two directions of a meter list against each other: RunBatchList turns case files into
// one CSV list, and RunBatchSize turns the rows of a list back into case files. The round-trip
// tests print the data sheet of a case before and after and compare the bytes, under both
// editions. The other tests write a list by hand and check the records, the result table, the exit
// status and the messages. Each test works in its own TempDir, where captured messages land in a
// file named "stderr" beside the lists and tables.
const char* const kSamples[] = {"AIR", "GAS", "OIL", "STEAM", "WATER"};

class Quiet : public MessageSink, public Questions {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
  bool AskContinue(std::string_view) override { return true; }
};

// The two pages of a case file as --print prints them on one fixed day (in the case's own
// edition, if it has one);
// empty when the case cannot be computed.
std::string Sheet(const std::string& path, Edition edition) {
  FlowSolver solver;
  Quiet quiet;
  const ComputeContext context{edition};
  BatchCase c = LoadBatchCase(path, solver, quiet, quiet, context);
  if (!c.computed) return "";
  std::string bytes;
  Printer printer(std::make_unique<CapturedPrint>(bytes));
  PrintDataSheetPages(printer, c.units, c.record, solver, quiet, CalendarDate{1990, 9, 25},
                      CaseContext(context, c.record));
  return bytes;
}

// Gives the file names in byte order, as a directory iterator has no fixed order and the callers
// compare whole lists. Capitals sort before small letters: "NEW.CAS" comes before "ft-1.cas".
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// --list of the cases, then --size of that list into an empty directory:
// every case that computes comes back with the same data sheet, under both
// editions, and one that does not compute gives no case file.
// Returns how many cases computed.
int ExpectRoundTrip(const std::vector<std::string>& cases, const TempDir& dir, char separator = ',') {
  int computed = 0;
  const std::string list = dir.File("plant.csv");
  EXPECT_EQ(RunBatchList(cases, list, separator), 0);
  for (Edition edition : {Edition::k1980, Edition::k2003}) {
    const std::filesystem::path into = dir.path() / (edition == Edition::k1980 ? "sized1980" : "sized2003");
    std::filesystem::create_directory(into);
    SizeOptions options;
    options.into = into.string();
    options.tablePath = dir.File("table.csv");
    options.context.edition = edition;
    {
      CapturedStderr err(dir.File("stderr"));
      RunBatchSize(list, options);
    }
    for (const std::string& path : cases) {
      const std::string name = std::filesystem::path(path).filename().string();
      const std::string original = Sheet(path, edition);
      const std::filesystem::path sized = into / name;
      if (original.empty()) {
        EXPECT_FALSE(std::filesystem::exists(sized)) << name << " does not compute, and its row gives no case";
        continue;
      }
      ++computed;
      EXPECT_TRUE(std::filesystem::exists(sized)) << name << ": " << ReadWholeFile(dir.File("stderr"));
      EXPECT_EQ(Sheet(sized.string(), edition), original) << name << " edition " << static_cast<int>(edition);
    }
  }
  return computed;
}

TEST(MeterList, EverySampleCaseComesBackWithItsDataSheet) {
  TempDir dir;
  std::vector<std::string> cases;
  for (const char* s : kSamples) cases.push_back((TestDataDir() / (std::string(s) + ".CAS")).string());
  // Five samples under two editions make 10.
  EXPECT_EQ(ExpectRoundTrip(cases, dir), 10);
}

// In the semicolon dialect (--csv semicolon) every number has a decimal
// comma, and the list comes back as the comma list does.
TEST(MeterList, TheSemicolonDialectComesBackAsTheCommaList) {
  TempDir dir;
  std::vector<std::string> cases;
  for (const char* s : kSamples) cases.push_back((TestDataDir() / (std::string(s) + ".CAS")).string());
  EXPECT_EQ(ExpectRoundTrip(cases, dir, ';'), 10);
  const CsvRead list = ReadCsv(ReadWholeFile(dir.File("plant.csv")));
  ASSERT_TRUE(list.ok);
  EXPECT_EQ(list.separator, ';');
  ASSERT_EQ(list.records.size(), cases.size() + 1);
  int commas = 0;
  for (std::size_t r = 1; r < list.records.size(); ++r) {
    const std::vector<std::string>& cells = list.records[r].fields;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ListHeaderRead h = ReadListHeader({list.records[0].fields[i]});
      ASSERT_TRUE(h.ok);
      if (ListColumnOf(h.header.columns[0].field).cell == CellKind::kText) continue;
      EXPECT_EQ(cells[i].find('.'), std::string::npos) << list.records[0].fields[i] << ": " << cells[i];
      commas += cells[i].find(',') != std::string::npos;
    }
  }
  EXPECT_GT(commas, 50);
}

// Every number of a list is plain decimal text, as a spreadsheet keeps it:
// no exponent, no digit more than reading it back to the same value needs.
TEST(MeterList, NumbersAreWrittenWithoutAnExponent) {
  TempDir dir;
  std::vector<std::string> cases;
  for (const char* s : kSamples) cases.push_back((TestDataDir() / (std::string(s) + ".CAS")).string());
  ASSERT_EQ(RunBatchList(cases, dir.File("plant.csv")), 0);
  const CsvRead list = ReadCsv(ReadWholeFile(dir.File("plant.csv")));
  ASSERT_TRUE(list.ok);
  std::size_t numbers = 0;
  for (std::size_t r = 1; r < list.records.size(); ++r) {
    const std::vector<std::string>& cells = list.records[r].fields;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const ListHeaderRead h = ReadListHeader({list.records[0].fields[i]});
      ASSERT_TRUE(h.ok);
      if (ListColumnOf(h.header.columns[0].field).cell == CellKind::kText || cells[i].empty()) continue;
      ++numbers;
      const std::string& n = cells[i];
      EXPECT_EQ(n.find_first_not_of("-0123456789."), std::string::npos) << n;
      EXPECT_FALSE(n.starts_with(".") || n.starts_with("-.")) << n << ": a zero before the point";
      EXPECT_FALSE(n.find('.') != std::string::npos && n.ends_with("0")) << n << ": a trailing zero";
    }
  }
  EXPECT_GT(numbers, 100u);
}

// The published check composition of the equation, in mol %.
constexpr GasComposition kCheckComposition = {77.824f, 2,      6,      8,      3,      0.15f,  0.3f,
                                              0.05f,   0.165f, 0.215f, 0.088f, 0.024f, 0.015f, 0.009f,
                                              0.4f,    0.5f,   0.2f,   0.01f,  0.25f,  0.7f,   0.1f};

// The gas sample with a composition: its columns are written, and the sized
// case gives the same sheet, the composition and its GERG properties too.
TEST(MeterList, AGasWithACompositionComesBackWithItsDataSheet) {
  TempDir dir;
  CaseFileRead gas = ReadCaseFile(ReadWholeFile((TestDataDir() / "GAS.CAS").string()));
  ASSERT_TRUE(gas.ok) << gas.error;
  gas.record.gasComposition = kCheckComposition;
  WriteTestFile(dir.File("GASMIX.CAS"), WriteCaseFile(gas.units, gas.record));
  ASSERT_NE(Sheet(dir.File("GASMIX.CAS"), Edition::k2003).find("nC10H22"), std::string::npos)
      << "the sheet shows the composition";
  EXPECT_EQ(ExpectRoundTrip({dir.File("GASMIX.CAS"), (TestDataDir() / "WATER.CAS").string()}, dir), 4);

  const CsvRead list = ReadCsv(ReadWholeFile(dir.File("plant.csv")));
  ASSERT_TRUE(list.ok) << list.error;
  ASSERT_EQ(list.records.size(), 3u);
  const CsvRecord& header = list.records[0];
  const CsvRecord& gasRow = list.records[1];
  const CsvRecord& waterRow = list.records[2];
  std::size_t ch4 = 0;
  while (ch4 < header.fields.size() && header.fields[ch4] != "CH4 [%]") ++ch4;
  ASSERT_LT(ch4 + kGasComponentCount, header.fields.size());
  EXPECT_EQ(header.fields[ch4 + 5], "iC4H10 [%]");
  EXPECT_EQ(header.fields[ch4 + kGasComponentCount - 1], "Ar [%]");
  EXPECT_EQ(gasRow.fields[ch4], "77.824");
  EXPECT_EQ(gasRow.fields[ch4 + 13], "0.009");
  for (int i = 0; i < kGasComponentCount; ++i)
    EXPECT_EQ(waterRow.fields[ch4 + static_cast<std::size_t>(i)], "") << "a water case has no composition";
}

// A gas with a composition whose viscosity comes from the correlation, with its gas
// analysis, kept with the 2003 edition: the list names the method and the edition, and
// the sized case comes back with the same sheet, which states the method.
TEST(MeterList, AComputedViscosityAndTheCasesEditionComeBack) {
  TempDir dir;
  CaseFileRead gas = ReadCaseFile(ReadWholeFile((TestDataDir() / "GAS.CAS").string()));
  ASSERT_TRUE(gas.ok) << gas.error;
  gas.record.gasComposition = kCheckComposition;
  gas.record.gasViscosity = GasViscosity::kLeeGonzalezEakin;
  gas.record.gasAnalysisSdev = 0.2f;
  gas.record.edition = Edition::k2003;
  WriteTestFile(dir.File("GASLGE.CAS"), WriteCaseFile(gas.units, gas.record));
  // Printed under the 1980 default the case still takes its own edition.
  const std::string sheet = Sheet(dir.File("GASLGE.CAS"), Edition::k1980);
  EXPECT_NE(sheet.find("Viscosity: Lee, Gonzalez and Eakin (1966), stated within 2 to 4 %"), std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("Equations: ISO 5167:2003"), std::string::npos);
  EXPECT_EQ(ExpectRoundTrip({dir.File("GASLGE.CAS")}, dir), 2);

  const CsvRead list = ReadCsv(ReadWholeFile(dir.File("plant.csv")));
  ASSERT_TRUE(list.ok) << list.error;
  ASSERT_EQ(list.records.size(), 2u);
  const auto cell = [&](const std::string& heading) {
    const std::vector<std::string>& h = list.records[0].fields;
    const auto at = std::find(h.begin(), h.end(), heading);
    return at == h.end() ? std::string("(no column)")
                         : list.records[1].fields[static_cast<std::size_t>(at - h.begin())];
  };
  EXPECT_EQ(cell("gas viscosity"), "Lee-Gonzalez-Eakin");
  EXPECT_EQ(cell("edition"), "2003");
  EXPECT_EQ(cell("gas analysis standard dev. [%]"), "0.2");
}

// A hand-written gas row with components and no molecular mass, Z or density:
// they come from the composition, normalised to 100 % with the screen's
// message (a sum of 50 % only with --normalise), and the composition's cells
// beat the typed ones they replace.
TEST(MeterList, AGasRowWithComponentsGetsItsPropertiesFromTheComposition) {
  TempDir dir;
  std::string header =
      "tag,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,"
      "device,device material,full-scale dp [kPa],beta";
  std::string half = "FG-1,gas,20,15,general,100,Carbon Steel,Flange taps,304 SS,25,.6";
  std::string whole = "FG-2,gas,20,15,general,100,Carbon Steel,Flange taps,304 SS,25,.6";
  for (int i = 0; i < kGasComponentCount; ++i) {
    header += "," + std::string(kGergFormulas[static_cast<std::size_t>(i)]) + " [%]";
    half += "," + NumberText(kCheckComposition[static_cast<std::size_t>(i)] / 2);
    whole += "," + NumberText(kCheckComposition[static_cast<std::size_t>(i)]);
  }
  WriteTestFile(dir.File("plant.csv"), header + ",molecular mass\r\n" + half + ",\r\n" + whole + ",28.96\r\n");
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    ASSERT_EQ(RunBatchSize(dir.File("plant.csv"), options), 1);
    messages = err.Finish();
  }
  EXPECT_NE(messages.find("plant.csv:2: column 'CH4 [%]': The composition sums to 50 %: not normalised without "
                          "--normalise"),
            std::string::npos)
      << messages;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "FG-1.CAS"));
  options.replace = true;
  options.context.normaliseCompositions = true;
  {
    CapturedStderr err(dir.File("stderr"));
    // Sized, but the half composition not as given: status 1.
    ASSERT_EQ(RunBatchSize(dir.File("plant.csv"), options), 1) << ReadWholeFile(dir.File("stderr"));
    messages = err.Finish();
  }
  EXPECT_NE(messages.find("The composition sums to 50 %: normalised to 100 %"), std::string::npos) << messages;
  EXPECT_NE(messages.find(":2: corrected composition sum 50 -> 100 % (normalised)\n"), std::string::npos) << messages;
  EXPECT_EQ(messages.find(":3: corrected"), std::string::npos) << messages;
  EXPECT_NE(messages.find("column 'molecular mass': computed from the composition; '28.96' not used"),
            std::string::npos)
      << messages;

  // The gas screen's properties of the same states and composition.
  CaseRecord screen;
  screen.fluidType = FluidKind::kGas;
  screen.inletPressure = 2e6f;
  screen.inletTemperature = 15;
  screen.gasComposition = kCheckComposition;
  DefaultGasInputs(screen);
  ComputeGas(screen, GasDriver::kMolecularMass);
  ASSERT_GT(screen.inletDensity, 0);
  for (const char* name : {"FG-1.CAS", "FG-2.CAS"}) {
    const CaseFileRead sized = ReadCaseFile(ReadWholeFile(dir.File(name)));
    ASSERT_TRUE(sized.ok) << name << ": " << sized.error;
    const CaseRecord& r = sized.record;
    for (int i = 0; i < kGasComponentCount; ++i)
      EXPECT_NEAR(r.gasComposition[static_cast<std::size_t>(i)], kCheckComposition[static_cast<std::size_t>(i)],
                  1e-5f * kCheckComposition[static_cast<std::size_t>(i)])
          << name << " " << kGergFormulas[static_cast<std::size_t>(i)];
    EXPECT_NEAR(r.molecularMass, 20.5427445f, 1e-5f) << name << ": the published molar mass";
    EXPECT_EQ(r.inletCompressibility, screen.inletCompressibility) << name;
    EXPECT_EQ(r.baseCompressibility, screen.baseCompressibility) << name;
    EXPECT_EQ(r.inletDensity, screen.inletDensity) << name;
    EXPECT_EQ(r.baseDensity, screen.baseDensity) << name;
    EXPECT_EQ(r.isentropicExponent, screen.isentropicExponent) << name;
    EXPECT_EQ(r.densityTemperatureCoefficient, screen.densityTemperatureCoefficient) << name;
  }
}

// Each sample's fluid with every device, the three kinds of pipe and units
// taken in turn from every unit table.
TEST(MeterList, GeneratedCasesOfEveryFluidPipeDeviceAndUnitComeBack) {
  TempDir dir;
  std::vector<std::string> cases;
  int n = 0;
  for (const char* sample : kSamples) {
    const CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / (std::string(sample) + ".CAS")));
    ASSERT_TRUE(read.ok);
    for (std::int16_t device = 1; device <= 9; ++device) {
      for (std::int16_t pipe = 1; pipe <= 4; ++pipe, ++n) {
        CaseRecord r = read.record;
        UnitSet u = read.units;
        r.deviceType = DeviceKindOfCode(device);
        r.deviceTypeName = PickboxTable(PickboxList::kDevices).items[static_cast<std::size_t>(device - 1)].name;
        r.pipeType = PipeKindOfCode(pipe);
        r.pipeTypeName = PickboxTable(PickboxList::kPipeTypes).items[static_cast<std::size_t>(pipe - 1)].name;
        if (pipe == 1) {
          r.pipeScheduleIndex = r.pipeSizeIndex = 0;
          r.pipeScheduleName = r.pipeSizeName = "";
          r.pipeTypeName = "Line " + std::to_string(n);
        } else if (r.pipeType == PipeKind::kAsme) {
          // Every size in turn, each with one of its own schedules.
          r.pipeSizeIndex = static_cast<std::int16_t>(1 + n % 33);
          const std::vector<std::int16_t> schedules = AsmeSchedulesOf(r.pipeSizeIndex);
          r.pipeScheduleIndex = schedules[static_cast<std::size_t>(n) % schedules.size()];
          r.pipeSizeName =
              PickboxTable(PickboxList::kAsmeSizes).items[static_cast<std::size_t>(r.pipeSizeIndex - 1)].name;
          r.pipeScheduleName = kAsmeScheduleNames[static_cast<std::size_t>(r.pipeScheduleIndex - 1)].name;
          r.pipeDiameter20 = StandardPipeDiameter(r.pipeType, r.pipeScheduleIndex, r.pipeSizeIndex);
          r.pipeDiameter = r.pipeDiameter20 * r.pipeExpansionFactor;
        } else {
          r.pipeScheduleIndex = 2;
          r.pipeSizeIndex = static_cast<std::int16_t>(3 + n % 6);
          r.pipeScheduleName =
              PickboxTable(r.pipeType == PipeKind::kAsa ? PickboxList::kAsaSchedules : PickboxList::kDinPressures)
                  .items[1]
                  .name;
          r.pipeSizeName = PickboxTable(r.pipeType == PipeKind::kAsa ? PickboxList::kAsaSizes : PickboxList::kDinSizes)
                               .items[static_cast<std::size_t>(r.pipeSizeIndex - 1)]
                               .name;
          r.pipeDiameter20 = StandardPipeDiameter(r.pipeType, r.pipeScheduleIndex, r.pipeSizeIndex);
          r.pipeDiameter = r.pipeDiameter20 * r.pipeExpansionFactor;
        }
        const DeviceLimits limits = LoadDeviceLimits(DeviceKindOfCode(device));
        r.workingBeta = limits.minBeta + (limits.maxBeta - limits.minBeta) * (0.2f + 0.07f * static_cast<float>(n % 9));
        r.calcFlowRatio = n % 2 ? 0.8f : 0;
        r.calcDiffPressureRatio = r.calcFlowRatio * r.calcFlowRatio;
        const auto pick = [&](std::span<const UnitEntry> table, std::string& name, float& factor, std::size_t count) {
          const UnitEntry& e = table[static_cast<std::size_t>(n) % count];
          name = e.name;
          factor = e.factor;
        };
        // Steam has no base density: its flow is a mass flow.
        pick(FlowUnitTable(), u.flowUnit, u.flowFactor, r.fluidType == FluidKind::kSteam ? 6 : FlowUnitTable().size());
        pick(PressureUnitTable(), u.pressureUnit, u.pressureFactor, PressureUnitTable().size());
        pick(PressureUnitTable().subspan(1), u.diffPressureUnit, u.diffPressureFactor, 8);
        pick(LengthUnitTable(), u.lengthUnit, u.lengthFactor, LengthUnitTable().size());
        pick(VelocityUnitTable(), u.velocityUnit, u.velocityFactor, 2);
        pick(DensityUnitTable(), u.densityUnit, u.densityFactor, DensityUnitTable().size());
        pick(ViscosityUnitTable(), u.viscosityUnit, u.viscosityFactor, ViscosityUnitTable().size());
        float unused = 0;
        pick(TemperatureUnitTable(), u.temperatureUnit, unused, 4);
        u.name = "MIX" + std::to_string(n);
        const std::string path = dir.File("G" + std::to_string(n) + ".CAS");
        WriteTestFile(path, WriteCaseFile(u, r));
        cases.push_back(path);
      }
    }
  }
  // Every one computes under both editions, so none of them is passed over.
  EXPECT_EQ(ExpectRoundTrip(cases, dir), 2 * 5 * 9 * 4);
}

// The example list of the documentation: every row sizes, and the cases it
// gives come back through --list and --size in turn.
TEST(MeterList, TheExampleListSizesEveryRow) {
  TempDir dir;
  const std::filesystem::path example = TestDataDir().parent_path().parent_path() / "doc" / "example-meter-list.csv";
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(example.string(), options), 0) << ReadWholeFile(dir.File("stderr"));
  }
  std::vector<std::string> cases;
  // The cases are written into the directory that also holds the table and the captured messages,
  // so the names are filtered by extension.
  for (const std::string& name : Entries(dir.path()))
    if (name.ends_with(".CAS")) cases.push_back(dir.File(name));
  EXPECT_EQ(cases.size(), 10u);
  // A fresh directory, because the round trip writes its own table.csv, stderr and sized cases.
  // Ten cases under two editions make 20.
  TempDir again;
  EXPECT_EQ(ExpectRoundTrip(cases, again), 20);
}

// A list as a spreadsheet with decimal commas saves it: semicolons, a
// byte-order mark, CR LF, quoted texts, names in any case and no unit where
// the SI one is meant.
const char* const kSpreadsheetList =
    "\xEF\xBB\xBF"
    "Tag;Header;Fluid type;Inlet pressure [bar];Inlet temperature;Base pressure [bar];Base temperature;"
    "Pipe;Pipe schedule;Pipe size;Pipe roughness [mm];Pipe material;Device;Device material;Compute;"
    "Full-scale flow [m3/h];Full-scale dp [kPa]\r\n"
    "FT-1;\"Cooling; line 1\";Water;5;40;1,01325;20;ASA;Sch 40;6 IN;0,05;Carbon Steel;Flange taps;304 SS;bore;150;25"
    "\r\n";

TEST(MeterList, ASpreadsheetListSizesTheBoreTheScreensSize) {
  TempDir dir;
  WriteTestFile(dir.File("plant.csv"), kSpreadsheetList);
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    ASSERT_EQ(RunBatchSize(dir.File("plant.csv"), options), 0);
    messages = err.Finish();
  }
  const CaseFileRead sized = ReadCaseFile(ReadWholeFile(dir.File("FT-1.CAS")));
  ASSERT_TRUE(sized.ok) << sized.error << messages;
  EXPECT_EQ(sized.record.caseHeader, "Cooling; line 1");

  // The same meter through the screens, in the same units.
  RecordingConsole console;
  Tui tui(console);
  tui.SetColorScheme(2);
  Program program(tui);
  program.units = BasicSiUnitSet();
  program.units.name = "NEW_MIX";
  program.units.pressureUnit = "bar";
  program.units.pressureFactor = 1E+5f;
  program.units.flowUnit = "m3/h";
  program.units.flowFactor = -2.77778E-4f;
  program.units.diffPressureUnit = "kPa";
  program.units.diffPressureFactor = 1E+3f;
  program.units.lengthUnit = "mm";
  program.units.lengthFactor = 1E-3f;
  const auto type = [&](std::string_view text, KeyCode key) {
    console.Press(keys::kHome);
    for (int i = 0; i < 13; ++i) console.Press(keys::kDel);
    console.Type(text);
    console.Press(key);
  };
  console.Press(keys::kEnter);  // Water
  type("5", keys::kDown);
  type("40", keys::kDown);
  type("1.01325", keys::kDown);
  type("20", keys::kPgDn);
  console.Press(keys::kEnter);                                           // Carbon Steel
  console.Press({keys::kDown, keys::kEnter});                            // ASA standard
  console.Press(keys::kEnter);                                           // Sch 40
  console.Press({keys::kDown, keys::kDown, keys::kDown, keys::kEnter});  // 6 IN
  console.Press({keys::kDown, keys::kDown});
  type(".05", keys::kPgDn);
  console.Press({keys::kDown, keys::kDown, keys::kEnter});  // 304 SS
  console.Press(keys::kEnter);                              // Flange taps
  console.Press(keys::kPgDn);
  console.Press(keys::kF4);
  type("25", keys::kUp);
  type("150", keys::kPgDn);
  try {
    FluidInput(program);
    PipeInput(program);
    DeviceInput(program);
    MainCalculation(program);
  } catch (const ScriptExhausted&) {
    FAIL() << "the screens wanted more keys";
  }
  const CaseRecord& screens = program.caseRecord;
  ASSERT_EQ(screens.pipeSizeName, " 6 IN");
  EXPECT_EQ(sized.record.workingBeta, screens.workingBeta);
  EXPECT_EQ(sized.record.fullScaleFlow, screens.fullScaleFlow);
  EXPECT_EQ(sized.record.fullScaleDiffPressure, screens.fullScaleDiffPressure);
  EXPECT_EQ(sized.record.inletDensity, screens.inletDensity);
  EXPECT_EQ(sized.record.pipeDiameter, screens.pipeDiameter);
  EXPECT_EQ(sized.record.deviceExpansionFactor, screens.deviceExpansionFactor);
  EXPECT_EQ(sized.units, program.units);
  // The bore of the loaded case file is the screens' bore.
  FlowSolver solver;
  Quiet quiet;
  const BatchCase loaded = LoadBatchCase(dir.File("FT-1.CAS"), solver, quiet, quiet);
  ASSERT_TRUE(loaded.computed) << loaded.error;
  EXPECT_EQ(loaded.record.normalBore, screens.normalBore);
}

// Splits at CR LF and drops text after the last one, so "a\r\nb\r\n" gives "a" and "b". Quotes are
// not looked at: a line break inside a quoted field would split it too.
std::vector<std::string> Records(const std::string& csv) {
  std::vector<std::string> records;
  std::size_t start = 0;
  for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2)
    records.push_back(csv.substr(start, end - start));
  return records;
}

TEST(MeterList, BadRowsAreReportedAndTheOthersGoOn) {
  TempDir dir;
  struct Row {
    const char* cells;  // after the file cell
    const char* error;  // empty: the row is sized
  } rows[] = {
      {"water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60", ""},
      {"lava,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60",
       "column 'fluid type': 'lava' is not a fluid type (Water, Liquid, Steam, Air, Gas)"},
      {"water,5,40,general,100,Carbon Steel,Dall tube,304 SS,flow,,25,60",
       "column 'device': 'Dall tube' is not a device (Flange taps, Corner taps, Radius taps, ISA nozzle, "
       "L.R. nozzle, Venturi nozzle, Venturi A, Venturi B, Venturi C)"},
      {"water,abc,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60",
       "column 'inlet pressure [bar]': 'abc' is not a number"},
      {"water,5,40,general,,Carbon Steel,Flange taps,304 SS,flow,,25,60",
       "column 'pipe diameter': missing; a general pipe needs its diameter"},
      {"water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,,60",
       "column 'full-scale dp': missing; the dp is needed to compute the flow"},
      {"water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60,.6",
       "column 'beta': '.6' gives again what column 'bore [mm]' gives"},
      {"water,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60,,7",
       "column 'base pressure [hPa]': 'hPa' is not one of its units (Pa, kPa, MPa, bar, kgf/cm2, m wg, mm wg, psi, "
       "in wg, mbar, bar g, kPa g, psig, kg/cm2 g)"},
      {"steam,5,200,general,100,Carbon Steel,Flange taps,304 SS,dp,100,,60",
       "column 'full-scale flow [m3/h]': a steam flow is a mass flow (Steam: flow unit changed to kg/s)"},
      {"gas,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60,,,90,-1", "column 'n2 [%]': '-1' is negative"},
      {"gas,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60,,,95,4.5", ""},
      {"gas,5,40,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60,,,90,5",
       "column 'CH4 [%]': The composition sums to 95 %: not normalised without --normalise"},
      // A pass that goes through on a zero flow leaves no results: the reason is
      // that, not the note the pass said last.
      {"water,5,40,general,100,Carbon Steel,Flange taps,304 SS,dp,0,,60",
       "the case cannot be computed: the full-scale flow is not above 0"},
      {"water,5,40,general,100,Carbon Steel,Flange taps,304 SS,dp,-5,,60",
       "the case cannot be computed: Full scale flow must not be negative"},
      // The equation's own reason, not what the pressure correction or a normal-range note said.
      {"gas,5,900,general,100,Carbon Steel,Flange taps,304 SS,flow,,25,60,,,95,5",
       "column 'CH4 [%]': the composition gives no properties: Temperature 1173.15 K: beyond GERG-2008 range "
       "(60 to 700 K)"},
  };
  std::string list =
      "file,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe diameter [mm],pipe material,device,"
      "device material,compute,full-scale flow [m3/h],full-scale dp [kPa],bore [mm],beta,base pressure [hPa],"
      "CH4 [%],n2 [%]\r\n";
  int line = 2;
  for (const Row& r : rows) list += "R" + std::to_string(line++) + "," + r.cells + "\r\n";
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  int status;
  {
    CapturedStderr err(dir.File("stderr"));
    status = RunBatchSize(dir.File("plant.csv"), options);
    messages = err.Finish();
  }
  EXPECT_EQ(status, 1);
  const std::vector<std::string> table = Records(ReadWholeFile(dir.File("table.csv")));
  ASSERT_EQ(table.size(), std::size(rows) + 1);
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const std::string where = dir.File("plant.csv") + ":" + std::to_string(i + 2);
    const std::string name = "R" + std::to_string(i + 2) + ".CAS";
    if (*rows[i].error == 0) {
      EXPECT_TRUE(std::filesystem::exists(dir.path() / name));
      EXPECT_EQ(table[i + 1].rfind(dir.File(name) + ",", 0), 0u) << table[i + 1];
      continue;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    EXPECT_NE(messages.find("ventaro: " + where + ": " + rows[i].error + "\n"), std::string::npos)
        << rows[i].error << "\n"
        << messages;
    std::string cell;
    AppendCsvField(cell, rows[i].error);
    EXPECT_EQ(table[i + 1].rfind(where + ",", 0), 0u) << table[i + 1];
    // The error, then the later columns (the corrections, the U95 flows) a failed row has none of.
    const std::vector<std::string> headings = CaseTableHeadings();
    const auto error = std::find(headings.begin(), headings.end(), "error");
    ASSERT_NE(error, headings.end());
    EXPECT_TRUE(table[i + 1].ends_with("," + cell + std::string(headings.end() - error - 1, ','))) << table[i + 1];
  }
}

// An ASME pipe in a meter list: named as the pipe screen names it, with or
// without "Sch", blanks and case free; the size says which schedules there
// are. The ASA spellings keep working as they did.
TEST(MeterList, AnAsmePipeIsNamedBySizeAndSchedule) {
  TempDir dir;
  struct Row {
    const char* pipe;  // pipe, pipe schedule, pipe size
    double insideInches;
    const char* error;
  } rows[] = {
      {"ASME,Sch 160,5 IN", 4.313, ""},
      {"ASME standard,160,5in", 4.313, ""},
      {"asme,xxs,2 1/2 IN", 1.771, ""},
      {"ASME,Sch 10S,30 IN", 29.376, ""},
      {"ASA,Sch 40, 6 IN", 0.15405 / 0.0254, ""},  // the ASA table holds 0.15405 m
      {"ASME,Sch 30,5 IN", 0,
       "column 'pipe schedule': 'Sch 30' is not a schedule of 5 IN (Sch 5S, Sch 10S, Sch 10, Sch 40S, STD, Sch 40, "
       "Sch 80S, XS, Sch 80, Sch 120, Sch 160, XXS)"},
      {"ASME,STD,7 IN", 0,
       "column 'pipe size': '7 IN' is not one of 1/2 IN, 3/4 IN, 1 IN, 1 1/4 IN, 1 1/2 IN, 2 IN, 2 1/2 IN, 3 IN, "
       "3 1/2 IN, 4 IN, 5 IN, 6 IN, 8 IN, 10 IN, 12 IN, 14 IN, 16 IN, 18 IN, 20 IN, 22 IN, 24 IN, 26 IN, 28 IN, 30 IN, "
       "32 IN, 34 IN, 36 IN, 38 IN, 40 IN, 42 IN, 44 IN, 46 IN, 48 IN"},
      {"ASME,,26 IN", 0, "column 'pipe schedule': missing; Sch 10, Sch 20, STD, XS"},
      {"ASA,Sch 40,5 IN", 0,
       "column 'pipe size': '5 IN' is not one of 2 IN, 3 IN, 4 IN, 6 IN, 8 IN, 10 IN, 12 IN, 14 IN, 16 IN, 18 IN, "
       "20 IN, 24 IN"},
      {"steel,Sch 40,5 IN", 0, "column 'pipe': 'steel' is not a pipe (general, ASA, DIN or ASME)"},
  };
  std::string list =
      "file,fluid type,inlet pressure [bar],inlet temperature,pipe,pipe schedule,pipe size,pipe material,device,"
      "device material,compute,full-scale flow [m3/h],full-scale dp [kPa],beta\r\n";
  int line = 2;
  for (const Row& r : rows)
    list += "P" + std::to_string(line++) + ",water,5,40," + r.pipe + ",Carbon Steel,Flange taps,304 SS,flow,,25,.5\r\n";
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 1);
    messages = err.Finish();
  }
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].pipe);
    const std::filesystem::path file = dir.path() / ("P" + std::to_string(i + 2) + ".CAS");
    if (*rows[i].error != 0) {
      EXPECT_FALSE(std::filesystem::exists(file));
      const std::string where = dir.File("plant.csv") + ":" + std::to_string(i + 2);
      EXPECT_NE(messages.find("ventaro: " + where + ": " + rows[i].error + "\n"), std::string::npos) << messages;
      continue;
    }
    const CaseFileRead read = ReadCaseFile(ReadWholeFile(file));
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_NEAR(read.record.pipeDiameter20, rows[i].insideInches * 0.0254, 2e-7);
    if (read.record.pipeType == PipeKind::kAsme) {
      EXPECT_EQ(read.record.pipeDiameter20, AsmeDiameter(read.record.pipeSizeIndex, read.record.pipeScheduleIndex));
    }
  }
  // The list of a case names it as a row does.
  const std::string back = dir.File("back.csv");
  EXPECT_EQ(RunBatchList({(dir.path() / "P2.CAS").string()}, back), 0);
  const std::string listed = ReadWholeFile(back);
  EXPECT_NE(listed.find(",ASME,"), std::string::npos) << listed;
  EXPECT_NE(listed.find(",Sch 160,5 IN,"), std::string::npos) << listed;
}

// Left out, an input takes the screen's default, and what is converted with
// it (a kinematic viscosity with the liquid's density) follows that default.
TEST(MeterList, DefaultsAreTheScreens) {
  TempDir dir;
  WriteTestFile(dir.File("plant.csv"),
                "tag,fluid type,inlet pressure,inlet temperature,inlet viscosity [cSt],pipe,pipe diameter,pipe "
                "material,device,device material,"
                "full-scale dp,beta\r\n"
                "L-1,liquid,101325,20,2,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n");
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  ASSERT_EQ(RunBatchSize(dir.File("plant.csv"), options), 0);
  const CaseFileRead sized = ReadCaseFile(ReadWholeFile(dir.File("L-1.CAS")));
  ASSERT_TRUE(sized.ok);
  const CaseRecord& r = sized.record;
  EXPECT_EQ(r.inletDensity, 1000);
  EXPECT_FLOAT_EQ(r.inletViscosity, 0.002f);
  EXPECT_EQ(r.inletPressure, 101325);
  EXPECT_EQ(r.baseDensitySdev, 1);
  EXPECT_EQ(r.pipeDiameterSdev, 0.5f);
  EXPECT_EQ(r.boreSdev, 0.05f);
  EXPECT_EQ(r.diffPressureSdev, 0.5f);
  EXPECT_FLOAT_EQ(r.calcFlowRatio, std::sqrt(0.5f));
  EXPECT_EQ(r.pipeTypeName, "General pipe");
  EXPECT_EQ(sized.units.name, "NEW_MIX") << "cSt is not the SI viscosity unit";
  EXPECT_EQ(sized.units.viscosityUnit, "cSt");
}

TEST(MeterList, NoCaseFileIsReplacedWithoutReplace) {
  TempDir dir;
  const std::string list =
      "tag,fluid type,inlet pressure,inlet temperature,pipe,pipe diameter,pipe material,device,device "
      "material,full-scale dp,beta\r\n"
      "FT-1,water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n"
      "ft-1,water,101325,20,general,.2,Carbon Steel,Flange taps,304 SS,25000,.6\r\n"
      "NEW,water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n";
  WriteTestFile(dir.File("plant.csv"), list);
  WriteTestFile(dir.File("ft-1.cas"), "old");
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 1);
    messages = err.Finish();
  }
  EXPECT_EQ(ReadWholeFile(dir.File("ft-1.cas")), "old");
  EXPECT_NE(messages.find(":2: ft-1.cas exists; not replaced\n"), std::string::npos) << messages;
  // The second row of that name is kept under another.
  EXPECT_NE(messages.find(":3: ft-1.CAS is the name of line 2; written as ft-1_2.CAS\n"), std::string::npos)
      << messages;
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{"NEW.CAS", "ft-1.cas", "ft-1_2.CAS", "plant.csv", "stderr", "table.csv"}));

  options.replace = true;
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 0);
  }
  EXPECT_TRUE(ReadCaseFile(ReadWholeFile(dir.File("ft-1.cas"))).ok) << "replaced under its own name";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "FT-1.CAS"));
}

// Rows sharing a name take the next free suffix, past names other rows
// hold, with short ASCII, long and non-ASCII names alike.
TEST(MeterList, RowsOfOneNameTakeTheNextFreeSuffix) {
  TempDir dir;
  const std::string row = ",water,101325,20,general,.1,Carbon Steel,Flange taps,304 SS,25000,.6\r\n";
  std::string list =
      "tag,fluid type,inlet pressure,inlet temperature,pipe,pipe diameter,pipe material,device,device "
      "material,full-scale dp,beta\r\n";
  list += "P_3" + row;
  for (int i = 0; i < 4; ++i) list += "P" + row;
  for (int i = 0; i < 2; ++i) list += "\xc3\x84" + row;
  for (int i = 0; i < 12; ++i) list += "ABCDEFGH" + row;
  WriteTestFile(dir.File("plant.csv"), list);
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 0);
  }
  std::vector<std::string> expected{"P_3.CAS", "P.CAS",        "P_2.CAS",        "P_4.CAS",
                                    "P_5.CAS", "\xc3\x84.CAS", "\xc3\x84_2.CAS", "ABCDEFGH.CAS"};
  for (int n = 2; n <= 9; ++n) expected.push_back("ABCDEF_" + std::to_string(n) + ".CAS");
  for (int n = 10; n <= 12; ++n) expected.push_back("ABCDE_" + std::to_string(n) + ".CAS");
  expected.insert(expected.end(), {"plant.csv", "stderr", "table.csv"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir.path()), expected);
}

TEST(MeterList, AHeaderThatCannotBeReadStopsBeforeAnythingIsWritten) {
  struct Case {
    const char* list;
    const char* error;
  } cases[] = {
      {"tag,colour\r\nFT-1,red\r\n", ":1: column 'colour': not a column of a meter list\n"},
      {"", ":1: no header line (the column names)\n"},
      {"\"tag,fluid type\r\n", ":1: line 1: a quoted field is not closed\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteTestFile(dir.File("plant.csv"), c.list);
    // The cases get a directory of their own, so that it can be checked for being empty while the
    // list and the messages lie beside it.
    std::filesystem::create_directory(dir.path() / "out");
    SizeOptions options;
    options.into = (dir.path() / "out").string();
    options.tablePath = dir.File("table.csv");
    std::string messages;
    {
      CapturedStderr err(dir.File("stderr"));
      EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 2);
      messages = err.Finish();
    }
    // Compared as a whole, so a second message, for instance about a row, would fail the test.
    EXPECT_EQ(messages, "ventaro: " + dir.File("plant.csv") + c.error);
    EXPECT_TRUE(Entries(dir.path() / "out").empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("table.csv")));
  }
}

TEST(MeterList, TextsACaseFileCannotHoldAreReplacedWithAMessage) {
  TempDir dir;
  WriteTestFile(dir.File("plant.csv"),
                "tag,header,fluid,fluid type,inlet pressure,inlet temperature,pipe,pipe diameter,pipe "
                "material,device,device material,"
                "full-scale dp,beta\r\n"
                "FT-9,Kühler 3 – \"Nord\",'=Öl mit Zusatz und noch viel mehr Text dazu,water,101325,20,general,.1,"
                "Carbon Steel,Flange taps,304 SS,25000,.6\r\n");
  SizeOptions options;
  options.into = dir.path().string();
  options.tablePath = dir.File("table.csv");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchSize(dir.File("plant.csv"), options), 0);
    messages = err.Finish();
  }
  const CaseFileRead sized = ReadCaseFile(ReadWholeFile(dir.File("FT-9.CAS")));
  ASSERT_TRUE(sized.ok);
  EXPECT_EQ(sized.record.caseHeader, "K\x81hler 3 ? 'Nord'");
  EXPECT_EQ(sized.record.fluidDescription, "=\x99l mit Zusatz und noch viel m");
  EXPECT_NE(messages.find(":2: column 'header': characters a case file cannot hold written as '?' (or ' for \")"),
            std::string::npos)
      << messages;
  EXPECT_NE(messages.find(":2: column 'fluid': cut to 30 characters"), std::string::npos) << messages;
}

TEST(MeterList, WithoutCasesTheListIsItsHeaderAndACaseThatCannotBeReadIsNamed) {
  TempDir dir;
  ASSERT_EQ(RunBatchList({}, dir.File("template.csv")), 0);
  const std::string header = ReadWholeFile(dir.File("template.csv"));
  EXPECT_EQ(Records(header).size(), 1u);
  EXPECT_EQ(header.rfind("file,tag,header,operator,date,revision,fluid type,fluid,", 0), 0u) << header;
  EXPECT_NE(header.find(",inlet pressure [Pa],inlet temperature [deg C],"), std::string::npos);
  const ListHeaderRead read = ReadListHeader(ReadCsv(header).records.front().fields);
  EXPECT_TRUE(read.ok) << "the template reads back: " << read.error;

  WriteTestFile(dir.File("NOTES.CAS"), "notes\r\n");
  std::string messages;
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchList({(TestDataDir() / "WATER.CAS").string(), dir.File("NOTES.CAS")}, dir.File("list.csv")), 1);
    messages = err.Finish();
  }
  EXPECT_EQ(Records(ReadWholeFile(dir.File("list.csv"))).size(), 2u);
  EXPECT_EQ(messages, "ventaro: " + dir.File("NOTES.CAS") +
                          ": not a case file: Line 2, item 1 (UnitSet.flowUnit): the file ends early\n");

  // A case over 1 MiB is too large, as when it is loaded, not cut at 1 MiB.
  WriteTestFile(dir.File("HUGE.CAS"), ReadWholeFile(TestDataDir() / "WATER.CAS") + std::string(1 << 20, ' '));
  {
    CapturedStderr err(dir.File("stderr"));
    EXPECT_EQ(RunBatchList({dir.File("HUGE.CAS")}, dir.File("list.csv")), 1);
    messages = err.Finish();
  }
  EXPECT_EQ(messages,
            "ventaro: " + dir.File("HUGE.CAS") + ": not a case file: the file is too large (more than 1 MiB)\n");
}

// The cases are read once for the columns and once for the rows. A case
// file changed in between is listed as it is then when its units have
// columns; one whose units have none, or that no longer reads, is named and
// left out, never written under the wrong headings.
TEST(MeterList, ACaseChangedBetweenItsUnitsAndItsRowIsListedOnlyWhereItsColumnsAre) {
  TempDir dir;
  const auto sample = [](const char* name) { return ReadWholeFile(TestDataDir() / (std::string(name) + ".CAS")); };
  const std::vector<std::string> cases = {dir.File("A.CAS"), dir.File("B.CAS"), dir.File("C.CAS")};
  for (unsigned jobs : {1u, 4u}) {
    SCOPED_TRACE(jobs);
    WriteTestFile(cases[0], sample("WATER"));
    WriteTestFile(cases[1], sample("STEAM"));
    WriteTestFile(cases[2], sample("OIL"));
    ASSERT_EQ(RunBatchList(cases, dir.File("before.csv"), ',', jobs), 0);
    const std::vector<std::string> before = Records(ReadWholeFile(dir.File("before.csv")));
    ASSERT_EQ(before.size(), 4u);
    ASSERT_EQ(before[2].rfind("B,", 0), 0u);

    std::string messages;
    {
      CapturedStderr err(dir.File("stderr"));
      EXPECT_EQ(RunBatchList(cases, dir.File("after.csv"), ',', jobs,
                             [&] {
                               WriteTestFile(cases[0], sample("STEAM"));  // units the header has
                               WriteTestFile(cases[1], sample("AIR"));    // lb/ft3, deg F: no column
                               WriteTestFile(cases[2], "notes\r\n");
                             }),
                1);
      messages = err.Finish();
    }
    const std::vector<std::string> after = Records(ReadWholeFile(dir.File("after.csv")));
    ASSERT_EQ(after.size(), 2u) << messages;
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], "A" + before[2].substr(1));
    EXPECT_EQ(messages, "ventaro: " + cases[1] +
                            ": changed while the list was written: its unit 'kPa' has no column in the list\n"
                            "ventaro: " +
                            cases[2] + ": not a case file: Line 2, item 1 (UnitSet.flowUnit): the file ends early\n");
  }
}

// The peak resident set of a child that lists count case files.
long ListPeakKiB(const std::string& casePath, std::size_t count) {
  const std::vector<std::string> cases(count, casePath);
  return ChildPeakKiB([&] { return RunBatchList(cases, "/dev/null", ',', 4); });
}

// No case is kept once its row is written: ten times the cases take no more
// memory beyond their names. The address sanitizer keeps freed memory in
// quarantine, so its peaks say nothing of the program's.
TEST(MeterListMemory, TenTimesTheCasesTakeNoMoreMemory) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << "peak memory is not the program's under the address sanitizer";
  TempDir dir;
  WriteTestFile(dir.File("GAS.CAS"), ReadWholeFile(TestDataDir() / "GAS.CAS"));
  const long small = ListPeakKiB(dir.File("GAS.CAS"), 2000);
  const long large = ListPeakKiB(dir.File("GAS.CAS"), 20000);
  EXPECT_LT(large - small, 4 * 1024) << small << " KiB against " << large << " KiB";
}

}  // namespace
}  // namespace ventaro
