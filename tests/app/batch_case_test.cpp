// A case file of batch mode that cannot be computed says why.
#include "app/batch_case.h"

#include <gtest/gtest.h>

#include "fixtures/captured_stderr.h"
#include "fixtures/sample_case.h"
#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

class Yes : public Questions {
 public:
  bool AskContinue(std::string_view) override { return true; }
};

// A gas whose composition has no state at its inlet: the solver then lacks a
// density and says so last, but the case is refused for the equation's reason.
TEST(BatchCase, ARefusedCaseGivesTheReasonWhereItWasDecided) {
  TempDir dir;
  CaseFileRead gas = ReadSampleCase("GAS");
  ASSERT_TRUE(gas.ok) << gas.error;
  gas.record.gasComposition = {};
  gas.record.gasComposition[0] = 100;
  gas.record.inletTemperature = 900;
  WriteTestFile(dir.File("HOT.CAS"), WriteCaseFile(gas.units, gas.record));

  FlowSolver solver;
  CollectingSink sink;
  Yes yes;
  const BatchCase c = LoadBatchCase(dir.File("HOT.CAS"), solver, sink, yes);
  EXPECT_TRUE(c.read);
  EXPECT_FALSE(c.computed);
  EXPECT_EQ(c.error, "the case cannot be computed: Temperature 1173.15 K: beyond GERG-2008 range (60 to 700 K)");
  ASSERT_FALSE(sink.messages.empty());
  EXPECT_EQ(sink.messages.back(), "No solution: inlet density must be above 0");
}

}  // namespace
}  // namespace ventaro
