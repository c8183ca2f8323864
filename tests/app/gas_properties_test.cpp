// ventaro --gas-properties: GERG-2008 properties from the command line.
#include "app/gas_properties.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace ventaro {
namespace {

// Calls RunGasProperties with argument lists and string streams in place of the real output, and
// keeps status, output and errors together in an Outcome. Status 0 goes with plain results or a
// notice, 1 with results outside the normal range, and 2 with bad input, which prints no results.
// The last test checks ParseCommandLine instead, which hands over the arguments and refuses
// options of other modes.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};
// The call is a statement of its own, so both streams are complete before their text is taken.
Outcome GasProperties(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunGasProperties(args, out, err);
  return {status, out.str(), err.str()};
}

// All in one argument, so the function has to split it at the spaces. The amounts add up to 100 %,
// so no normalising is involved.
constexpr const char* kExample =
    "CH4=77.824 N2=2 CO2=6 C2H6=8 C3H8=3 iC4H10=0.15 nC4H10=0.3 iC5H12=0.05 nC5H12=0.165 "
    "nC6H14=0.215 nC7H16=0.088 nC8H18=0.024 nC9H20=0.015 nC10H22=0.009 H2=0.4 O2=0.5 CO=0.2 "
    "H2O=0.01 H2S=0.25 He=0.7 Ar=0.1";

// The published example at 400 K and 50 MPa: the values, and the warnings that 50 MPa and
// this composition lie outside the normal range (status 1).
TEST(GasProperties, PublishedExample) {
  const Outcome run = GasProperties({kExample, "50000000", "126.85"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "molar_mass 20.54274450\n"
            "density 262.9119247\n"
            "Z 1.174690666\n"
            "speed_of_sound 714.4248841\n"
            "isentropic_exponent 2.683820255\n"
            "viscosity 3.190075945e-05\n");
  EXPECT_NE(run.err.find("ventaro: warning: Pressure 50 MPa: above GERG-2008 normal range (35 MPa)"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("He 0.7 %"), std::string::npos) << run.err;
}

// The sixth line, the viscosity by Lee, Gonzalez and Eakin: methane at 300 K and 0.1 MPa
// is 11.19 uPa.s; the correlation gives about 11.6, inside the 4 % it states.
TEST(GasProperties, ViscosityOfMethane) {
  const Outcome run = GasProperties({"CH4=100", "100000", "26.85"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t at = run.out.find("\nviscosity ");
  ASSERT_NE(at, std::string::npos) << run.out;
  EXPECT_EQ(run.out.find('\n', at + 1), run.out.size() - 1) << "the last line";
  const double mu = std::stod(run.out.substr(at + 11));
  EXPECT_NEAR(mu, 11.6e-6, 0.05e-6);
  EXPECT_LT(std::fabs(mu - 11.19e-6) / 11.19e-6, 0.04);
}

TEST(GasProperties, MethaneAndNormalisation) {
  Outcome run = GasProperties({"CH4=100", "101325", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Z 0.99761"), std::string::npos) << run.out;
  // Several words and a sum within 1 % of 100 %: the same gas as 90/10, with a notice.
  run = GasProperties({"CH4=89.6", "N2=9.95", "101325", "0"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "ventaro: The composition sums to 99.55 %: normalised to 100 %\n");
  // A sum of 50 % (or 150 %) is refused, unless --normalise asks for it, before or among the words.
  for (const char* far : {"CH4=45 N2=5", "CH4=100 N2=50"}) {
    run = GasProperties({far, "101325", "0"});
    EXPECT_EQ(run.status, 2) << far;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("bad composition: the composition sums to "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(give --normalise to normalise it to 100 %)"), std::string::npos) << run.err;
  }
  run = GasProperties({"CH4=45", "N2=5", "101325", "0", "--normalise"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "ventaro: The composition sums to 50 %: normalised to 100 %\n");
  EXPECT_EQ(run.out, GasProperties({"CH4=90 N2=10", "101325", "0"}).out);
}

// A lost output is no success: a full disk on standard output is named with
// its reason, status 1, and the warnings that would follow are not given.
TEST(GasProperties, ALostOutputSaysWhyAndExitsWithOne) {
  std::ostringstream err;
  std::ostream lost(nullptr);  // every write fails
  EXPECT_EQ(RunGasProperties({"CH4=100", "1e5", "20"}, lost, err), 1);
  EXPECT_EQ(err.str(), "ventaro: cannot write the gas properties\n");

  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(full, STDOUT_FILENO);
  std::ostringstream fullErr;
  const int status = RunGasPropertiesToStandardOutput({"CH4=100", "50000000", "20"}, fullErr);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ::close(full);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(fullErr.str(), "ventaro: cannot write the gas properties to standard output: No space left on device\n");
}

TEST(GasProperties, BadInputExitsWithTwoAndSaysWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"CH4=90 XX=10", "101325", "0"}, "unknown component 'XX'"},
      {{"CH4=90 CH4=10", "101325", "0"}, "CH4 is given twice"},
      {{"CH4=101 N2=-1", "101325", "0"}, "N2 is negative (-1 %)"},
      {{"CH4=0 N2=0", "101325", "0"}, "the composition sums to 0 %"},
      {{"CH4=1e308 N2=1e308", "101325", "0"}, "the composition's sum overflows at N2 (1e+308 %)"},
      {{"CH4=100 N2=1e-50", "101325", "0"}, "N2 1e-50 % is below the smallest amount (1.17549e-38 %)"},
      {{"CH4=ninety", "101325", "0"}, "the amount of CH4 ('ninety') is not a number"},
      {{"CH4=nan", "101325", "0"}, "the amount of CH4 ('nan') is not a number"},
      {{"CH4=", "101325", "0"}, "the amount of CH4 ('') is not a number"},
      {{"CH4", "101325", "0"}, "'CH4' is not NAME=PERCENT"},
      {{" ", "101325", "0"}, "no components given"},
      {{"CH4=100", "1 bar", "0"}, "the pressure '1 bar' is not a number"},
      {{"CH4=100", "101325", "0x10"}, "the temperature '0x10' is not a number"},
      {{"CH4=100", "-5", "0"}, "The pressure must be above 0 Pa"},
      {{"CH4=100", "101325", "-274"}, "The temperature must be above 0 K"},
      {{"CH4=100", "101325", "500"}, "beyond GERG-2008 range (60 to 700 K)"},
      {{"CH4=100", "80e6", "20"}, "beyond GERG-2008 range (up to 70 MPa)"},
      {{"CH4=100", "101325"}, "needs a composition, a pressure in Pa and a temperature"},
  };
  for (const Case& c : cases) {
    const Outcome run = GasProperties(c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// On the command line every argument after the option is its own, also a negative
// temperature that looks like an option; options of the other modes do not go with it.
TEST(GasProperties, CommandLine) {
  ParsedCommandLine parsed = ParseCommandLine({"--gas-properties", "CH4=90", "N2=10", "101325", "-10"}, {});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.mode, RunMode::kGasProperties);
  EXPECT_EQ(parsed.options.gasArguments, (std::vector<std::string>{"CH4=90", "N2=10", "101325", "-10"}));
  // Its variables do not concern it.
  parsed = ParseCommandLine({"--gas-properties", "CH4=100", "1e5", "0"}, {std::nullopt, "1999"});
  EXPECT_EQ(parsed.error, "");

  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--edition", "2003", "--gas-properties", "CH4=100", "1e5", "0"}, "--edition does not go with --gas-properties"},
      {{"--print", "A.CAS", "--gas-properties", "CH4=100", "1e5", "0"}, "--gas-properties does not go with --print"},
      {{"A.CAS", "--gas-properties", "CH4=100", "1e5", "0"}, "unknown argument 'A.CAS'"},
      {{"--gas-properties=CH4=100", "1e5", "0"}, "--gas-properties takes no value after ="},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args, {}).error, c.error);
}

}  // namespace
}  // namespace ventaro
