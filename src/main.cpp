// The command line: the interactive program, or data sheets and the summary table in batch.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/batch_list.h"
#include "app/batch_print.h"
#include "app/batch_size.h"
#include "app/batch_table.h"
#include "app/files_from.h"
#include "app/gas_properties.h"
#include "app/main_menu.h"
#include "app/options.h"
#include "app/sheet_settings_file.h"
#include "app/standard_descriptors.h"
#include "console/terminal_console.h"
#include "platform/child_process.h"
#include "platform/write_signals.h"
#include "print/printer.h"
#include "screens/actions.h"

namespace {

// The edition and steam tables of the run; --edition also wins over a case's own edition.
ventaro::ComputeContext RunContext(const ventaro::CommandLine& options) {
  ventaro::ComputeContext context{options.edition, options.steamTables};
  context.editionGiven = options.editionGiven;
  return context;
}

std::optional<std::string> Environment(const char* name) {
  if (const char* value = std::getenv(name)) return std::string(value);
  return std::nullopt;
}

// The heading of the run's sheets; nullopt when the named file cannot be read
// (said). Batch modes say the ignored lines at once, the interactive program
// when it prints.
std::optional<ventaro::LoadedSheetSettings> SheetSettingsOfRun(const ventaro::CommandLine& options, bool sayProblems) {
  ventaro::LoadedSheetSettings loaded =
      ventaro::LoadSheetSettings(options.sheetSettings, Environment("XDG_CONFIG_HOME"), Environment("HOME"));
  if (!loaded.error.empty()) {
    std::cerr << "ventaro: --sheet-settings: " << loaded.error << "\n";
    return std::nullopt;
  }
  if (sayProblems) {
    for (const std::string& problem : loaded.problems) std::cerr << "ventaro: " << problem << "\n";
    loaded.problems.clear();
  }
  return loaded;
}

// The interactive program on the terminal; needs a terminal of at least 80 x 25.
int RunInteractive(const ventaro::CommandLine& options) {
  // Standard output is the screen of the interactive program.
  if (options.printer.kind == ventaro::PrinterTarget::Kind::kStandardOutput) {
    std::cerr << "ventaro: " << (options.printerFromOption ? "--printer -" : "VENTARO_PRINTER=-")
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
  if (const std::string problem = ventaro::TerminalConsole::TerminalSizeProblem(); !problem.empty()) {
    std::cerr << "ventaro: " << problem << "\n";
    return 2;
  }

  std::optional<ventaro::LoadedSheetSettings> settings = SheetSettingsOfRun(options, false);
  if (!settings) return 2;

  try {
    // A signal that ends the program ends a printer command that waits too,
    // and removes the temporary file of a save under way.
    ventaro::TerminalConsole::SetEndSignalHook(ventaro::CleanUpForEnd);
    auto console = std::make_unique<ventaro::TerminalConsole>();
    ventaro::Tui tui(*console);
    ventaro::Program program(tui);
    program.printerDestination = options.printer;
    program.runContext = program.context = RunContext(options);
    program.printerOptions.timeout = options.printerTimeout;
    program.sheetSettings = std::move(settings->settings);
    program.sheetSettingsProblems = std::move(settings->problems);
    // A fatal error ends curses properly before its report is written.
    const int status = ventaro::RunProgram(
        program, ventaro::StandardMenuActions(), [&console] { console.reset(); }, std::cerr);
    console.reset();
    if (status == 0) ventaro::LeaveOnTerminal(tui.screen());
    return status;
  } catch (const std::exception& e) {
    ventaro::TerminalConsole::EmergencyRestore();
    std::cerr << ventaro::kRunTimePrefix << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything opens a file: no file may become standard input, output or error.
  if (!ventaro::OpenMissingStandardDescriptors()) return 2;
  // A write past the file-size limit or into a pipe without a reader fails
  // and reaches the error trap instead of ending the program.
  ventaro::IgnoreWriteSignals();

  const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ventaro::ParsedCommandLine parsed =
      ventaro::ParseCommandLine(args, {Environment("VENTARO_PRINTER"), Environment("VENTARO_EDITION")});
  if (!parsed.error.empty()) {
    std::cerr << "ventaro: " << parsed.error << "\n" << ventaro::kTryHelp << "\n";
    return 2;
  }
  ventaro::CommandLine options = parsed.options;
  if (!options.filesFrom.empty()) {
    std::string error;
    if (!ventaro::ReadFilesFrom(options.filesFrom, options.caseFiles, error)) {
      std::cerr << "ventaro: --files-from " << options.filesFrom << ": " << error << "\n";
      return 2;
    }
    if (options.caseFiles.empty() && options.mode != ventaro::RunMode::kList) {
      std::cerr << "ventaro: --files-from " << options.filesFrom << " names no case file\n";
      return 2;
    }
  }
  // A printer command runs in a process group of its own, out of reach of the
  // terminal's Ctrl+C: a signal that ends a batch run ends it too, and removes
  // the temporary files of the outputs not yet complete.
  if (options.mode == ventaro::RunMode::kPrint || options.mode == ventaro::RunMode::kTable ||
      options.mode == ventaro::RunMode::kList || options.mode == ventaro::RunMode::kSize)
    ventaro::CleanUpOnEndSignals();
  switch (options.mode) {
    case ventaro::RunMode::kHelp:
      std::cout << ventaro::UsageText();
      return 0;
    case ventaro::RunMode::kVersion:
      std::cout << ventaro::VersionText();
      return 0;
    case ventaro::RunMode::kPrint: {
      const std::optional<ventaro::LoadedSheetSettings> settings = SheetSettingsOfRun(options, true);
      if (!settings) return 2;
      ventaro::PrinterOptions printerOptions;
      printerOptions.timeout = options.printerTimeout;
      return ventaro::RunBatchPrint(options.caseFiles, options.printer, printerOptions, RunContext(options),
                                    settings->settings, options.jobs);
    }
    case ventaro::RunMode::kTable:
      return ventaro::RunBatchTable(options.caseFiles, options.output, RunContext(options), options.printerTimeout,
                                    options.csvSeparator, options.jobs);
    case ventaro::RunMode::kList:
      return ventaro::RunBatchList(options.caseFiles, options.output, options.csvSeparator, options.jobs);
    case ventaro::RunMode::kSize: {
      ventaro::SizeOptions size;
      // Only the sheets carry the heading.
      if (options.printerFromOption) {
        const std::optional<ventaro::LoadedSheetSettings> settings = SheetSettingsOfRun(options, true);
        if (!settings) return 2;
        size.sheetSettings = settings->settings;
      }
      size.into = options.into;
      size.replace = options.replace;
      size.tablePath = options.sizeTable;
      if (options.printerFromOption) size.printer = options.printer;
      size.printerOptions.timeout = options.printerTimeout;
      size.context = RunContext(options);
      size.context.normaliseCompositions = options.normalise;
      if (options.decimal) size.decimal = static_cast<ventaro::DecimalSign>(options.decimal);
      size.tableSeparator = options.csvSeparator;
      size.jobs = options.jobs;
      return ventaro::RunBatchSize(options.meterList, size);
    }
    case ventaro::RunMode::kGasProperties:
      return ventaro::RunGasPropertiesToStandardOutput(options.gasArguments, std::cerr, options.normalise);
    case ventaro::RunMode::kInteractive:
      break;
  }
  return RunInteractive(options);
}
