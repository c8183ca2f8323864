// ventaro --list CASE.CAS ... [--output FILE]: the meter list of cases.
#include "app/batch_list.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "app/batch_pipeline.h"
#include "app/batch_report.h"
#include "app/table_output.h"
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
  std::string problem;  // why it is left out, or ""
};

Listed ReadListed(const std::string& path) {
  Listed c;
  c.file = std::filesystem::path(path).stem().string();
  try {
    c.read = ReadCaseFile(ReadFileText(path, kMaxCaseFileBytes + 1));
    if (!c.read.ok) c.problem = "not a case file: " + c.read.error;
  } catch (const TrapError& e) {
    c.problem = e.what();
  }
  if (c.problem.empty()) {
    if (const std::string units = ListProblem(c.read.units); !units.empty()) c.problem = "not listed: " + units;
  }
  return c;
}

}  // namespace

int RunBatchList(const std::vector<std::string>& casePaths, const std::string& outputPath, char separator,
                 unsigned jobs, const std::function<void()>& betweenPasses) {
  const bool toStandardOutput = outputPath.empty() || outputPath == "-";
  if (const std::string kind = ReadAsCaseOrUnitFile(outputPath); !toStandardOutput && !kind.empty()) {
    std::fprintf(stderr, "ventaro: --output %s: the list would go onto a %s; choose another\n", outputPath.c_str(),
                 kind.c_str());
    return 2;
  }
  if (const std::string input = InputUnderOutput(casePaths, outputPath); !input.empty()) {
    std::fprintf(stderr, "ventaro: the list would overwrite the case file %s; choose another %s\n", input.c_str(),
                 toStandardOutput ? "standard output" : "--output");
    return 2;
  }
  BatchReport report(stderr, casePaths.size(), BatchReport::ProgressWanted(casePaths.size(), toStandardOutput));
  // The columns depend on the units of all cases: a first pass reads each
  // case for its units alone, a window at a time on the threads, and keeps
  // only whether it failed; the second reads them again for the rows. Memory
  // stays that of a window however many cases there are.
  const unsigned threads = JobsOrCores(jobs);
  std::vector<bool> failed(casePaths.size());
  MeterListWriter writer(separator == ';' ? DecimalSign::kComma : DecimalSign::kPoint);
  std::vector<Listed> window;
  for (std::size_t first = 0; first < casePaths.size(); first += kWindow) {
    window.assign(std::min(kWindow, casePaths.size() - first), Listed{});
    RunSteps(window.size(), threads, [&](std::size_t i, unsigned) { window[i] = ReadListed(casePaths[first + i]); });
    for (std::size_t i = 0; i < window.size(); ++i) {
      const Listed& c = window[i];
      failed[first + i] = !c.problem.empty();
      if (failed[first + i])
        report.Line("ventaro: " + casePaths[first + i] + ": " + c.problem);
      else
        writer.Add(c.read.units);
      report.CaseDone(failed[first + i]);
    }
  }
  window.clear();
  report.Finish();
  writer.Finish();
  if (betweenPasses) betweenPasses();

  // A case file changed since the first pass may have units the header has
  // no column for, or no longer read: it fails, never written in the wrong
  // columns.
  std::size_t changed = 0;
  try {
    TableOutput out(outputPath, kDefaultWriteTimeout, "list");
    std::string list;
    AppendCsvRecord(list, writer.Header(), separator);
    std::vector<std::string> rows;
    for (std::size_t first = 0; first < casePaths.size(); first += kWindow) {
      const std::size_t count = std::min(kWindow, casePaths.size() - first);
      rows.assign(count, std::string());
      window.assign(count, Listed{});
      RunSteps(count, threads, [&](std::size_t i, unsigned) {
        if (failed[first + i]) return;
        Listed& c = window[i];
        c = ReadListed(casePaths[first + i]);
        if (const std::string unit = c.problem.empty() ? writer.UnitWithoutColumn(c.read.units) : ""; !unit.empty())
          c.problem = "changed while the list was written: its unit '" + unit + "' has no column in the list";
        if (c.problem.empty()) AppendCsvRecord(rows[i], writer.Row({c.file, &c.read.record, &c.read.units}), separator);
      });
      for (std::size_t i = 0; i < count; ++i) {
        if (!window[i].problem.empty()) {
          ++changed;
          std::fprintf(stderr, "ventaro: %s: %s\n", casePaths[first + i].c_str(), window[i].problem.c_str());
        }
        list += rows[i];
      }
      if (list.size() >= kChunk) {
        out.Write(list);
        list.clear();
      }
    }
    out.Write(list);
    out.Commit();
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return 1;
  }
  return report.failures() > 0 || changed > 0 ? 1 : 0;
}

}  // namespace ventaro
