// The command line read by the option table, without a terminal.
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ventaro {
namespace {

// Tests that pass no environment run with an empty one, so a VENTARO_PRINTER or VENTARO_EDITION
// set on the build machine can't change a result. In the rows below the first value of the
// environment is the printer and the second the edition.
ParsedCommandLine Parse(std::vector<std::string_view> args, CommandLineEnvironment env = {}) {
  return ParseCommandLine(args, env);
}

TEST(Options, CommandLinesThatAreRead) {
  using std::chrono::seconds;
  struct Case {
    std::vector<std::string_view> args;
    CommandLineEnvironment env;
    RunMode mode;
    std::vector<std::string> caseFiles;
    std::string printer;
    bool printerFromOption;
    std::string output;
    std::chrono::milliseconds timeout;
    Edition edition;
  };
  const seconds kDefault = std::chrono::duration_cast<seconds>(kDefaultPrinterTimeout);
  const Case cases[] = {
      {{}, {}, RunMode::kInteractive, {}, "", false, "", kDefault, Edition::k1980},
      // The interactive program's printer: the option, else the environment, else the default file.
      {{}, {"|lpr", "2003"}, RunMode::kInteractive, {}, "|lpr", false, "", kDefault, Edition::k2003},
      {{"--printer", "out.prn"}, {"|lpr", {}}, RunMode::kInteractive, {}, "out.prn", true, "", kDefault,
       Edition::k1980},
      {{"--printer=sheet.pdf", "--edition=2003"}, {}, RunMode::kInteractive, {}, "sheet.pdf", true, "", kDefault,
       Edition::k2003},
      {{"--edition", "1980"}, {{}, "2003"}, RunMode::kInteractive, {}, "", false, "", kDefault, Edition::k1980},
      {{}, {"", ""}, RunMode::kInteractive, {}, "", false, "", kDefault, Edition::k1980},
      // Leading zeros are the same number of seconds.
      {{"--printer-timeout", "00001"}, {}, RunMode::kInteractive, {}, "", false, "", seconds(1), Edition::k1980},
      {{"--printer-timeout=3600"}, {}, RunMode::kInteractive, {}, "", false, "", seconds(3600), Edition::k1980},
      {{"--printer-timeout", "0000000000000000000000120"}, {}, RunMode::kInteractive, {}, "", false, "",
       seconds(120), Edition::k1980},
      // --print writes to standard output unless --printer says otherwise, and never reads VENTARO_PRINTER.
      {{"--print", "A.CAS", "B.CAS"}, {"|lpr", {}}, RunMode::kPrint, {"A.CAS", "B.CAS"}, "-", false, "", kDefault,
       Edition::k1980},
      {{"A.CAS", "--print", "--printer", "x.prn", "B.CAS", "--printer-timeout", "5"}, {}, RunMode::kPrint,
       {"A.CAS", "B.CAS"}, "x.prn", true, "", seconds(5), Edition::k1980},
      {{"--print=A.CAS", "--print", "B.CAS"}, {}, RunMode::kPrint, {"A.CAS", "B.CAS"}, "-", false, "", kDefault,
       Edition::k1980},
      {{"--print", "-", "--", "--table", "-x.CAS"}, {}, RunMode::kPrint, {"-", "--table", "-x.CAS"}, "-", false, "",
       kDefault, Edition::k1980},
      {{"--table", "A.CAS", "--output", "t.csv", "--edition", "2003"}, {}, RunMode::kTable, {"A.CAS"}, "", false,
       "t.csv", kDefault, Edition::k2003},
      {{"--table=A.CAS", "--output=-"}, {"|lpr", {}}, RunMode::kTable, {"A.CAS"}, "", false, "-", kDefault,
       Edition::k1980},
      // The table's output gets the printer's time-out.
      {{"--table", "A.CAS", "--printer-timeout", "5"}, {}, RunMode::kTable, {"A.CAS"}, "", false, "", seconds(5),
       Edition::k1980},
      {{"--"}, {}, RunMode::kInteractive, {}, "", false, "", kDefault, Edition::k1980},
      // --help and --version end the reading: nothing after them counts.
      {{"--help", "--bogus"}, {{}, "1990"}, RunMode::kHelp, {}, "", false, "", kDefault, Edition::k1980},
      {{"-h"}, {}, RunMode::kHelp, {}, "", false, "", kDefault, Edition::k1980},
      {{"--print", "A.CAS", "--version"}, {}, RunMode::kVersion, {"A.CAS"}, "", false, "", kDefault, Edition::k1980},
  };
  for (const Case& c : cases) {
    std::string line;
    for (std::string_view a : c.args) line += "[" + std::string(a) + "]";
    const ParsedCommandLine parsed = Parse(c.args, c.env);
    ASSERT_EQ(parsed.error, "") << line;
    const CommandLine& o = parsed.options;
    EXPECT_EQ(o.mode, c.mode) << line;
    EXPECT_EQ(o.caseFiles, c.caseFiles) << line;
    EXPECT_EQ(o.printer, PrinterTarget::Parse(c.printer)) << line;
    EXPECT_EQ(o.printerFromOption, c.printerFromOption) << line;
    EXPECT_EQ(o.output, c.output) << line;
    EXPECT_EQ(o.printerTimeout, c.timeout) << line;
    EXPECT_EQ(o.edition, c.edition) << line;
  }
}

// --size takes its meter list apart from case files, and --table beside it
// names the table's file; the printer is only what --printer gives.
TEST(Options, SizeTakesOneMeterList) {
  const ParsedCommandLine parsed =
      Parse({"--size", "plant.csv", "--table", "t.csv", "--into", "cases", "--printer", "|lpr"}, {"x.prn", {}});
  ASSERT_EQ(parsed.error, "");
  const CommandLine& o = parsed.options;
  EXPECT_EQ(o.mode, RunMode::kSize);
  EXPECT_EQ(o.meterList, "plant.csv");
  EXPECT_TRUE(o.caseFiles.empty());
  EXPECT_EQ(o.sizeTable, "t.csv");
  EXPECT_EQ(o.into, "cases");
  EXPECT_EQ(o.printer, (PrinterTarget{PrinterTarget::Kind::kCommand, "lpr"}));
  EXPECT_TRUE(o.printerFromOption);
  EXPECT_EQ(Parse({"--size=plant.csv"}).options.meterList, "plant.csv");
  // The list's decimal sign and the table's dialect.
  const CommandLine semi = Parse({"--size", "plant.csv", "--decimal", "comma", "--csv=semicolon"}).options;
  EXPECT_EQ(semi.decimal, ',');
  EXPECT_EQ(semi.csvSeparator, ';');
  EXPECT_EQ(o.decimal, 0) << "the list's own";
  EXPECT_EQ(o.csvSeparator, ',');
  EXPECT_EQ(Parse({"--list", "--csv", "semicolon"}).options.csvSeparator, ';');
  EXPECT_EQ(Parse({"--table", "A.CAS", "--csv", "comma"}).options.csvSeparator, ',');
}

TEST(Options, WrongCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    CommandLineEnvironment env;
    std::string error;
  };
  const Case cases[] = {
      {{"--bogus"}, {}, "unknown argument '--bogus'"},
      {{"-x"}, {}, "unknown argument '-x'"},
      {{"--prin", "A.CAS"}, {}, "unknown argument '--prin'"},
      {{"A.CAS"}, {}, "unknown argument 'A.CAS' (case files go with --print or --table or --list)"},
      // An empty destination would have been the default file VENTARO.PRN.
      {{"--print", "A.CAS", "--printer", ""}, {}, "--printer needs a destination, not an empty name"},
      {{"--printer="}, {}, "--printer needs a destination, not an empty name"},
      {{"--table", "A.CAS", "--output="}, {}, "--output needs a file name, not an empty name"},
      {{"--print="}, {}, "--print= needs a case file name"},
      {{"--table=", "A.CAS"}, {}, "--table= needs a case file name"},
      {{"--print"}, {}, "--print needs at least one case file"},
      {{"--table", "--"}, {}, "--table needs at least one case file"},
      {{"--print", "A.CAS", "--table"}, {}, "--print and --table cannot be used together"},
      {{"--printer"}, {}, "--printer needs an argument"},
      {{"--print", "A.CAS", "--printer-timeout"}, {}, "--printer-timeout needs an argument"},
      {{"--help=yes"}, {}, "--help takes no value"},
      {{"--edition", "1990"}, {}, "--edition must be 1980 or 2003, not '1990'"},
      {{"--edition="}, {}, "--edition must be 1980 or 2003, not ''"},
      {{}, {{}, "2004"}, "VENTARO_EDITION must be 1980 or 2003, not '2004'"},
      {{"--steam", "IAPWS-95"}, {}, "--steam must be IF97 or IFC-67, not 'IAPWS-95'"},
      {{"--list", "A.CAS", "--steam", "IF97"}, {}, "--steam does not go with --list"},
      {{"--output", "t.csv"}, {}, "--output goes with --table or --list"},
      {{"--print", "A.CAS", "--output", "t.csv"}, {}, "--output goes with --table or --list"},
      {{"--size"}, {}, "--size needs one meter list"},
      {{"--size", "A.csv", "B.csv"}, {}, "--size needs one meter list"},
      {{"--list", "A.CAS", "--into", "d"}, {}, "--into goes with --size"},
      {{"--table", "A.CAS", "--replace"}, {}, "--replace goes with --size"},
      {{"--list", "--size", "A.csv"}, {}, "--list and --size cannot be used together"},
      {{"--size", "A.csv", "--output", "t.csv"}, {}, "--output goes with --table or --list"},
      {{"--list", "A.CAS", "--printer", "x.prn"}, {}, "--printer does not go with --list"},
      {{"--table", "A.CAS", "--printer", "x.prn"}, {}, "--printer does not go with --table"},
      {{"--size", "A.csv", "--decimal", "dot"}, {}, "--decimal must be comma or point, not 'dot'"},
      {{"--table", "A.CAS", "--decimal", "comma"}, {}, "--decimal goes with --size"},
      {{"--list", "--csv", "tab"}, {}, "--csv must be comma or semicolon, not 'tab'"},
      {{"--print", "A.CAS", "--csv", "semicolon"}, {}, "--csv goes with --table or --list or --size"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (std::string_view a : c.args) line += "[" + std::string(a) + "]";
    EXPECT_EQ(Parse(c.args, c.env).error, c.error) << line;
  }
  for (std::string_view bad : {"0", "0000", "-1", "abc", "1.5", "3601", "", " 5", "5s", "99999999999999999999"})
    EXPECT_EQ(Parse({"--printer-timeout", bad}).error,
              "--printer-timeout needs a whole number of seconds from 1 to 3600, not '" + std::string(bad) + "'")
        << bad;
  for (std::string_view bad : {"0", "257", "-2", "four", ""})
    EXPECT_EQ(Parse({"--table", "A.CAS", "--jobs", bad}).error,
              "--jobs needs a whole number from 1 to 256, not '" + std::string(bad) + "'")
        << bad;
  EXPECT_EQ(Parse({"--table", "A.CAS"}).options.jobs, 0u);  // the number of cores
  EXPECT_EQ(Parse({"--size", "L.csv", "--jobs=0256"}).options.jobs, 256u);
  EXPECT_EQ(Parse({"--jobs", "2"}).error, "--jobs goes with --print or --table or --list or --size");
}

TEST(Options, HelpFitsAnEightyColumnTerminalAndListsEveryOption) {
  const std::string help = UsageText();
  std::istringstream lines(help);
  int count = 0;
  // The count goes up for blank lines too.
  for (std::string line; std::getline(lines, line); ++count) {
    EXPECT_LE(line.size(), kHelpWidth) << line;
    // For an empty line find_last_not_of gives npos, and npos + 1 wraps to 0, which equals the
    // size, so empty lines pass. A line of two blanks gives 0 against 2 and fails.
    EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "trailing blank: " << line;
  }
  // An empty help text would pass the loop above without a single check, so a minimum length is
  // asked for.
  EXPECT_GT(count, 10);
  EXPECT_TRUE(help.starts_with("Usage: ventaro [--printer DEST]")) << help;
  // The leading line feed ties each label to the start of a line. Short labels are padded to 19
  // characters, which puts their descriptions in column 20. Labels too long for that, such as the
  // one for --edition, end their line, so the text after them starts on the next.
  for (const char* label : {"\n  --printer DEST   ", "\n  --printer-timeout SECONDS\n", "\n  --print CASE.CAS...\n",
                            "\n  --table CASE.CAS...\n", "\n  --output FILE    ", "\n  --edition 1980|2003\n",
                            "\n  --               ", "\n  -h, --help       ", "\n  --version        ",
                            "\n       ventaro --help | --version\n"})
    EXPECT_NE(help.find(label), std::string::npos) << label;
  // A blank that lines are not broken at is a blank all the same.
  EXPECT_EQ(help.find('~'), std::string::npos);
}

// --table has two rows: case files for the table of its own, a file beside
// --size, wherever --size stands; the help shows both.
TEST(Options, TableBesideSizeIsTheTablesFileWhereverSizeStands) {
  const ParsedCommandLine before = Parse({"--table", "WATER.CAS", "--size", "plant.csv"});
  ASSERT_EQ(before.error, "");
  EXPECT_EQ(before.options.mode, RunMode::kSize);
  EXPECT_EQ(before.options.sizeTable, "WATER.CAS");
  EXPECT_EQ(before.options.meterList, "plant.csv");
  EXPECT_EQ(Parse({"--size", "plant.csv", "--table=t.csv"}).options.sizeTable, "t.csv");
  EXPECT_EQ(Parse({"--size", "plant.csv", "--table"}).error, "--table needs an argument");
  const ParsedCommandLine alone = Parse({"--table", "A.CAS", "B.CAS"});
  EXPECT_EQ(alone.options.mode, RunMode::kTable);
  EXPECT_EQ(alone.options.caseFiles, (std::vector<std::string>{"A.CAS", "B.CAS"}));
  const std::string help = UsageText();
  EXPECT_NE(help.find("\n  --table CASE.CAS...\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\n  --table FILE     with --size"), std::string::npos) << help;
}

// --files-from stands in for case files of --print, --table and --list.
TEST(Options, FilesFromGoesWithTheModesOfCaseFiles) {
  for (const char* mode : {"--print", "--table", "--list"}) {
    const ParsedCommandLine parsed = Parse({mode, "--files-from", "-"});
    EXPECT_EQ(parsed.error, "") << mode;
    EXPECT_EQ(parsed.options.filesFrom, "-") << mode;
  }
  EXPECT_EQ(Parse({"--print", "A.CAS", "--files-from=n.txt"}).options.caseFiles, (std::vector<std::string>{"A.CAS"}));
  EXPECT_EQ(Parse({"--table", "--files-from", "a", "--files-from", "b"}).error, "--files-from is given twice");
  EXPECT_EQ(Parse({"--table", "--files-from="}).error, "--files-from needs a file name, not an empty name");
  EXPECT_EQ(Parse({"--size", "L.csv", "--files-from", "n"}).error,
            "--files-from goes with --print or --table or --list");
  EXPECT_EQ(Parse({"--files-from", "n"}).error, "--files-from goes with --print or --table or --list");
}

TEST(Options, VersionIsTheProjectRelease) {
  // The release number is written out here, so a new release needs this line changed with it.
  EXPECT_EQ(VersionText(), "VENTARO Release 1.02\n");
}

TEST(CommandLine, SteamTablesForTheRun) {
  EXPECT_FALSE(Parse({}).options.steamTables.has_value());
  EXPECT_EQ(Parse({"--steam", "if97"}).options.steamTables, SteamTables::kIf97);
  EXPECT_EQ(Parse({"--print", "A.CAS", "--steam=IFC-67"}).options.steamTables, SteamTables::kIfc67);
  EXPECT_EQ(Parse({"--size", "L.csv", "--steam", "IF97"}).options.steamTables, SteamTables::kIf97);
}

}  // namespace
}  // namespace ventaro
