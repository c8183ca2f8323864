// the flow element form of a meter, read back from the PDF document.
#include "sheet/meter_form.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/device_table.h"
#include "fixtures/pdf_text.h"
#include "fixtures/temp_dir.h"
#include "formats/case_file.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"
#include "sizing/flow_point.h"

namespace ventaro {
namespace {

struct Sample {
  CaseRecord record;
  UnitSet units;
};

Sample ComputedSample(const std::string& name) {
  CaseFileRead read = ReadCaseFile(ReadWholeFile(TestDataDir() / (name + ".CAS")));
  EXPECT_TRUE(read.ok) << read.error;
  Sample s{read.record, read.units};
  s.record.caseFileName = name;
  s.record.limits = LoadDeviceLimits(s.record.deviceType);
  struct Yes : Questions {
    bool AskContinue(std::string_view) override { return true; }
  } yes;
  FlowSolver solver;
  CollectingSink sink;
  EXPECT_TRUE(ComputeLoadedCase(s.record, s.units, solver, sink, yes).ok());
  return s;
}

constexpr CalendarDate kSheetDate{1990, 9, 25};

TEST(OrificePlateThickness, TheRangesOfTheStandardForThePipe) {
  struct Case {
    float pipe, minOrifice, maxOrifice, maxPlate;
  };
  // The 3.2 mm allowance holds from 50 mm to 64 mm inclusive, and only where 0.05 D is less.
  const Case cases[] = {{0.100f, 0.0005f, 0.002f, 0.005f},      {0.050f, 0.00025f, 0.001f, 0.0032f},
                        {0.064f, 0.00032f, 0.00128f, 0.0032f},  {0.049f, 0.000245f, 0.00098f, 0.00245f},
                        {0.065f, 0.000325f, 0.0013f, 0.00325f}, {1.0f, 0.005f, 0.02f, 0.05f}};
  for (const Case& c : cases) {
    const PlateThickness t = OrificePlateThickness(c.pipe);
    EXPECT_NEAR(t.minOrifice, c.minOrifice, 1e-7) << c.pipe;
    EXPECT_NEAR(t.maxOrifice, c.maxOrifice, 1e-7) << c.pipe;
    EXPECT_NEAR(t.maxPlate, c.maxPlate, 1e-7) << c.pipe;
  }
}

#if VENTARO_PDF

std::string PrintToPdf(const std::string& path, const Sample& s, const SheetSettings& settings = {}) {
  {
    Printer printer(OpenPrinterDestination(PrinterTarget::Parse(path)));
    FlowSolver solver;
    CollectingSink sink;
    PrintDataSheetPages(printer, s.units, s.record, solver, sink, kSheetDate, {}, settings, SheetPlace{2, 7});
  }
  return CommandOutput("pdftotext -layout -f 1 -l 1 '" + path + "' -");
}

// The words of a line of the form's text after its label, split at runs of blanks.
std::vector<std::string> CellsAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return {};
  std::istringstream line(text.substr(at + label.size(), text.find('\n', at) - at - label.size()));
  std::vector<std::string> cells;
  for (std::string cell; line >> cell;) cells.push_back(cell);
  return cells;
}

struct FormCase {
  const char* name;
  const char* properties;
  bool orifice;
};

class MeterForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(MeterForm, EveryBlockOfTheFormIsOnTheFirstSheet) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  const FormCase& c = GetParam();
  const Sample s = ComputedSample(c.name);
  TempDir dir;
  SheetSettings settings;
  settings.project = "North field";
  settings.client = "Acme Energy";
  settings.plantUnit = "Unit 7";
  settings.documentNumber = "DS-{tag}-{file}-{rev}-{n}";
  settings.checkedBy = "KL";
  settings.approvedBy = "MN";
  const std::string text = PrintToPdf(dir.File("form.pdf"), s, settings);
  EXPECT_EQ(PdfPageCount(dir.File("form.pdf")), 3);
  for (const std::string& want : std::vector<std::string>{"FLOW ELEMENT DATA FORM",
                                                          "Ventaro Instrument Software",
                                                          "Postbox 1990, 1 Meter Lane, Gauge Town",
                                                          "North field",
                                                          "Acme Energy",
                                                          "Unit 7",
                                                          "DS-" + s.record.caseTag + "-" + std::string(c.name),
                                                          "2 of 7",
                                                          "Revisions",
                                                          "Approved",
                                                          "KL",
                                                          "MN",
                                                          "Service",
                                                          "Process conditions",
                                                          "Element",
                                                          "Transmitter",
                                                          "Limits of the standard",
                                                          "Uncertainty of the flow",
                                                          "U95 = 2 Sdev, flow %",
                                                          "Minimum (10 %)",
                                                          "Inlet pressure (absolute)",
                                                          "Inlet pressure (gauge)",
                                                          "Bore at 20 deg C",
                                                          "Bore at flowing temperature",
                                                          s.record.caseTag,
                                                          s.record.caseHeader,
                                                          s.record.limits.deviceDescription,
                                                          "Page 1 of 3"})
    EXPECT_NE(text.find(want), std::string::npos) << c.name << ": no \"" << want << "\" in\n" << text;
  EXPECT_EQ(CellsAfter(text, "Properties").front(),
            std::string(c.properties).substr(0, std::string(c.properties).find(' ')))
      << text;
  EXPECT_EQ(text.find("Plate thickness E") != std::string::npos, c.orifice) << text;
  EXPECT_EQ(text.find("strength under the differential pressure is not checked") != std::string::npos, c.orifice);
  // The transmitter's range is 0 to the full-scale dp, in the dp unit.
  const PrintedValue full =
      ValueLineText(s.units, s.record, s.record.fullScaleDiffPressure, QuantityKind::kDiffPressure);
  const std::size_t at = text.find("Range");
  ASSERT_NE(at, std::string::npos) << text;
  const std::string range = text.substr(at, text.find('\n', at) - at);
  EXPECT_NE(range.find("0 to" + full.number + " "), std::string::npos) << range;
  EXPECT_TRUE(range.ends_with(" " + full.unit)) << range;
}

INSTANTIATE_TEST_SUITE_P(Samples, MeterForm,
                         ::testing::Values(FormCase{"WATER", "IFC-67", true}, FormCase{"OIL", "as given", true},
                                           FormCase{"STEAM", "IFC-67", false}, FormCase{"AIR", "humid air", false},
                                           FormCase{"GAS", "ideal gas, as given", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// U95 is twice the flow's Sdev at each of the three flows, and the full-scale
// figure is the one of page 2's table.
TEST(MeterFormUncertainty, U95IsTwiceSdevAtFullScaleNormalAndMinimumFlow) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  for (const char* name : {"WATER", "GAS", "STEAM"}) {
    const Sample s = ComputedSample(name);
    TempDir dir;
    const std::string text = PrintToPdf(dir.File("u.pdf"), s);
    const std::vector<std::string> sdev = CellsAfter(text, "Sdev of flow %");
    const std::vector<std::string> u95 = CellsAfter(text, "U95 = 2 Sdev, flow %");
    ASSERT_EQ(sdev.size(), 3u) << text;
    ASSERT_EQ(u95.size(), 3u) << text;
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(std::atof(u95[i].c_str()), 2 * std::atof(sdev[i].c_str()), 2e-3 * std::atof(u95[i].c_str()))
          << name << " column " << i;
    FlowSolver solver;
    CollectingSink sink;
    const FlowPoint full = ComputeFlowPoint(s.record, solver, sink, 1, {});
    const FlowPoint minimum = ComputeFlowPoint(s.record, solver, sink, 0.01f, {});
    EXPECT_EQ(" " + sdev[0] + " ", PrintedNumber(full.sFlow, 4)) << name;
    EXPECT_EQ(" " + sdev[2] + " ", PrintedNumber(minimum.sFlow, 4)) << name;
    EXPECT_GT(std::atof(sdev[2].c_str()), std::atof(sdev[0].c_str())) << "the low flow is the less certain";
  }
}

// The company's own heading and date format; and without settings, the program's lines and the old date.
TEST(MeterFormHeading, TheSettingsGiveTheCompanyAndTheDate) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  const Sample s = ComputedSample("OIL");
  TempDir dir;
  SheetSettings settings;
  settings.company = "Northfield Engineering";
  settings.address = "12 Weir Road, Lowbridge";
  settings.dateFormat = SheetDateFormat::kIso;
  std::string text = PrintToPdf(dir.File("own.pdf"), s, settings);
  EXPECT_NE(text.find("Northfield Engineering"), std::string::npos) << text;
  EXPECT_NE(text.find("12 Weir Road, Lowbridge"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ventaro Instrument Software"), std::string::npos) << text;
  EXPECT_NE(text.find("printed 1990-09-25"), std::string::npos) << text;
  EXPECT_NE(text.find(s.record.caseFileName + ".CAS"), std::string::npos) << "no pattern: the case file names it";
  text = PrintToPdf(dir.File("plain.pdf"), s);
  EXPECT_NE(text.find("Ventaro Instrument Software"), std::string::npos) << text;
  EXPECT_NE(text.find("printed 09-25-1990"), std::string::npos) << text;
}

TEST(MeterFormPaper, LetterIsForTheFormAloneTheTextPagesStayA4) {
  if (!HavePdfTools()) GTEST_SKIP() << "pdftotext and pdfinfo (poppler-utils) are not installed";
  const Sample s = ComputedSample("WATER");
  TempDir dir;
  SheetSettings settings;
  settings.pageSize = SheetPageSize::kLetter;
  PrintToPdf(dir.File("letter.pdf"), s, settings);
  const std::string sizes = CommandOutput("pdfinfo -f 1 -l 3 '" + dir.File("letter.pdf") + "'");
  EXPECT_NE(sizes.find("Page    1 size:  612 x 792 pts (letter)"), std::string::npos) << sizes;
  EXPECT_NE(sizes.find("Page    2 size:  595.276 x 841.89 pts (A4)"), std::string::npos) << sizes;
  EXPECT_NE(sizes.find("Page    3 size:  595.276 x 841.89 pts (A4)"), std::string::npos) << sizes;
}

#endif

}  // namespace
}  // namespace ventaro
