// ventaro --size LIST.csv: case files, the summary table and data sheets of a meter list.
#include "app/batch_size.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "app/batch_report.h"
#include "app/list_case.h"
#include "app/table_output.h"
#include "app/whole_sheets.h"
#include "core/utf8.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "formats/meter_list.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "print/pdf_destination.h"
#include "sheet/case_table.h"

namespace ventaro {

namespace {

// A list may hold a whole plant; far more than a case file.
constexpr std::size_t kMaxListBytes = std::size_t{256} << 20;

std::string Lower(std::string_view s) { return AsciiLower(s); }

// The messages of one row: on standard error after LIST.csv:LINE, and kept
// for the row's cell of the table.
class RowMessages : public MessageSink {
 public:
  RowMessages(BatchReport& report, std::string prefix, std::vector<std::string>& kept)
      : report_(report), prefix_(std::move(prefix)), kept_(kept) {}
  void ShowMessage(const std::string& text, MessageKind = MessageKind::kNote) override {
    report_.Line(prefix_ + text);
    kept_.push_back(text);
  }

 private:
  BatchReport& report_;
  std::string prefix_;
  std::vector<std::string>& kept_;
};

class Quiet : public MessageSink {
 public:
  void ShowMessage(const std::string&, MessageKind) override {}
};

// A name not yet taken by an earlier row: NAME, else NAME cut so that "_2",
// "_3", ... still fit the Save dialog's 8 characters.
std::string FreeName(const std::string& name, const std::unordered_set<std::string>& taken) {
  if (!taken.contains(Lower(name))) return name;
  for (int n = 2;; ++n) {
    const std::string suffix = "_" + std::to_string(n);
    const std::string base = CutUtf8(name, 8 - suffix.size());
    const std::string candidate = base + suffix;
    if (!taken.contains(Lower(candidate))) return candidate;
  }
}

}  // namespace

int RunBatchSize(const std::string& listPath, const SizeOptions& options) {
  // The list is read and its header checked before anything is written.
  const bool tableToStandardOutput = options.tablePath.empty() || options.tablePath == "-";
  if (!InputUnderOutput({listPath}, options.tablePath).empty() ||
      (!options.printer.empty() && options.printer.front() != '|' &&
       (options.printer == "-" ? SameFile(STDOUT_FILENO, listPath) : SameFile(options.printer, listPath)))) {
    std::fprintf(stderr, "ventaro: the %s would be written into the meter list %s; choose another\n",
                 InputUnderOutput({listPath}, options.tablePath).empty() ? "data sheets" : "table", listPath.c_str());
    return 2;
  }
  if (options.printer == "-" && tableToStandardOutput) {
    std::fprintf(stderr, "ventaro: the data sheets and the table would both go to standard output; "
                         "give --table FILE\n");
    return 2;
  }
  std::string text;
  try {
    text = ReadFileText(listPath, kMaxListBytes);
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return 2;
  }
  const CsvRead csv = ReadCsv(text);
  if (csv.records.empty() || csv.records.front().line != 1) {
    std::fprintf(stderr, "ventaro: %s:1: %s\n", listPath.c_str(),
                 csv.ok ? "no header line (the column names)" : csv.error.c_str());
    return 2;
  }
  const ListHeaderRead header = ReadListHeader(csv.records.front().fields);
  if (!header.ok) {
    std::fprintf(stderr, "ventaro: %s:1: %s\n", listPath.c_str(), header.error.c_str());
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.into, ec)) {
    std::fprintf(stderr, "ventaro: --into %s: not a directory\n", options.into.c_str());
    return 2;
  }

  // Case files already there, by their name without case, as Load case finds them.
  std::unordered_map<std::string, std::string> existing;
  for (const auto& entry : std::filesystem::directory_iterator(options.into, ec)) {
    const std::string name = entry.path().filename().string();
    if (Lower(name).ends_with(".cas")) existing.emplace(Lower(name), name);
  }

  const std::size_t rows = csv.records.size() - 1 + (csv.ok ? 0 : 1);
  const bool sheetsToStandardOutput = options.printer == "-";
  BatchReport report(stderr, rows,
                     BatchReport::ProgressWanted(rows, tableToStandardOutput || sheetsToStandardOutput));
  std::unique_ptr<TableOutput> out;
  try {
    out = std::make_unique<TableOutput>(options.tablePath, options.printerOptions.timeout);
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return 1;
  }
  bool tableFailed = false;
  std::string table;
  AppendCsvRecord(table, CaseTableHeadings());
  FlowSolver solver;
  std::unique_ptr<Printer> printer;
  WholeSheets* sheets = nullptr;
  bool printerFailed = false;
  const CalendarDate today = SystemToday();
  std::unordered_set<std::string> taken;  // names given to earlier rows, without case
  std::unordered_map<std::string, int> takenLine;

  // Rows wait for their case files to be committed together, then go to the
  // table and the printer in the list's order.
  struct Done {
    CaseTableEntry entry;
    std::string where;
    std::string fileName;  // empty for a row that failed
  };
  std::vector<Done> done;
  SafeFileBatch files(options.into);
  constexpr std::size_t kCommitEvery = 2000;

  const auto emit = [&] {
    std::unordered_map<std::string, std::string> failed;
    for (const SafeFileBatch::Failure& f : files.Commit()) failed.emplace(f.name, f.error);
    for (Done& d : done) {
      CaseTableEntry& entry = d.entry;
      if (!d.fileName.empty()) {
        if (const auto f = failed.find(d.fileName); f != failed.end()) {
          report.Line("ventaro: " + d.where + ": " + f->second);
          entry = CaseTableEntry{};
          entry.file = d.where;
          entry.error = f->second;
          existing.erase(Lower(d.fileName));
          d.fileName.clear();
        }
      }
      if (d.fileName.empty()) {
        AppendCsvRecord(table, CaseTableRow(entry, options.context));
        report.CaseDone(true);
        continue;
      }
      ComputeTablePoints(entry, solver, options.context);
      AppendCsvRecord(table, CaseTableRow(entry, options.context));
      if (!options.printer.empty() && !printerFailed) {
        try {
          if (!printer) {
            auto whole = std::make_unique<WholeSheets>(
                OpenPrinterDestination(options.printer, options.printerOptions), IsPdfDestination(options.printer));
            sheets = whole.get();
            printer = std::make_unique<Printer>(std::move(whole));
          }
          Quiet quiet;
          PrintDataSheetPages(*printer, entry.units, entry.record, solver, quiet, today, options.context);
        } catch (const TrapError& e) {
          report.Line(std::string("ventaro: Look after your printer (") + e.what() + ")");
          printerFailed = true;
        }
      }
      report.CaseDone(false);
    }
    done.clear();
    // The rows go out as they come.
    if (!tableFailed && table.size() >= (1 << 16)) {
      try {
        out->Write(table);
      } catch (const TrapError& e) {
        std::fprintf(stderr, "ventaro: %s\n", e.what());
        tableFailed = true;
      }
      table.clear();
    }
  };

  const auto failRow = [&](const std::string& where, const std::string& error, Done& d) {
    report.Line("ventaro: " + where + ": " + error);
    d.entry.read = d.entry.computed = false;
    d.entry.error = error;
    done.push_back(std::move(d));
  };

  for (std::size_t i = 1; i < csv.records.size(); ++i) {
    const CsvRecord& record = csv.records[i];
    Done d;
    d.where = listPath + ":" + std::to_string(record.line);
    d.entry.file = d.where;
    RowMessages messages(report, "ventaro: " + d.where + ": ", d.entry.messages);

    const ListRowRead row = ReadListRow(header.header, record, csv.separator);
    if (!row.ok) {
      failRow(d.where, row.error, d);
      continue;
    }
    std::string nameError;
    std::string name = ListCaseName(row.row, nameError);
    if (name.empty()) {
      failRow(d.where, nameError, d);
      continue;
    }
    // Two rows of one name both keep their case.
    const std::string free = FreeName(name, taken);
    if (free != name)
      messages.ShowMessage(name + ".CAS is the name of line " + std::to_string(takenLine[Lower(name)]) +
                           "; written as " + free + ".CAS");
    name = free;
    taken.insert(Lower(name));
    takenLine[Lower(name)] = record.line;

    // A case file that would not be written is not computed either.
    const std::string lowerFile = Lower(name + ".CAS");
    const auto found = existing.find(lowerFile);
    if (found != existing.end() && !options.replace) {
      failRow(d.where, found->second + " exists; not replaced", d);
      continue;
    }
    const std::string fileName = found != existing.end() ? found->second : name + ".CAS";

    ListCase built = BuildListCase(header.header, row.row, solver, options.context, messages);
    if (!built.ok) {
      failRow(d.where, built.error, d);
      continue;
    }
    built.record.caseFileName = name;
    try {
      files.Write(fileName, WriteCaseFile(built.units, built.record));
    } catch (const TrapError& e) {
      failRow(d.where, e.what(), d);
      continue;
    }
    existing.emplace(lowerFile, fileName);
    d.fileName = fileName;
    // The current directory is not named, as case files on the command line are not.
    d.entry.file = options.into == "." ? fileName : (std::filesystem::path(options.into) / fileName).string();
    d.entry.read = d.entry.computed = true;
    d.entry.record = std::move(built.record);
    d.entry.units = std::move(built.units);
    done.push_back(std::move(d));
    if (files.pending() >= kCommitEvery) emit();
  }
  if (!csv.ok) {
    // The rows after an unclosed quote cannot be told apart.
    Done d;
    d.where = listPath + ":" + std::to_string(csv.errorLine);
    d.entry.file = d.where;
    failRow(d.where, "a quoted field is not closed; the rest of the list is not read", d);
  }
  emit();
  if (sheets && !printerFailed) {
    try {
      sheets->Finish();
    } catch (const TrapError& e) {
      report.Line(std::string("ventaro: Look after your printer (") + e.what() + ")");
      printerFailed = true;
    }
  }
  report.Finish();

  if (!tableFailed) {
    try {
      out->Write(table);
      out->Commit();
    } catch (const TrapError& e) {
      std::fprintf(stderr, "ventaro: %s\n", e.what());
      tableFailed = true;
    }
  }
  return report.failures() > 0 || printerFailed || tableFailed ? 1 : 0;
}

}  // namespace ventaro
