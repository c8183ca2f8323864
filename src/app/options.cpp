// The option table: one row per option, read by the parser, the checks of
// which option goes with which mode, and the --help text alike.
#include "app/options.h"

#include <array>
#include <utility>

#include "release.h"

namespace ventaro {

namespace {

// The modes an option may be given in, as bits.
enum ModeBits : unsigned {
  // A row of the option table carries the sum of the modes it may be used in, while ModeBit gives
  // exactly one of these bits for the mode chosen, so a single & decides whether the two fit
  // together.
  kInteractiveBit = 1,
  kPrintBit = 2,
  kTableBit = 4,
  kListBit = 8,
  kSizeBit = 16,
  kGasPropertiesBit = 32,
};

// What follows an option.
enum class Takes {
  kNothing,    // a flag
  kValue,      // one value: --name VALUE or --name=VALUE
  kCaseFiles,  // a batch mode: the case files are the plain arguments (--name=FILE gives the first)
  kRest,       // a mode whose arguments are all that follow it, whatever they look like
};

struct Parser {
  CommandLine& options;
  bool batchChosen = false;
  std::string batchName = "";  // the batch option chosen
  bool optionsEnded = false;   // after "--" every argument is a case file
  bool editionGiven = false;
  bool sizing = false;     // --size is given: --table is then its row for the table's file
  bool done = false;       // --help and --version end the reading at once
  bool restTaken = false;  // a kRest option took the arguments after it
};

// Returns what is wrong with the value, or "".
using Apply = std::string (*)(Parser&, std::string_view name, std::optional<std::string_view> value);

struct OptionRow {
  std::string_view name;
  std::string_view alias;  // a short spelling, or ""
  Takes takes;
  std::string_view argument;  // the value's name in the help
  unsigned modes;             // 0: stands alone (help, version)
  Apply apply;
  std::string_view help;  // '\n' starts a new line, '~' a blank no line breaks at
};

// Serves as the limit and as the number named in the refusal. The help text of --printer-timeout
// spells out 3600 itself and has to be changed along with it.
constexpr int kMaxPrinterTimeout = 3600;

// A whole number of seconds from 1 to kMaxPrinterTimeout (leading zeros
// allowed), else 0.
int TimeoutSeconds(std::string_view text) {
  if (text.empty()) return 0;
  int seconds = 0;
  for (char c : text) {
    // Signs, blanks and decimal points are refused too, so "+30" and "1.5" both give 0.
    if (c < '0' || c > '9') return 0;
    seconds = seconds * 10 + (c - '0');
    // Tested after each digit, not at the end, so seconds never passes 36009 and a long row of
    // digits cannot overflow. "0030" gives 30; "3601" reaches 360, then 3601, and is refused.
    if (seconds > kMaxPrinterTimeout) return 0;
  }
  return seconds;
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::string ChooseBatch(Parser& p, RunMode mode, std::string_view name, std::optional<std::string_view> value) {
  if (p.batchChosen && p.options.mode != mode)
    return p.batchName + " and " + std::string(name) + " cannot be used together";
  p.batchChosen = true;
  p.batchName = std::string(name);
  p.options.mode = mode;
  // Present only for the --name=FILE spelling. In "--print A.CAS" the file is read on the next
  // turn of the parser's loop as a plain argument, and both spellings end up in caseFiles in the
  // order given.
  if (value) {
    if (value->empty()) return std::string(name) + "= needs a case file name";
    p.options.caseFiles.emplace_back(*value);
  }
  return "";
}

constexpr std::array kOptions = {
    OptionRow{"--printer", "", Takes::kValue, "DEST", kInteractiveBit | kPrintBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (value->empty()) return "--printer needs a destination, not an empty name";
                p.options.printer = PrinterTarget::Parse(*value);
                p.options.printerFromOption = true;
                return "";
              },
              "where printing goes: a file path (appended), '-' for standard output "
              "(--print only), '|command' (for example '|lpr'), or a name ending in .pdf "
              "for a PDF document (written anew).\n"
              "The interactive program prints to $VENTARO_PRINTER when it is set, else to "
              "the file VENTARO.PRN in the current directory. --print prints to standard "
              "output; it does not~read~VENTARO_PRINTER. --size prints only with --printer."},
    OptionRow{"--printer-timeout", "", Takes::kValue, "SECONDS", kInteractiveBit | kPrintBit | kTableBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                const int seconds = TimeoutSeconds(*value);
                // TimeoutSeconds gives 0 for empty, malformed and too large values as well as for
                // a plain zero, so this one test covers every refusal.
                if (seconds == 0)
                  return "--printer-timeout needs a whole number of seconds from 1 to " +
                         std::to_string(kMaxPrinterTimeout) + ", not " + Quoted(*value);
                p.options.printerTimeout = std::chrono::seconds(seconds);
                return "";
              },
              "a printer that takes nothing of the printout for this long, or a printer "
              "command that has not ended this long after the printout, is not answering: "
              "\"Look after your printer\" (a command is then stopped). 1 to 3600, default 30. "
              "With --table and --size: how long the table's output may take nothing."},
    OptionRow{"--print", "", Takes::kCaseFiles, "CASE.CAS...", kPrintBit,
              [](Parser& p, std::string_view name, std::optional<std::string_view> value) {
                return ChooseBatch(p, RunMode::kPrint, name, value);
              },
              "without a terminal: compute each case as a load does (every question "
              "answered yes) and print its data sheet. Messages go to standard error, each "
              "after its file name when there are several cases; a case that cannot be read "
              "or computed is reported there and skipped."},
    OptionRow{"--table", "", Takes::kCaseFiles, "CASE.CAS...", kTableBit,
              [](Parser& p, std::string_view name, std::optional<std::string_view> value) {
                return ChooseBatch(p, RunMode::kTable, name, value);
              },
              "without a terminal: compute each case and write one CSV row per case "
              "(RFC 4180, UTF-8) to standard output; a case that fails gets a row with its "
              "error. Beside --size, --table is --table FILE instead."},
    // The same name beside --size, where it takes the table's file: a row of its own.
    OptionRow{"--table", "", Takes::kValue, "FILE", kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (value->empty()) return "--table needs a file name, not an empty name";
                p.options.sizeTable = *value;
                return "";
              },
              "with --size: the summary table of the sized rows goes to FILE instead of "
              "standard output (never a NAME.CAS or NAME.UNI, which are read as case and "
              "unit files)."},
    OptionRow{"--list", "", Takes::kCaseFiles, "[CASE.CAS...]", kListBit,
              [](Parser& p, std::string_view name, std::optional<std::string_view> value) {
                return ChooseBatch(p, RunMode::kList, name, value);
              },
              "the cases' inputs as a meter list: one CSV row per case (RFC 4180, UTF-8) in "
              "the case's own display units, to standard output; without a case the header "
              "alone, a template to fill in (" VENTARO_DOC_DIR "/meter-list.md)."},
    OptionRow{"--size", "", Takes::kCaseFiles, "LIST.csv", kSizeBit,
              [](Parser& p, std::string_view name, std::optional<std::string_view> value) {
                return ChooseBatch(p, RunMode::kSize, name, value);
              },
              "build and compute every row of a meter list as the screens would (every "
              "question answered yes), write one case file NAME.CAS per row and the --table "
              "summary of all rows to standard output. A row that cannot be read or computed "
              "is reported as LIST.csv:LINE and gets no case file."},
    OptionRow{"--files-from", "", Takes::kValue, "FILE", kPrintBit | kTableBit | kListBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (value->empty()) return "--files-from needs a file name, not an empty name";
                if (!p.options.filesFrom.empty()) return "--files-from is given twice";
                p.options.filesFrom = *value;
                return "";
              },
              "with --print, --table or --list: the case files named in FILE, one a line, "
              "after those on the command line; '-' reads the names from standard input "
              "(for many thousands of cases, which a command line cannot hold: one run "
              "gives one printout and one table)."},
    OptionRow{"--into", "", Takes::kValue, "DIR", kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (value->empty()) return "--into needs a directory, not an empty name";
                p.options.into = *value;
                return "";
              },
              "with --size: write the case files into DIR instead of the current directory."},
    OptionRow{"--replace", "", Takes::kNothing, "", kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view>) -> std::string {
                // Only records the wish; using it without --size is found by the mode check after
                // all arguments are read.
                p.options.replace = true;
                return "";
              },
              "with --size: replace case files that exist (else such a row is not written)."},
    OptionRow{"--normalise", "", Takes::kNothing, "", kSizeBit | kGasPropertiesBit,
              [](Parser& p, std::string_view, std::optional<std::string_view>) -> std::string {
                p.options.normalise = true;
                return "";
              },
              "with --size or --gas-properties: normalise a gas composition whose sum is more "
              "than 1~% from 100~% (else refused; within 1~% it is normalised, with a notice)."},
    OptionRow{"--output", "", Takes::kValue, "FILE", kTableBit | kListBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (value->empty()) return "--output needs a file name, not an empty name";
                p.options.output = *value;
                return "";
              },
              "with --table or --list: write the table or the list to FILE instead, replaced "
              "only when it is complete."},
    OptionRow{"--decimal", "", Takes::kValue, "comma|point", kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (*value != "comma" && *value != "point")
                  return "--decimal must be comma or point, not " + Quoted(*value);
                p.options.decimal = *value == "comma" ? ',' : '.';
                return "";
              },
              "with --size: the decimal sign of the list's numbers. Default: a semicolon list "
              "with a decimal comma in any number has decimal commas, else points; a list "
              "where that cannot be told (40.000) is refused."},
    OptionRow{"--csv", "", Takes::kValue, "comma|semicolon", kTableBit | kListBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (*value != "comma" && *value != "semicolon")
                  return "--csv must be comma or semicolon, not " + Quoted(*value);
                p.options.csvSeparator = *value == "semicolon" ? ';' : ',';
                return "";
              },
              "with --table or --list (and the table of --size): semicolon writes semicolons "
              "between the cells and decimal commas, as spreadsheets of decimal-comma "
              "locales read them. Default: comma, with decimal points."},
    OptionRow{"--jobs", "", Takes::kValue, "N", kPrintBit | kTableBit | kListBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                const int jobs = TimeoutSeconds(*value);  // the same whole number from 1
                if (jobs == 0 || jobs > 256) return "--jobs needs a whole number from 1 to 256, not " + Quoted(*value);
                p.options.jobs = static_cast<unsigned>(jobs);
                return "";
              },
              "with --print, --table, --list and --size: compute the cases on N threads "
              "(default: the number of cores). The output is the same for every N; a PDF "
              "document is drawn on one."},
    OptionRow{"--sheet-settings", "", Takes::kValue, "FILE", kInteractiveBit | kPrintBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                if (value->empty()) return "--sheet-settings needs a file name, not an empty name";
                p.options.sheetSettings = *value;
                return "";
              },
              "the heading of the data sheets (company, address, date format and more, as "
              "'key = value' lines) from FILE instead of $XDG_CONFIG_HOME/ventaro/sheet.conf "
              "(else ~/.config/ventaro/sheet.conf). Without such a file the program's own "
              "heading is printed; a line that cannot be read is said as FILE:LINE and ignored."},
    OptionRow{"--edition", "", Takes::kValue, "1980|2003", kInteractiveBit | kPrintBit | kTableBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                const std::optional<Edition> edition = ParseEdition(*value);
                if (!edition) return "--edition must be 1980 or 2003, not " + Quoted(*value);
                p.options.edition = *edition;
                p.editionGiven = p.options.editionGiven = true;
                return "";
              },
              "which ISO~5167 equations and orifice limits to use, for the interactive "
              "program, --print, --table and --size. Default: $VENTARO_EDITION, else 1980. With 2003 "
              "the screens and data sheets show it, the data sheet also gives the full-scale "
              "flow by the 1980 equations, and the table has both flows and their difference."},
    OptionRow{"--steam", "", Takes::kValue, "IF97|IFC-67", kInteractiveBit | kPrintBit | kTableBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view> value) -> std::string {
                p.options.steamTables = ParseSteamTables(*value);
                if (!p.options.steamTables) return "--steam must be IF97 or IFC-67, not " + Quoted(*value);
                return "";
              },
              "the steam tables water and steam are computed from: IAPWS-IF97 with the IAPWS "
              "2008 viscosity, or IFC-67 with the IAPS viscosity. Every case of the run uses "
              "them: a loaded case computed by the others is computed again. Default: a new "
              "case IFC-67 (or the meter list's 'steam tables'), a loaded case its own."},
    OptionRow{"--gas-properties", "", Takes::kRest, "COMPOSITION PRESSURE_PA TEMPERATURE_C", kGasPropertiesBit,
              [](Parser& p, std::string_view, std::optional<std::string_view>) -> std::string {
                // Sets the mode without ChooseBatch, because the parser has already refused an
                // earlier batch option and stored the remaining arguments by the time this runs.
                p.options.mode = RunMode::kGasProperties;
                return "";
              },
              "GERG-2008 (ISO~20765-2) properties of a natural gas: the composition in mol~% "
              "as 'CH4=90 N2=5 CO2=5' (one word or several; the names CH4 N2 CO2 C2H6 C3H8 "
              "iC4H10 nC4H10 iC5H12 nC5H12 nC6H14 nC7H16 nC8H18 nC9H20 nC10H22 H2 O2 CO H2O "
              "H2S He Ar; a sum within 1~% of 100~% is normalised, with a notice), the absolute "
              "pressure in Pa and the temperature in deg~C. Prints molar_mass [kg/kmol], "
              "density [kg/m3], Z, speed_of_sound [m/s] and isentropic_exponent, one per line. "
              "Exit status 1 when the state or composition lies outside the normal range of "
              "the equation or the state is not a stable gas (said on standard error), 2 for a "
              "bad composition or state."},
    OptionRow{"--", "", Takes::kNothing, "", kInteractiveBit | kPrintBit | kTableBit | kListBit | kSizeBit,
              [](Parser& p, std::string_view, std::optional<std::string_view>) -> std::string {
                // From here even "--help" is a case file. The row takes no value, so "--=x" is
                // refused like a value on any other flag.
                p.optionsEnded = true;
                return "";
              },
              "every argument after it is a case file, even one that starts with a dash."},
    OptionRow{"--help", "-h", Takes::kNothing, "", 0,
              [](Parser& p, std::string_view, std::optional<std::string_view>) -> std::string {
                p.options.mode = RunMode::kHelp;
                p.done = true;
                return "";
              },
              "this text"},
    OptionRow{"--version", "", Takes::kNothing, "", 0,
              [](Parser& p, std::string_view, std::optional<std::string_view>) -> std::string {
                p.options.mode = RunMode::kVersion;
                p.done = true;
                return "";
              },
              "the release"},
};

constexpr std::string_view kDescription =
    "Sizes differential-pressure flow meters (orifice plates, nozzles, venturi tubes) to ISO~"
    "5167 (1980 or 2003 equations) in a full-screen terminal of at least 80~x~25. Case (.CAS) "
    "and unit (.UNI) files are read from and written to the current directory.";

constexpr std::string_view kExitStatus =
    "Exit status: 0; 1 when a case could not be read or computed (the others are still "
    "printed or listed) or the output could not be written; 2 for a wrong command line or "
    "when the interactive program has no terminal of at least 80~x~25 whose type (TERM) is "
    "known and can place the cursor, or is given standard output as its printer.";

// The batch modes in which an option may be given, named as their options.
std::string BatchModeNames(unsigned modes) {
  std::string names;
  for (const OptionRow& row : kOptions) {
    if ((row.takes != Takes::kCaseFiles && row.takes != Takes::kRest) || (row.modes & modes) == 0) continue;
    if (!names.empty()) names += " or ";
    names += row.name;
  }
  return names;
}

unsigned ModeBit(RunMode mode) {
  switch (mode) {
    case RunMode::kPrint:
      return kPrintBit;
    case RunMode::kTable:
      return kTableBit;
    case RunMode::kList:
      return kListBit;
    case RunMode::kSize:
      return kSizeBit;
    case RunMode::kGasProperties:
      return kGasPropertiesBit;
    default:
      return kInteractiveBit;
  }
}

// Why the option cannot be given in the chosen mode, or "".
std::string ModeClash(const OptionRow& row, RunMode mode) {
  if (row.modes == 0 || (row.modes & ModeBit(mode)) != 0) return "";
  if ((row.modes & kInteractiveBit) == 0) return std::string(row.name) + " goes with " + BatchModeNames(row.modes);
  return std::string(row.name) + " does not go with " + BatchModeNames(ModeBit(mode));
}

// The row of an option; of a name with two rows (--table), the one of --size
// when sizing, else the other.
const OptionRow* FindOption(std::string_view name, bool sizing) {
  const OptionRow* found = nullptr;
  for (const OptionRow& row : kOptions) {
    if (name != row.name && (row.alias.empty() || name != row.alias)) continue;
    if (!found || ((row.modes == kSizeBit) == sizing)) found = &row;
  }
  return found;
}

// Words of text laid into lines of at most kHelpWidth, indented by indent
// blanks; the first line starts with `first` when it leaves a blank before
// the indent, else `first` gets a line of its own. '\n' breaks a line.
std::string Wrap(std::string first, std::string_view text, std::size_t indent) {
  std::string out;
  std::string line = std::move(first);
  // With an indent of 19, "  --printer DEST" has 16 characters and shares its line with the text,
  // while "  --printer-timeout SECONDS" has 27 and is written out first. The test for empty keeps
  // an indent of 0 from starting with a blank line.
  if (!line.empty() && line.size() >= indent) {
    out += line + "\n";
    line.clear();
  }
  // Pads a short label up to the text column, or makes the plain indent when there is no label.
  line.resize(indent, ' ');
  bool lineEmpty = true;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = text.find_first_of(" \n", pos);
    const std::string_view word = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    if (!word.empty()) {
      // The 1 is the blank before the word. A word too long for any line is not split: it gets a
      // line to itself, since an empty line takes whatever comes.
      if (!lineEmpty && line.size() + 1 + word.size() > kHelpWidth) {
        out += line + "\n";
        line.assign(indent, ' ');
        lineEmpty = true;
      }
      if (!lineEmpty) line += ' ';
      // The '~' turns into a blank only now, after the line breaks are decided, so "ISO~5167" was
      // measured and placed as one word of eight characters.
      for (char c : word) line += c == '~' ? ' ' : c;
      lineEmpty = false;
    }
    if (end == std::string_view::npos) break;
    // A newline on a line that holds no word yet adds nothing, so several in a row make one break
    // and no blank lines.
    if (text[end] == '\n' && !lineEmpty) {
      out += line + "\n";
      line.assign(indent, ' ');
      lineEmpty = true;
    }
    pos = end + 1;
  }
  if (!lineEmpty) out += line + "\n";
  return out;
}

// One form of the command: "ventaro", the batch option with its case files,
// then every option with a value that goes with the mode, wrapped under the
// first of them.
std::string SynopsisLine(std::string_view lead, const OptionRow* batch, unsigned modeBit) {
  std::string line = std::string(lead) + "ventaro";
  if (batch) line += " " + std::string(batch->name) + " " + std::string(batch->argument);
  const std::size_t indent = line.size() + 1;
  std::string out;
  bool first = true;
  std::vector<std::string> items;
  for (const OptionRow& row : kOptions) {
    if ((row.modes & modeBit) == 0 || row.modes == 0 || row.name == "--") continue;
    if (row.takes == Takes::kValue && !(modeBit == kSizeBit && row.name == "--table"))
      items.push_back("[" + std::string(row.name) + " " + std::string(row.argument) + "]");
    // Flags of a batch mode of their own (--replace).
    if (row.takes == Takes::kNothing && (row.modes & kInteractiveBit) == 0)
      items.push_back("[" + std::string(row.name) + "]");
  }
  if (modeBit == kSizeBit) items.insert(items.begin(), "[--table FILE]");
  for (const std::string& item : items) {
    if (!first && line.size() + 1 + item.size() > kHelpWidth) {
      out += line + "\n";
      line.assign(indent - 1, ' ');
    }
    line += " " + item;
    first = false;
  }
  return out + line + "\n";
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args, const CommandLineEnvironment& env) {
  ParsedCommandLine result;
  CommandLine& options = result.options;
  Parser parser{options};
  std::vector<const OptionRow*> given;
  auto failed = [&result](std::string error) {
    result.error = std::move(error);
    return result;
  };

  for (std::string_view arg : args) {
    if (arg == "--") break;
    parser.sizing = parser.sizing || arg == "--size" || arg.starts_with("--size=");
  }
  for (std::size_t i = 0; i < args.size() && !parser.done && !parser.restTaken; ++i) {
    const std::string_view arg = args[i];
    if (parser.optionsEnded || !arg.starts_with("-") || arg == "-") {
      options.caseFiles.emplace_back(arg);
      continue;
    }
    const std::size_t eq = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    const std::string_view name = arg.substr(0, eq);
    const OptionRow* row = FindOption(name, parser.sizing);
    if (row == nullptr) return failed("unknown argument " + Quoted(arg));
    std::optional<std::string_view> value;
    if (eq != std::string_view::npos) value = arg.substr(eq + 1);
    switch (row->takes) {
      case Takes::kNothing:
        if (value) return failed(std::string(row->name) + " takes no value");
        break;
      case Takes::kValue:
        if (!value) {
          if (i + 1 >= args.size()) return failed(std::string(row->name) + " needs an argument");
          value = args[++i];
        }
        break;
      case Takes::kCaseFiles:
        break;
      case Takes::kRest:
        if (value) return failed(std::string(row->name) + " takes no value after =");
        if (parser.batchChosen)
          return failed(std::string(row->name) + " does not go with " + BatchModeNames(ModeBit(options.mode)));
        options.gasArguments.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        parser.restTaken = true;
        break;
    }
    if (std::string error = row->apply(parser, row->name, value); !error.empty()) return failed(std::move(error));
    given.push_back(row);
  }
  if (parser.done) return result;

  // A gas look-up uses neither the edition nor the printer, nor their variables.
  if (options.mode == RunMode::kGasProperties) {
    if (!options.caseFiles.empty()) return failed("unknown argument " + Quoted(options.caseFiles.front()));
    for (const OptionRow* row : given)
      if (std::string clash = ModeClash(*row, options.mode); !clash.empty()) return failed(std::move(clash));
    return result;
  }
  if (!parser.editionGiven && env.edition && !env.edition->empty()) {
    const std::optional<Edition> edition = ParseEdition(*env.edition);
    if (!edition) return failed("VENTARO_EDITION must be 1980 or 2003, not " + Quoted(*env.edition));
    options.edition = *edition;
  }
  if (options.mode == RunMode::kInteractive && !options.caseFiles.empty())
    return failed("unknown argument " + Quoted(options.caseFiles.front()) + " (case files go with " +
                  BatchModeNames(kPrintBit | kTableBit | kListBit) + ")");
  if (options.mode == RunMode::kSize) {
    if (options.caseFiles.size() != 1) return failed("--size needs one meter list");
    options.meterList = std::move(options.caseFiles.front());
    options.caseFiles.clear();
  }
  if (options.mode != RunMode::kInteractive && options.mode != RunMode::kList && options.mode != RunMode::kSize &&
      options.caseFiles.empty() && options.filesFrom.empty())
    return failed(BatchModeNames(ModeBit(options.mode)) + " needs at least one case file");
  for (const OptionRow* row : given)
    if (std::string clash = ModeClash(*row, options.mode); !clash.empty()) return failed(std::move(clash));

  // Batch data sheets go to standard output unless --printer says otherwise;
  // VENTARO_PRINTER is the interactive program's.
  if (!options.printerFromOption) {
    if (options.mode == RunMode::kPrint)
      options.printer = PrinterTarget::Parse("-");
    else if (options.mode == RunMode::kInteractive && env.printer)
      options.printer = PrinterTarget::Parse(*env.printer);
  }
  return result;
}

// Built from the table apart from the description and the exit status, so a new row shows up in
// the usage lines and in the option list without a change here.
std::string UsageText() {
  std::string text;
  text += SynopsisLine("Usage: ", nullptr, kInteractiveBit);
  // Works because the row of each batch option carries just the one bit of its own mode, which
  // then picks the options that go with it.
  for (const OptionRow& row : kOptions)
    if (row.takes == Takes::kCaseFiles) text += SynopsisLine("       ", &row, row.modes);
  for (const OptionRow& row : kOptions)
    if (row.takes == Takes::kRest)
      text += "       ventaro " + std::string(row.name) + " " + std::string(row.argument) + "\n";
  std::string alone = "       ventaro";
  // The text ends with "ventaro" only before the first name is added, which gives "ventaro --help
  // | --version".
  for (const OptionRow& row : kOptions)
    if (row.modes == 0) alone += (alone.ends_with("ventaro") ? " " : " | ") + std::string(row.name);
  text += alone + "\n\n";
  text += Wrap("", kDescription, 0) + "\n";
  constexpr std::size_t kHelpIndent = 19;
  for (const OptionRow& row : kOptions) {
    std::string label = "  ";
    if (!row.alias.empty()) label += std::string(row.alias) + ", ";
    label += row.name;
    if (!row.argument.empty()) label += " " + std::string(row.argument);
    text += Wrap(label, row.help, kHelpIndent);
  }
  text += "\n" + Wrap("", kExitStatus, 0);
  return text;
}

std::string VersionText() { return std::string("VENTARO Release ") + kRelease + "\n"; }

}  // namespace ventaro
