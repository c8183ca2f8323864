#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/edition.h"
#include "core/steam_tables.h"
#include "print/printer.h"

namespace ventaro {

// What the command line asks the program to do.
enum class RunMode { kInteractive, kPrint, kTable, kList, kSize, kGasProperties, kHelp, kVersion };

struct CommandLine {
  RunMode mode = RunMode::kInteractive;
  std::vector<std::string> caseFiles;  // --print, --table and --list in the order given
  std::string filesFrom;               // --files-from: more case files, one a line ("-": standard input)
  std::string meterList;               // --size: the meter list
  // The printer in force: --printer; else for the interactive program
  // VENTARO_PRINTER, else the file VENTARO.PRN; for --print standard output.
  PrinterTarget printer;
  bool printerFromOption = false;  // it came from --printer, not the environment
  std::string output;              // --output; "" is standard output
  std::string into = ".";          // --size: where the case files go
  bool replace = false;            // --size: existing case files may be replaced
  bool normalise = false;          // --normalise: a composition far from 100 % is normalised
  std::string sizeTable;           // --size: --table FILE; "" is standard output
  char decimal = 0;                // --size --decimal: '.' or ','; 0: the list's own
  char csvSeparator = ',';         // --csv semicolon: ';' (and decimal commas)
  std::string sheetSettings;       // --sheet-settings; "" is the user's usual settings file
  std::chrono::milliseconds printerTimeout = kDefaultPrinterTimeout;
  unsigned jobs = 0;  // --jobs: threads of a batch mode; 0 the number of cores
  Edition edition = Edition::k1980;
  bool editionGiven = false;               // by --edition: it wins over a case's own
  std::optional<SteamTables> steamTables;  // --steam; none: each case's own
  // --gas-properties: every argument after it (composition words, pressure, temperature).
  std::vector<std::string> gasArguments;
};

// The environment variables the command line falls back on; nullopt when unset.
struct CommandLineEnvironment {
  std::optional<std::string> printer;  // VENTARO_PRINTER
  std::optional<std::string> edition;  // VENTARO_EDITION
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // what is wrong with the command line, one line; empty when nothing is
};

// Reads the arguments after the program name by the option table.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args, const CommandLineEnvironment& env);

// The --help text, built from the option table; every line fits 80 columns.
std::string UsageText();

// "VENTARO Release 1.02" and a line end.
std::string VersionText();

// Below the one line that says what is wrong with a command line.
inline constexpr const char* kTryHelp = "Try 'ventaro --help'";

// The longest line of --help: one short of an 80-column terminal, so that no
// line wraps there.
inline constexpr std::size_t kHelpWidth = 79;

}  // namespace ventaro
