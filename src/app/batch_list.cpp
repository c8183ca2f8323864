// ventaro --list CASE.CAS ... [--output FILE]: the meter list of cases.
#include "app/batch_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/batch_report.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "formats/meter_list.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace ventaro {

namespace {

struct Listed {
  std::string file;
  CaseFileRead read;
};

bool WriteStandardOutput(const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

}  // namespace

int RunBatchList(const std::vector<std::string>& casePaths, const std::string& outputPath) {
  const bool toStandardOutput = outputPath.empty() || outputPath == "-";
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  // The columns depend on the units of all cases, so all are read first.
  std::vector<Listed> cases;
  cases.reserve(casePaths.size());
  MeterListWriter writer;
  for (const std::string& path : casePaths) {
    Listed c;
    c.file = std::filesystem::path(path).stem().string();
    std::string problem;
    try {
      c.read = ReadCaseFile(ReadFileText(path));
      if (!c.read.ok) problem = "not a case file: " + c.read.error;
    } catch (const TrapError& e) {
      problem = e.what();
    }
    if (problem.empty()) {
      if (const std::string units = ListProblem(c.read.units); !units.empty()) problem = "not listed: " + units;
    }
    if (!problem.empty()) {
      report.Line("ventaro: " + path + ": " + problem);
      report.CaseDone(true);
      continue;
    }
    writer.Add(c.read.units);
    cases.push_back(std::move(c));
    report.CaseDone(false);
  }
  report.Finish();
  writer.Finish();

  std::string list;
  AppendCsvRecord(list, writer.Header());
  for (const Listed& c : cases) AppendCsvRecord(list, writer.Row({c.file, &c.read.record, &c.read.units}));

  if (toStandardOutput) {
    if (!WriteStandardOutput(list)) {
      std::fprintf(stderr, "ventaro: cannot write the list to standard output: %s\n", std::strerror(errno));
      return 1;
    }
  } else {
    try {
      WriteFileSafely(outputPath, list);
    } catch (const TrapError& e) {
      std::fprintf(stderr, "ventaro: %s\n", e.what());
      return 1;
    }
  }
  return report.failures() > 0 ? 1 : 0;
}

}  // namespace ventaro
