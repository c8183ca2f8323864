// A gas with a composition saved and loaded again: the reload shows the composition and the
// properties it gave.
#include <gtest/gtest.h>

#include "fixtures/file_fixture.h"
#include "screens/actions.h"
#include "sizing/gas_composition.h"

namespace ventaro {
namespace {

class GasCaseFileTest : public FileFixture {};

TEST_F(GasCaseFileTest, CompositionSurvivesASaveAndALoad) {
  LoadSample("GAS");
  CaseRecord& c = program.caseRecord;
  const float percent[] = {96.5f, .3f, .6f, 1.8f, .45f, .1f, .1f, .05f, .03f, .07f};
  for (int i = 0; i < 10; ++i) c.gasComposition[i] = percent[i];
  CollectingSink sink;
  ASSERT_TRUE(UpdateGasFromComposition(c, sink).ok());
  const CaseRecord saved = c;
  console.Type("R");  // Save this: GAS
  ASSERT_TRUE(Run([&] { SaveCase(program); }));

  program.ResetState();
  program.menuSelection = 2;
  console.Press(keys::kEnter);
  ASSERT_TRUE(Run([&] { LoadCase(program); }));
  const CaseRecord& r = program.caseRecord;
  EXPECT_EQ(r.gasComposition, saved.gasComposition);
  EXPECT_EQ(r.molecularMass, saved.molecularMass);
  EXPECT_EQ(r.inletDensity, saved.inletDensity);
  EXPECT_EQ(r.baseDensity, saved.baseDensity);
  EXPECT_EQ(r.inletCompressibility, saved.inletCompressibility);
  EXPECT_EQ(r.isentropicExponent, saved.isentropicExponent);
}

}  // namespace
}  // namespace ventaro
