#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

namespace {

// The humidity line (6) drives the moisture; any other line edited, the dewpoint.
constexpr int kHumidityLine = 6;

MoistureInput MoistureInputOfLine(int line) {
  return line == kHumidityLine ? MoistureInput::kHumidity : MoistureInput::kDewpoint;
}

}  // namespace

// Either the dewpoint or the humidity drives the moisture, by the line edited
// last; that choice is remembered from one visit to the next.
void AirInput(Program& program) {
  CaseRecord& c = program.caseRecord;
  MoistureInput& driver = program.memory.fluid.airMoistureInput;
  const FluidKindRow& row = *FindFluidRow(FluidKind::kAir);
  FluidScreen screen;
  screen.title = "Air properties input";
  screen.fields = FluidFields(row.lines, c);
  screen.baseConditionsNote = true;
  screen.pass = [&] { driver = ComputeAir(c, driver, program.tui); };
  screen.edited = [&](int line) { driver = MoistureInputOfLine(line); };
  ApplyNewCaseDefaults(row, c);
  program.lastKey = RunFluidScreen(program, screen);
  row.exitCoefficients(c);
}

}  // namespace ventaro
