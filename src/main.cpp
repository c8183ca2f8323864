// The command line: the interactive program, or data sheets and the summary table in batch.
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_print.h"
#include "app/batch_table.h"
#include "app/gas_properties.h"
#include "platform/write_signals.h"
#include "print/printer.h"
#include "screens/actions.h"
#include "app/main_menu.h"
#include "console/cp437.h"
#include "console/terminal_console.h"

namespace {

constexpr const char* kUsage =
    "Usage: ventaro [--printer DEST] [--printer-timeout SECONDS] [--edition 1980|2003]\n"
    "       ventaro --print CASE.CAS... [--printer DEST] [--printer-timeout SECONDS]\n"
    "                                   [--edition 1980|2003]\n"
    "       ventaro --table CASE.CAS... [--output FILE] [--edition 1980|2003]\n"
    "       ventaro --gas-properties COMPOSITION PRESSURE_PA TEMPERATURE_C\n"
    "       ventaro --help | --version\n"
    "\n"
    "Sizes differential-pressure flow meters (orifice plates, nozzles, venturi\n"
    "tubes) to ISO 5167 (1980 or 2003 equations) in a full-screen terminal of\n"
    "at least 80 x 25. Case (.CAS) and unit (.UNI) files are read from and\n"
    "written to the current directory.\n"
    "\n"
    "  --printer DEST   where printing goes: a file path (appended), '-' for\n"
    "                   standard output (--print only), '|command' (for\n"
    "                   example '|lpr'), or a name ending in .pdf for a PDF\n"
    "                   document (written anew).\n"
    "                   The interactive program prints to $VENTARO_PRINTER when\n"
    "                   it is set, else to the file VENTARO.PRN in the current\n"
    "                   directory. --print prints to standard output; it does\n"
    "                   not read VENTARO_PRINTER.\n"
    "  --printer-timeout SECONDS\n"
    "                   a printer that takes nothing of the printout for this long,\n"
    "                   or a printer command that has not ended this long after\n"
    "                   the printout, is not answering: \"Look after your printer\"\n"
    "                   (a command is then stopped). 1 to 3600, default 30.\n"
    "  --print CASE.CAS...\n"
    "                   without a terminal: compute each case as a load does\n"
    "                   (every question answered yes) and print its data\n"
    "                   sheet. Messages go to standard error, each after its\n"
    "                   file name when there are several cases; a case that\n"
    "                   cannot be read or computed is reported there and\n"
    "                   skipped.\n"
    "  --table CASE.CAS...\n"
    "                   without a terminal: compute each case and write one\n"
    "                   CSV row per case (RFC 4180, UTF-8) to standard output;\n"
    "                   a case that fails gets a row with its error.\n"
    "  --output FILE    with --table: write the table to FILE instead, replaced\n"
    "                   only when it is complete.\n"
    "  --edition 1980|2003\n"
    "                   which ISO 5167 equations and orifice limits to use, for\n"
    "                   the interactive program, --print and --table. Default:\n"
    "                   $VENTARO_EDITION, else 1980. With 2003 the screens and\n"
    "                   data sheets show it, the data sheet also gives the\n"
    "                   full-scale flow by the 1980 equations, and the table\n"
    "                   has both flows and their difference.\n"
    "  --gas-properties COMPOSITION PRESSURE_PA TEMPERATURE_C\n"
    "                   GERG-2008 (ISO 20765-2) properties of a natural gas: the\n"
    "                   composition in mol % as 'CH4=90 N2=5 CO2=5' (names CH4 N2\n"
    "                   CO2 C2H6 C3H8 iC4H10 nC4H10 iC5H12 nC5H12 nC6H14 nC7H16\n"
    "                   nC8H18 nC9H20 nC10H22 H2 O2 CO H2O H2S He Ar; a sum other\n"
    "                   than 100 % is normalised, with a notice), the absolute\n"
    "                   pressure in Pa and the temperature in deg C. Prints\n"
    "                   molar_mass [kg/kmol], density [kg/m3], Z, speed_of_sound\n"
    "                   [m/s] and isentropic_exponent, one per line. Exit status 1\n"
    "                   when the state or composition lies outside the normal\n"
    "                   range of the equation (said on standard error), 2 for a\n"
    "                   bad composition or state.\n"
    "  --help           this text\n"
    "  --version        the release\n"
    "\n"
    "Exit status: 0; 1 when a case could not be read or computed (the others\n"
    "are still printed or listed) or the output could not be written; 2 for a\n"
    "wrong command line or when the interactive program has no terminal of at\n"
    "least 80 x 25 whose type (TERM) is known and can place the cursor, or is\n"
    "given standard output as its printer.\n";

// The terminal may switch back from its alternate screen when curses ends;
// the end screen must stay, so it is written again on the normal screen, the
// cursor below its box for the shell prompt.
void LeaveOnTerminal(const ventaro::Screen& screen) {
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour -> ANSI colour
  std::string out = "\033[0m\033[H\033[2J";
  int current = -1;
  for (int row = 1; row <= ventaro::Screen::kRows; ++row) {
    out += "\033[" + std::to_string(row) + ";1H";
    for (int col = 1; col <= ventaro::Screen::kCols; ++col) {
      const ventaro::Cell& cell = *screen.CellAt(0, row, col);
      if (cell.attr != current) {
        current = cell.attr;
        const int fg = current & 15, bg = (current >> 4) & 7;
        out += "\033[0;" + std::string(fg & 8 ? "1;" : "") + std::to_string(30 + kAnsi[fg & 7]) + ";" +
               std::to_string(40 + kAnsi[bg]) + "m";
      }
      out += ventaro::Cp437ToUtf8(std::string(1, static_cast<char>(cell.ch)));
    }
  }
  out += "\033[0m\033[24;1H";
  std::cout << out << std::flush;
}

int UsageError(const std::string& message) {
  std::cerr << "ventaro: " << message << "\n" << kUsage;
  return 2;
}

constexpr int kMaxPrinterTimeout = 3600;

// A whole number of seconds from 1 to kMaxPrinterTimeout, else 0.
int TimeoutSeconds(std::string_view text) {
  if (text.empty() || text.size() > 4) return 0;
  int seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds <= kMaxPrinterTimeout ? seconds : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit or into a pipe without a reader fails
  // and reaches the error trap instead of ending the program.
  ventaro::IgnoreWriteSignals();
  if (argc >= 2 && std::string_view(argv[1]) == "--gas-properties")
    return ventaro::RunGasProperties(std::vector<std::string>(argv + 2, argv + argc), std::cout,
                                     std::cerr);
  ventaro::PrinterOptions printerOptions;
  bool havePrinterTimeout = false;
  std::string printer;
  if (const char* env = std::getenv("VENTARO_PRINTER")) printer = env;
  std::string printerOption;  // --printer given on the command line
  bool havePrinterOption = false;
  enum class Batch { kNone, kPrint, kTable } batch = Batch::kNone;
  std::vector<std::string> caseFiles;  // every argument that is not an option
  std::string output;
  bool haveOutput = false;
  bool optionsEnded = false;  // after "--" every argument is a case file
  ventaro::Edition edition = ventaro::Edition::k1980;
  std::string editionText;  // from the option, else the environment
  std::string editionSource = "VENTARO_EDITION";
  if (const char* env = std::getenv("VENTARO_EDITION")) editionText = env;

  auto chooseBatch = [&batch](Batch mode) {
    const bool clash = batch != Batch::kNone && batch != mode;
    batch = mode;
    return !clash;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || !arg.starts_with("-") || arg == "-") {
      caseFiles.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--version") {
      std::cout << "VENTARO Release 1.02\n";
      return 0;
    }
    if (arg == "--edition" || arg.starts_with("--edition=")) {
      if (arg == "--edition" && i + 1 >= argc) return UsageError("--edition needs an argument");
      editionText = arg == "--edition" ? std::string(argv[++i]) : std::string(arg.substr(10));
      editionSource = "--edition";
      continue;
    }
    if (arg == "--printer-timeout" || arg.starts_with("--printer-timeout=")) {
      std::string_view value;
      if (arg.starts_with("--printer-timeout=")) {
        value = arg.substr(18);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return UsageError("--printer-timeout needs an argument");
      }
      const int seconds = TimeoutSeconds(value);
      if (seconds == 0)
        return UsageError("--printer-timeout needs a whole number of seconds from 1 to " +
                          std::to_string(kMaxPrinterTimeout) + ", not '" + std::string(value) + "'");
      printerOptions.timeout = std::chrono::seconds(seconds);
      havePrinterTimeout = true;
      continue;
    }
    if (arg == "--print" || arg == "--table" || arg.starts_with("--print=") || arg.starts_with("--table=")) {
      if (!chooseBatch(arg.starts_with("--print") ? Batch::kPrint : Batch::kTable))
        return UsageError("--print and --table cannot be used together");
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos)
        caseFiles.emplace_back(arg.substr(eq + 1));
      continue;
    }
    if (arg == "--printer" || arg == "--output") {
      if (i + 1 >= argc) return UsageError(std::string(arg) + " needs an argument");
      if (arg == "--printer") {
        printerOption = argv[++i];
        havePrinterOption = true;
      } else {
        output = argv[++i];
        haveOutput = true;
      }
      continue;
    }
    if (arg.starts_with("--printer=")) {
      printerOption = arg.substr(10);
      havePrinterOption = true;
      continue;
    }
    if (arg.starts_with("--output=")) {
      output = arg.substr(9);
      haveOutput = true;
      continue;
    }
    return UsageError("unknown argument '" + std::string(arg) + "'");
  }

  if (!editionText.empty() || editionSource == "--edition") {
    const std::optional<ventaro::Edition> parsed = ventaro::ParseEdition(editionText);
    if (!parsed) return UsageError(editionSource + " must be 1980 or 2003, not '" + editionText + "'");
    edition = *parsed;
  }

  if (batch == Batch::kNone && !caseFiles.empty())
    return UsageError("unknown argument '" + caseFiles.front() + "' (case files go with --print or --table)");
  if (batch != Batch::kNone && caseFiles.empty())
    return UsageError(std::string(batch == Batch::kPrint ? "--print" : "--table") + " needs at least one case file");
  if (haveOutput && batch != Batch::kTable) return UsageError("--output goes with --table");
  if (havePrinterOption && batch == Batch::kTable) return UsageError("--printer does not go with --table");
  if (havePrinterTimeout && batch == Batch::kTable) return UsageError("--printer-timeout does not go with --table");
  if (havePrinterOption) printer = printerOption;
  // Batch data sheets go to standard output unless --printer says otherwise;
  // VENTARO_PRINTER is the interactive program's.
  if (batch == Batch::kPrint)
    return ventaro::RunBatchPrint(caseFiles, havePrinterOption ? printerOption : "-", printerOptions, edition);
  if (batch == Batch::kTable) return ventaro::RunBatchTable(caseFiles, output, edition);

  // Standard output is the screen of the interactive program.
  if (printer == "-") {
    std::cerr << "ventaro: " << (havePrinterOption ? "--printer -" : "VENTARO_PRINTER=-")
              << " (standard output) is for --print only: the interactive program draws its\n"
                 "screen there. Give a file or a '|command' as the printer.\n";
    return 2;
  }

  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "ventaro: the interactive program needs a terminal on standard input and output\n"
                 "(for a data sheet without one, use: ventaro --print CASE.CAS)\n";
    return 2;
  }
  if (const std::string problem = ventaro::TerminalConsole::TerminalTypeProblem(); !problem.empty()) {
    std::cerr << "ventaro: " << problem << "\n";
    return 2;
  }
  if (!ventaro::TerminalConsole::TerminalLargeEnough()) {
    winsize ws{};
    std::cerr << "ventaro: the terminal must be at least 80 x 25";
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0) std::cerr << " (it is " << ws.ws_col << " x " << ws.ws_row << ")";
    std::cerr << "\n";
    return 2;
  }

  try {
    auto console = std::make_unique<ventaro::TerminalConsole>();
    ventaro::Tui tui(*console);
    ventaro::Program program(tui);
    program.printerDestination = printer;
    program.edition = edition;
    program.printerOptions.timeout = printerOptions.timeout;
    // A fatal error ends curses properly before its report is written.
    const int status =
        ventaro::RunProgram(program, ventaro::StandardMenuActions(), [&console] { console.reset(); }, std::cerr);
    console.reset();
    if (status == 0) LeaveOnTerminal(tui.screen());
    return status;
  } catch (const std::exception& e) {
    ventaro::TerminalConsole::EmergencyRestore();
    std::cerr << ventaro::kRunTimePrefix << e.what() << "\n";
    return 1;
  }
}
