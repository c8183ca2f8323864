#include "sizing/fluid_physics.h"
#include "screens/fluid_screen.h"
#include "screens/fluid_screens.h"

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
  FluidScreen screen;
  screen.title = "Air properties input";
  screen.fields = {
      EditedField("Inlet pressure", FieldUnit::kPressure, c.inletPressure),
      EditedField("Inlet temperature", FieldUnit::kTemperature, c.inletTemperature),
      EditedField("Base pressure", FieldUnit::kPressure, c.basePressure),
      EditedField("Base temperature", FieldUnit::kTemperature, c.baseTemperature),
      EditedField("Dewpoint temperature", FieldUnit::kTemperature, c.dewpointTemperature),
      EditedField("Air humidity  kg/kg dry air", FieldUnit::kNone, c.airHumidity),
      ShownField("Inlet compressibility", FieldUnit::kNone, c.inletCompressibility),
      ShownField("Base compressibility", FieldUnit::kNone, c.baseCompressibility),
      ShownField("Inlet density or sp.v.", FieldUnit::kDensity, c.inletDensity),
      ShownField("Base density or sp.v.", FieldUnit::kDensity, c.baseDensity),
      ShownField("Molecular mass", FieldUnit::kFixed, c.molecularMass, "kg/kmol"),
      ShownField("Inlet viscosity", FieldUnit::kViscosity, c.inletViscosity),
      ShownField("Isentropic exponent", FieldUnit::kNone, c.isentropicExponent),
      ShownField("Vapor pressure", FieldUnit::kPressure, c.vapourPressure),
  };
  screen.baseConditionsNote = true;
  screen.pass = [&] { driver = ComputeAir(c, driver, program.tui); };
  screen.edited = [&](int line) { driver = MoistureInputOfLine(line); };
  DefaultAirInputs(c);
  program.lastKey = RunFluidScreen(program, screen);
  AirExitCoefficients(c);
}

}  // namespace ventaro
