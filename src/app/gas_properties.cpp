// --gas-properties: a composition and a state read from the command line, GERG-2008 answers.
#include "app/gas_properties.h"

#include <cmath>
#include <string_view>

#include "app/table_output.h"
#include "core/number_format.h"
#include "fluids/gas_viscosity.h"
#include "fluids/gerg2008.h"
#include "fluids/gerg_phase.h"

namespace ventaro {
namespace {

constexpr const char* kUsage =
    "usage: ventaro --gas-properties 'CH4=90 N2=5 CO2=5' PRESSURE_PA TEMPERATURE_C [--normalise]\n";

// A whole word as a finite decimal number, else false.
bool ParseNumber(std::string_view text, double& value) { return text.size() <= 64 && ReadDecimal(text, value); }

std::string ComponentList() {
  std::string list;
  for (std::string_view formula : kGergFormulas) {
    if (!list.empty()) list += ' ';
    list += formula;
  }
  return list;
}

std::string Ten(double value) { return GeneralNumberWithZeros(value, 10); }

// "NAME=PERCENT" words (separated by blanks) into mol % per component, or an error text.
std::string ParseComposition(const std::vector<std::string>& words, GergComposition& percent) {
  std::array<bool, kGergComponentCount> seen{};
  bool any = false;
  for (const std::string& word : words) {
    std::size_t at = 0;
    while (at < word.size()) {
      const std::size_t start = word.find_first_not_of(" \t\n", at);
      if (start == std::string::npos) break;
      std::size_t stop = word.find_first_of(" \t\n", start);
      if (stop == std::string::npos) stop = word.size();
      const std::string_view item(word.data() + start, stop - start);
      at = stop;
      const std::size_t equals = item.find('=');
      if (equals == std::string_view::npos) return "'" + std::string(item) + "' is not NAME=PERCENT";
      const std::string_view name = item.substr(0, equals);
      const int index = GergComponentIndex(name);
      if (index < 0)
        return "unknown component '" + std::string(name) + "' (the components are: " + ComponentList() + ")";
      if (seen[index]) return std::string(name) + " is given twice";
      seen[index] = true;
      double value = 0;
      if (!ParseNumber(item.substr(equals + 1), value))
        return "the amount of " + std::string(name) + " ('" + std::string(item.substr(equals + 1)) +
               "') is not a number";
      percent[index] = value;
      any = true;
    }
  }
  if (!any) return "no components given";
  return "";
}

// The run up to its output: the status, the five lines, and the warnings that
// follow them; errors and notices are already on err.
struct GasRun {
  int status = 2;
  std::string lines;
  std::vector<std::string> warnings;
  std::string phase;  // a state that is not a stable gas, said after the numbers
};

GasRun ComputeGasProperties(const std::vector<std::string>& given, std::ostream& err, bool normalise) {
  GasRun run;
  // --normalise may also stand among the words that follow --gas-properties.
  std::vector<std::string> args;
  for (const std::string& word : given)
    if (word == "--normalise")
      normalise = true;
    else
      args.push_back(word);
  if (args.size() < 3) {
    err << "ventaro: --gas-properties needs a composition, a pressure in Pa and a temperature "
           "in deg C\n"
        << kUsage;
    return run;
  }
  const std::vector<std::string> words(args.begin(), args.end() - 2);
  GergComposition percent{};
  if (const std::string problem = ParseComposition(words, percent); !problem.empty()) {
    err << "ventaro: bad composition: " << problem << "\n" << kUsage;
    return run;
  }
  const GergCompositionCheck check = CheckGergComposition(percent, kTypedCompositionTolerance, normalise);
  if (check.error != GergCompositionCheck::Error::kNone) {
    std::string message = check.message;
    if (message.starts_with("The ")) message[0] = 't';
    if (check.error == GergCompositionCheck::Error::kFarFromHundred)
      message += " (give --normalise to normalise it to 100 %)";
    err << "ventaro: bad composition: " << message << "\n";
    return run;
  }
  double pressure = 0, temperature = 0;
  if (!ParseNumber(args[args.size() - 2], pressure)) {
    err << "ventaro: the pressure '" << args[args.size() - 2] << "' is not a number (Pa)\n";
    return run;
  }
  if (!ParseNumber(args.back(), temperature)) {
    err << "ventaro: the temperature '" << args.back() << "' is not a number (deg C)\n";
    return run;
  }
  if (check.normalised) err << "ventaro: " << check.message << "\n";

  const GergMixture mixture(check.fractions);
  const GergState state = mixture.AtPressure(pressure, temperature + 273.15);
  if (state.status != GergState::Status::kOk) {
    for (const std::string& message : state.messages) err << "ventaro: " << message << "\n";
    return run;
  }
  run.lines = "molar_mass " + Ten(state.molarMass) + "\n" + "density " + Ten(state.density) + "\n" + "Z " +
              Ten(state.compressibility) + "\n" + "speed_of_sound " + Ten(state.speedOfSound) + "\n" +
              "isentropic_exponent " + Ten(state.isentropicExponent) + "\n" + "viscosity " +
              Ten(LeeGonzalezEakinViscosity(state.molarMass, temperature + 273.15, state.density)) + "\n";
  run.warnings = state.messages;
  run.status = state.outsideNormalRange ? 1 : 0;
  // The numbers are those of the equation's single-phase root; a state that is not a
  // stable gas is said.
  const GergPhase phase = CheckGergPhase(mixture, pressure, temperature + 273.15, state.molarDensity).phase;
  run.phase = std::string(GergPhaseText(phase));
  if (!run.phase.empty()) run.status = 1;
  return run;
}

int Warned(const GasRun& run, std::ostream& err) {
  for (const std::string& message : run.warnings) err << "ventaro: warning: " << message << "\n";
  if (!run.phase.empty()) err << "ventaro: " << run.phase << "\n";
  return run.status;
}

}  // namespace

int RunGasProperties(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool normalise) {
  const GasRun run = ComputeGasProperties(args, err, normalise);
  if (run.lines.empty()) return run.status;
  out << run.lines;
  out.flush();
  if (!out) {
    err << "ventaro: cannot write the gas properties\n";
    return 1;
  }
  return Warned(run, err);
}

int RunGasPropertiesToStandardOutput(const std::vector<std::string>& args, std::ostream& err, bool normalise) {
  const GasRun run = ComputeGasProperties(args, err, normalise);
  if (run.lines.empty()) return run.status;
  try {
    TableOutput out("", kDefaultWriteTimeout, "gas properties");
    out.Write(run.lines);
  } catch (const TrapError& e) {
    err << "ventaro: " << e.what() << "\n";
    return 1;
  }
  return Warned(run, err);
}

}  // namespace ventaro
