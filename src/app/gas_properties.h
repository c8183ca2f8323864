#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace ventaro {

// ventaro --gas-properties COMPOSITION PRESSURE_PA TEMPERATURE_C: GERG-2008 properties of a
// natural gas for quick look-ups and scripts. args are the words after the option: the
// composition ("CH4=77.824 N2=2 ..." in mol %, one word or several), then the absolute
// pressure in Pa and the temperature in deg C. Writes one "name value" line each (ten
// significant digits) of molar_mass [kg/kmol], density [kg/m3], Z, speed_of_sound [m/s],
// isentropic_exponent and viscosity [Pa.s, by Lee, Gonzalez and Eakin] to out; notices and
// errors go to err.
// Returns 0; 1 when the values were computed but the state or composition lies outside the
// normal range of the equation, or the state is not a stable gas ("two-phase (below the dew
// point)", "liquid-like, not a gas"; said on err); 2 for a bad composition or state (nothing on
// out).
// A composition whose sum is more than 1 % from 100 % is refused (2) unless normalise, or a
// word "--normalise" among args, asks to normalise it. A lost output (a stream that failed)
// says so on err and returns 1.
int RunGasProperties(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     bool normalise = false);
// The same onto standard output, written as --list writes it: an output that
// takes nothing (a full disk, a closed descriptor, a reader that never reads)
// is said on err with its reason ("No space left on device") and returns 1.
int RunGasPropertiesToStandardOutput(const std::vector<std::string>& args, std::ostream& err, bool normalise = false);

}  // namespace ventaro
