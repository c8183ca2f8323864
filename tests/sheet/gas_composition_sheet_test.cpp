// Page 1 of a gas computed from its composition: the components and the equation named, the
// fluid lines holding the equation's values.
#include <gtest/gtest.h>

#include "engine/device_table.h"
#include "fixtures/print_capture.h"
#include "fixtures/test_data.h"
#include "formats/case_file.h"
#include "sheet/data_sheet.h"
#include "sizing/calculation.h"

namespace ventaro {
namespace {

struct Yes : Questions {
  bool AskContinue(std::string_view) override { return true; }
};

std::string PageOne(const std::string& caseText, CollectingSink& sink) {
  CaseFileRead read = ReadCaseFile(caseText);
  EXPECT_TRUE(read.ok) << read.error;
  CaseRecord record = read.record;
  record.caseFileName = "GAS";
  record.limits = LoadDeviceLimits(record.deviceType);
  FlowSolver solver;
  Yes yes;
  EXPECT_TRUE(ComputeLoadedCase(record, read.units, solver, sink, yes).ok());
  std::string printed;
  Printer printer(std::make_unique<CapturedPrint>(printed));
  PrintDataSheetPages(printer, read.units, record, solver, sink, CalendarDate{1990, 9, 25});
  return printed.substr(0, printed.find('\f'));
}

TEST(GasCompositionSheet, ComponentsAndTheEquationOnPageOne) {
  const std::string gas = ReadWholeFile(TestDataDir() / "GAS.CAS");
  CollectingSink typedSink, composedSink;
  const std::string typed = PageOne(gas, typedSink);
  const std::string composed = PageOne(
      gas + "\"GERG-2008\",96.5,.3,.6,1.8,.45,.1,.1,.05,.03,.07,0,0,0,0,0,0,0,0,0,0,0\r\n", composedSink);
  EXPECT_EQ(typed.find("GERG-2008"), std::string::npos);
  EXPECT_NE(composed.find("\r\n         Gas properties: GERG-2008 (ISO 20765-2)\r\n"
                          "         Composition (mol %):\r\n"
                          "         CH4     96.5     N2      .3       CO2     .6       C2H6    1.8\r\n"
                          "         C3H8    .45      iC4H10  .1       nC4H10  .1       iC5H12  .05\r\n"
                          "         nC5H12  .03      nC6H14  .07\r\n\r\n         Pipe:"),
            std::string::npos)
      << composed;
  // The typed 17.4 kg/kmol and Z of the sample give way to the equation's.
  EXPECT_NE(composed.find("Molecular mass                           16.80303"), std::string::npos) << composed;
  EXPECT_NE(composed.find("Inlet compressibility Zw                 .95787"), std::string::npos) << composed;
  // A pipeline gas at 20 bar and 15 deg C lies inside the equation's normal range.
  for (const std::string& message : composedSink.messages)
    EXPECT_EQ(message.find("GERG-2008"), std::string::npos) << message;
}

}  // namespace
}  // namespace ventaro
