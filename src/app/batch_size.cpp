// ventaro --size LIST.csv: case files, the summary table and data sheets of a meter list.
#include "app/batch_size.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/batch_pipeline.h"
#include "app/case_namer.h"
#include "app/list_case.h"
#include "core/utf8.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "formats/meter_list.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace ventaro {

namespace {

std::string TooLarge() {
  return "the list is larger than the limit of " + std::to_string(kMaxListBytes >> 20) +
         " MB; split it into smaller lists";
}

// The rows of a meter list one at a time, read from the file piece by piece:
// the list is never held whole, and never read beyond kMaxListBytes.
class ListSource {
 public:
  explicit ListSource(const std::string& path)
      : file_(std::make_unique<FileReader>(path)), reader_([this](char* buffer, std::size_t size) {
          if (read_ > kMaxListBytes) return std::size_t{0};
          const std::size_t got = file_->Read(buffer, size);
          read_ += got;
          if (read_ > kMaxListBytes) return std::size_t{0};
          return got;
        }) {}

  // The header line's columns; false with error set when there is none.
  bool Header(std::vector<std::string>& fields, std::string& error) {
    CsvRecord record;
    if (!Next(record) || record.line != 1) {
      error = reader_.failed() ? reader_.error() : failure_.empty() ? "no header line (the column names)" : failure_;
      return false;
    }
    fields = std::move(record.fields);
    return true;
  }
  // The next row; false at the end of the list, or where the rest cannot be read (Failure).
  bool Next(CsvRecord& record) {
    if (!failure_.empty()) return false;
    try {
      if (!reader_.Next(record) || read_ > kMaxListBytes) {
        // A record that reached the limit is cut: it is not read either.
        if (read_ > kMaxListBytes) failure_ = TooLarge() + "; the rest of the list is not read";
        return false;
      }
      lastLine_ = record.line;
      return true;
    } catch (const TrapError& e) {
      failure_ = e.what();
      return false;
    }
  }
  char separator() { return reader_.separator(); }
  // Why the rows stopped before the end, and the line where; "" at the end.
  std::string Failure(int& line) const {
    line = reader_.failed() ? reader_.errorLine() : lastLine_;
    if (reader_.failed()) {
      // The reader's error without the "line N: " the caller puts otherwise.
      const std::string& error = reader_.error();
      const std::size_t colon = error.find(": ");
      return (colon == std::string::npos ? error : error.substr(colon + 2)) + "; the rest of the list is not read";
    }
    return failure_;
  }

 private:
  std::unique_ptr<FileReader> file_;
  std::uint64_t read_ = 0;
  CsvReader reader_;
  std::string failure_;  // a read error, or the limit
  int lastLine_ = 1;     // of the last row read
};

// What one reading of the whole list tells before anything is written: the
// rows it has, its decimal sign, and whether it can be read at all.
struct ListSurvey {
  std::string refusal;      // the list is not read; "LINE: ..." or "..."
  bool unreadable = false;  // refusal is the file's read error, which names it
  std::size_t rows = 0;
  DecimalSign decimal = DecimalSign::kPoint;
};

// The first bytes of a file that a UTF-16 text begins with: a byte-order
// mark, or ASCII with a NUL byte beside each character.
bool LooksUtf16(std::string_view start) {
  if (start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF")) return true;
  return start.size() >= 4 && ((start[1] == '\0' && start[3] == '\0') || (start[0] == '\0' && start[2] == '\0'));
}

class ListSurveyor {
 public:
  ListSurveyor(const std::string& path, std::optional<DecimalSign> given) : path_(path), given_(given) {}

  ListSurvey Run() {
    ListSurvey out;
    try {
      Read(out);
    } catch (const TrapError& e) {
      out.refusal = e.what();
      out.unreadable = true;
    }
    return out;
  }

 private:
  void Read(ListSurvey& out) {
    FileReader file(path_);
    // A list known to be too large is not read at all; one that grows while
    // it is read stops at the limit below.
    std::error_code ec;
    if (const std::uintmax_t size = std::filesystem::file_size(path_, ec); !ec && size > kMaxListBytes) {
      out.refusal = TooLarge();
      return;
    }
    std::uint64_t read = 0;
    bool first = true, utf16 = false;
    CsvReader reader([&](char* buffer, std::size_t size) -> std::size_t {
      if (read > kMaxListBytes || utf16) return 0;
      const std::size_t got = file.Read(buffer, size);
      read += got;
      if (first) utf16 = LooksUtf16(std::string_view(buffer, got));
      first = false;
      return read > kMaxListBytes || utf16 ? 0 : got;
    });
    const char separator = reader.separator();
    ListHeader header;
    std::size_t records = 0;
    for (CsvRecord record; reader.Next(record);) {
      if (read > kMaxListBytes || utf16) break;
      for (const std::string& field : record.fields)
        if (!IsValidUtf8(field)) {
          out.refusal = "the list is not UTF-8 (line " + std::to_string(record.line) + "): save it as CSV UTF-8";
          return;
        }
      if (records++ == 0) {
        if (record.fields.size() == 1 && record.fields[0].find('\t') != std::string::npos) {
          out.refusal = "the header has no comma or semicolon: tab-separated lists are not read";
          return;
        }
        // A header that cannot be read is said when the list is opened.
        if (ListHeaderRead h = ReadListHeader(record.fields); h.ok) header = std::move(h.header);
        continue;
      }
      Hints(header, record);
    }
    if (utf16) {
      out.refusal = "the list is UTF-16: save it as CSV UTF-8";
      return;
    }
    if (read > kMaxListBytes) {
      out.refusal = TooLarge();
      return;
    }
    out.rows = (records > 0 ? records - 1 : 0) + (reader.failed() ? 1 : 0);
    out.refusal = Decimal(separator, out.decimal);
  }

  // What the number cells of a row tell of the decimal sign.
  void Hints(const ListHeader& header, const CsvRecord& record) {
    for (std::size_t i = 0; i < record.fields.size() && i < header.cellColumns.size(); ++i) {
      if (header.cellColumns[i] < 0) continue;
      const HeaderColumn& col = header.columns[static_cast<std::size_t>(header.cellColumns[i])];
      if (ListColumnOf(col.field).cell == CellKind::kText) continue;
      switch (DecimalHintOf(record.fields[i])) {
        case DecimalHint::kComma:
          ++commas_;
          break;
        case DecimalHint::kPoint:
          ++points_;
          break;
        case DecimalHint::kAmbiguous:
          if (ambiguousLine_ == 0) {
            ambiguousLine_ = record.line;
            ambiguous_ = "column '" + col.heading + "': '" + record.fields[i] + "'";
          }
          break;
        case DecimalHint::kNone:
          break;
      }
    }
  }

  // One decimal sign for the list: a comma list never has a decimal comma; a
  // semicolon list with any has them, one with points and none has points.
  std::string Decimal(char separator, DecimalSign& decimal) const {
    if (given_) {
      decimal = *given_;
      return "";
    }
    decimal = separator == ';' && commas_ > 0 ? DecimalSign::kComma : DecimalSign::kPoint;
    if (separator == ';' && commas_ == 0 && points_ == 0 && ambiguousLine_ != 0)
      return std::to_string(ambiguousLine_) + ": " + ambiguous_ +
             " may hold a decimal point or a thousands separator, and no number of the list tells which: "
             "give --decimal comma|point";
    return "";
  }

  const std::string& path_;
  std::optional<DecimalSign> given_;
  std::size_t commas_ = 0, points_ = 0;
  int ambiguousLine_ = 0;
  std::string ambiguous_;
};

// The messages of one row: for standard error after LIST.csv:LINE, and kept
// for the row's cell of the table.
class RowMessages : public MessageSink {
 public:
  RowMessages(BatchItem& item) : item_(item), prefix_("ventaro: " + item.where + ": ") {}
  // A cell's text in a message is shown, not sent to the terminal as it is.
  void ShowMessage(const std::string& text, MessageKind = MessageKind::kNote) override {
    std::string shown = ShownText(text);
    item_.lines.push_back(prefix_ + shown);
    item_.entry.messages.push_back(std::move(shown));
  }
  void ShowCorrection(const std::string& text, const CorrectedValue& value) override {
    ShowMessage(text);
    item_.entry.corrections.push_back(value);
  }

 private:
  BatchItem& item_;
  std::string prefix_;
};

// A row of the list on its way to its case file.
struct RowInFlight {
  CsvRecord record;
  BatchItem item;
  ListRow row;
  std::string name;        // its case's name as the row gives it
  CaseNamer::Named named;  // the name it gets
  std::string contents;    // of its case file, until written
  bool failed = false;     // item holds its error
};

// One row of the list from its record to its case file, in three steps:
// read (any thread), named (in the list's order), then built and written,
// not yet committed (any thread, with its own solver). A row that fails goes
// on with its error, said when it is handed on.
class RowBuilder {
 public:
  RowBuilder(const std::string& listPath, const ListHeader& header, DecimalSign decimal, const SizeOptions& options,
             CaseNamer& namer, SafeFileBatch& files, const TableSink& table)
      : listPath_(listPath),
        header_(header),
        decimal_(decimal),
        options_(options),
        namer_(namer),
        files_(files),
        table_(table) {}

  void Read(RowInFlight& r) const {
    r.item = Started(r.record.line);
    ListRowRead read = ReadListRow(header_, r.record, decimal_);
    r.record.fields.clear();
    if (!read.ok) return Failed(r, read.error);
    r.row = std::move(read.row);
    std::string nameError;
    r.name = ListCaseName(r.row, nameError);
    if (r.name.empty()) Failed(r, nameError);
  }

  // False when the names cannot be kept (a full disk): the row and the
  // rest are not named, and NamingFailure says why.
  bool Name(RowInFlight& r) {
    if (r.failed) return true;
    try {
      r.named = namer_.Name(r.name, r.record.line);
    } catch (const TrapError& e) {
      namingFailure_ = std::string(e.what()) + "; the rest of the list is not sized";
      namingFailureLine_ = r.record.line;
      return false;
    }
    if (!r.named.error.empty()) {
      Failed(r, r.named.error);
      return true;
    }
    if (r.named.renamedFrom != 0)
      RowMessages(r.item).ShowMessage(r.name + ".CAS is the name of line " + std::to_string(r.named.renamedFrom) +
                                      "; written as " + r.named.name + ".CAS");
    // A case file that would not be written is not computed either.
    if (r.named.exists && !options_.replace) Failed(r, r.named.fileName + " exists; not replaced");
    return true;
  }
  bool namingFailed() const { return !namingFailure_.empty(); }
  const std::string& NamingFailure(int& line) const {
    line = namingFailureLine_;
    return namingFailure_;
  }

  // The case built and its file's contents made, with its table row.
  void Build(RowInFlight& r, FlowSolver& solver) {
    if (!r.failed) BuildCase(r, solver);
    r.row = ListRow{};
    r.item.tableRow = table_.Row(r.item.entry, solver);
  }

  // Its file written, not yet committed: any thread, in any order.
  void WriteFile(RowInFlight& r) {
    if (r.failed) return;
    try {
      files_.Write(r.named.fileName, r.contents);
      r.item.caseFile = r.named.fileName;
    } catch (const TrapError& e) {
      BatchItem& item = r.item;
      std::vector<std::string> messages = std::move(item.entry.messages);
      item.entry = CaseTableEntry{};
      item.entry.file = item.where;
      item.entry.messages = std::move(messages);
      item.tableRow.clear();
      Failed(r, e.what());
    }
    r.contents = std::string();
  }

  // The rows after line that cannot be read.
  BatchItem Rest(int line, const std::string& error) const {
    RowInFlight r;
    r.item = Started(line);
    Failed(r, error);
    return std::move(r.item);
  }

 private:
  void BuildCase(RowInFlight& r, FlowSolver& solver) {
    BatchItem& item = r.item;
    RowMessages messages(item);
    ListCase built = BuildListCase(header_, r.row, solver, options_.context, messages);
    if (!built.ok) return Failed(r, built.error);
    built.record.caseFileName = r.named.name;
    r.contents = WriteCaseFile(built.units, built.record);
    // The current directory is not named, as case files on the command line are not.
    item.entry.file =
        options_.into == "." ? r.named.fileName : (std::filesystem::path(options_.into) / r.named.fileName).string();
    item.entry.read = item.entry.computed = true;
    item.entry.record = std::move(built.record);
    item.entry.units = std::move(built.units);
  }
  BatchItem Started(int line) const {
    BatchItem item;
    item.where = listPath_ + ":" + std::to_string(line);
    item.entry.file = item.where;
    return item;
  }
  static void Failed(RowInFlight& r, const std::string& error) {
    std::string shown = ShownText(error);
    r.item.lines.push_back("ventaro: " + r.item.where + ": " + shown);
    r.item.entry.read = r.item.entry.computed = false;
    r.item.entry.error = std::move(shown);
    r.failed = true;
  }

  const std::string& listPath_;
  const ListHeader& header_;
  DecimalSign decimal_;
  const SizeOptions& options_;
  CaseNamer& namer_;
  SafeFileBatch& files_;
  const TableSink& table_;
  std::string namingFailure_;
  int namingFailureLine_ = 0;
};

namespace fs = std::filesystem;

// One path for a file that may not exist yet: its directories resolved.
std::string Resolved(const std::string& path) {
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : resolved.string();
}

bool SameOutput(const std::string& a, const std::string& b) { return SameFile(a, b) || Resolved(a) == Resolved(b); }

// With --replace, a case file of a row would replace the list itself when the
// list is a case file of --into, or one there leads to it: its name, or "".
std::string ListAmongCaseFiles(const std::string& listPath, const std::string& into) {
  const fs::path list = Resolved(listPath);
  if (ReadAsCaseOrUnitFile(list.string()) == "case file" && SameOutput(list.parent_path().string(), into))
    return list.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(into, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkEc;
    if (!it->is_symlink(linkEc) || ReadAsCaseOrUnitFile(it->path().string()) != "case file") continue;
    if (SameFile(it->path().string(), listPath)) return it->path().filename().string();
  }
  return "";
}

// Why the outputs of the run would overwrite each other, the list or a case
// or unit file; "" when they would not. Known before anything is written.
std::string OutputsClash(const std::string& listPath, const SizeOptions& options, bool tableToStandardOutput) {
  const bool printerFile = options.printer && options.printer->NamesFile();
  // Under --size, --table names the table's file, never case files.
  if (!tableToStandardOutput)
    if (const std::string kind = ReadAsCaseOrUnitFile(options.tablePath); !kind.empty())
      return "--table " + options.tablePath + ": a " + kind +
             " name; with --size, --table FILE names the file of the summary table";
  if (printerFile)
    if (const std::string kind = ReadAsCaseOrUnitFile(options.printer->path); !kind.empty())
      return "--printer " + options.printer->path + ": the data sheets would go into a " + kind + "; choose another";
  const bool tableOverList = !InputUnderOutput({listPath}, options.tablePath).empty();
  if (tableOverList || (options.printer && !InputUnderPrinter({listPath}, *options.printer).empty()))
    return std::string("the ") + (tableOverList ? "table" : "data sheets") + " would be written into the meter list " +
           listPath + "; choose another";
  if (options.printer && options.printer->kind == PrinterTarget::Kind::kStandardOutput && tableToStandardOutput)
    return "the data sheets and the table would both go to standard output; give --table FILE";
  if (printerFile && !tableToStandardOutput && SameOutput(options.tablePath, options.printer->path))
    return "the table and the data sheets would both be written to " + options.tablePath + "; choose another";
  if (options.replace)
    if (const std::string name = ListAmongCaseFiles(listPath, options.into); !name.empty())
      return "the meter list " + listPath + " is the case file " + name + " of --into " + options.into +
             ", which --replace would overwrite; move or rename the list";
  return "";
}

// The list opened and its header read, before anything is written; nullptr
// when it cannot be (said on standard error).
std::unique_ptr<ListSource> OpenList(const std::string& listPath, ListHeader& header) {
  std::unique_ptr<ListSource> source;
  std::vector<std::string> fields;
  std::string error;
  try {
    source = std::make_unique<ListSource>(listPath);
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return nullptr;
  }
  if (!source->Header(fields, error)) {
    std::fprintf(stderr, "ventaro: %s:1: %s\n", listPath.c_str(), ShownText(error).c_str());
    return nullptr;
  }
  ListHeaderRead read = ReadListHeader(fields);
  if (!read.ok) {
    std::fprintf(stderr, "ventaro: %s:1: %s\n", listPath.c_str(), ShownText(read.error).c_str());
    return nullptr;
  }
  header = std::move(read.header);
  return source;
}

// The first pass of a PDF document of the list's sheets: the rows built as
// the run builds them, named by a namer of their own, nothing written. Only
// a regular file can be read twice.
std::shared_ptr<const DocumentIndex> PlanListDocument(const std::string& listPath, const SizeOptions& options,
                                                      DecimalSign decimal) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(listPath, ec)) return nullptr;
  ListHeader header;
  std::unique_ptr<ListSource> source = OpenList(listPath, header);
  if (!source) return nullptr;
  // Names that cannot be kept end the plan; the run then says why.
  std::optional<CaseNamer> namer;
  try {
    namer.emplace(options.into, options.names);
  } catch (const TrapError&) {
    return nullptr;
  }
  FlowSolver solver;
  struct Quiet : MessageSink {
    void ShowMessage(const std::string&, MessageKind) override {}
  } quiet;
  PdfDocumentPlan plan(options.context, options.sheetSettings, SystemToday());
  for (CsvRecord record; source->Next(record);) {
    const ListRowRead row = ReadListRow(header, record, decimal);
    if (!row.ok) continue;
    std::string nameError;
    const std::string name = ListCaseName(row.row, nameError);
    if (name.empty()) continue;
    CaseNamer::Named named;
    try {
      named = namer->Name(name, record.line);
    } catch (const TrapError&) {
      return nullptr;
    }
    if (!named.error.empty() || (named.exists && !options.replace)) continue;
    ListCase built = BuildListCase(header, row.row, solver, options.context, quiet);
    if (!built.ok) continue;
    built.record.caseFileName = named.name;
    plan.Add(built.units, built.record);
  }
  return plan.Finish();
}

}  // namespace

int RunBatchSize(const std::string& listPath, const SizeOptions& options) {
  const bool tableToStandardOutput = options.tablePath.empty() || options.tablePath == "-";
  if (const std::string clash = OutputsClash(listPath, options, tableToStandardOutput); !clash.empty()) {
    std::fprintf(stderr, "ventaro: %s\n", clash.c_str());
    return 2;
  }
  const ListSurvey survey = ListSurveyor(listPath, options.decimal).Run();
  if (!survey.refusal.empty()) {
    const bool atLine = survey.refusal.front() >= '0' && survey.refusal.front() <= '9';
    if (survey.unreadable)
      std::fprintf(stderr, "ventaro: %s\n", survey.refusal.c_str());
    else
      std::fprintf(stderr, "ventaro: %s%s%s\n", listPath.c_str(), atLine ? ":" : ": ",
                   ShownText(survey.refusal).c_str());
    return 2;
  }
  ListHeader header;
  std::unique_ptr<ListSource> source = OpenList(listPath, header);
  if (!source) return 2;
  std::error_code ec;
  if (!std::filesystem::is_directory(options.into, ec)) {
    std::fprintf(stderr, "ventaro: --into %s: not a directory\n", options.into.c_str());
    return 2;
  }
  std::optional<CaseNamer> namer;
  try {
    namer.emplace(options.into, options.names);
  } catch (const TrapError& e) {
    std::fprintf(stderr, "ventaro: %s\n", e.what());
    return 1;
  }

  const bool sheetsToStandardOutput = options.printer && options.printer->kind == PrinterTarget::Kind::kStandardOutput;
  const bool writesStandardOutput = tableToStandardOutput || sheetsToStandardOutput;
  const std::size_t rows = survey.rows;
  std::unique_ptr<TableOutput> out = OpenTableOutput(options.tablePath, options.printerOptions.timeout);
  if (!out) return 1;
  BatchReport report(stderr, rows, BatchReport::ProgressWanted(rows, writesStandardOutput));

  FlowSolver solver;  // the pipeline's: the rows whose case file was not written, the sheets
  SafeFileBatch files(options.into, options.replace);
  TableSink table(std::move(out), report, solver, options.context, options.tableSeparator);
  std::optional<SheetSink> sheets;
  if (options.printer)
    sheets.emplace(*options.printer, options.printerOptions, report, solver, options.context, false,
                   options.sheetSettings);
  // A PDF document's pages are counted first, so each can say "of N" and a cover can index them.
  if (sheets && options.printer->kind == PrinterTarget::Kind::kPdfDocument)
    if (std::shared_ptr<const DocumentIndex> index = PlanListDocument(listPath, options, survey.decimal))
      sheets->SetIndex(index);
  BatchPipeline pipeline(report, {&files, &table, sheets ? &*sheets : nullptr}, MainOutput::kCaseFiles);

  RowBuilder builder(listPath, header, survey.decimal, options, *namer, files, table);
  const unsigned threads = JobsOrCores(options.jobs);
  Solvers solvers(threads);
  std::vector<RowInFlight> window(kWindow);
  // Each row's file is written by the thread that built it. Once there are
  // enough of them they are sealed and committed on a thread of their own,
  // while the next rows are built and written; their items wait in the
  // pipeline, and go out with the failures once that commit is done.
  std::thread committer;
  std::vector<SafeFileBatch::Failure> failures;
  std::size_t sealedItems = 0;
  const auto committed = [&] {
    if (!committer.joinable()) return;
    committer.join();
    pipeline.Committed(std::move(failures), sealedItems);
  };
  for (;;) {
    std::size_t n = 0;
    for (bool more = true; n < kWindow && more; n += more) {
      window[n] = RowInFlight{};
      more = !builder.namingFailed() && source->Next(window[n].record);
    }
    if (n == 0) break;
    RunSteps(n, threads, [&](std::size_t i, unsigned) { builder.Read(window[i]); });
    for (std::size_t i = 0; i < n; ++i)
      if (!builder.Name(window[i])) n = i;
    RunSteps(n, threads, [&](std::size_t i, unsigned worker) {
      builder.Build(window[i], solvers[worker]);
      builder.WriteFile(window[i]);
    });
    for (std::size_t i = 0; i < n; ++i) pipeline.Add(std::move(window[i].item));
    if (files.pending() >= BatchPipeline::kCommitEvery || files.full()) {
      committed();
      files.Seal();
      sealedItems = pipeline.waiting();
      committer = std::thread([&files, &failures] { failures = files.CommitSealed(); });
    }
  }
  committed();
  int line = 0;  // where the rows stopped before the end
  if (const std::string& failure = builder.NamingFailure(line); !failure.empty())
    pipeline.Add(builder.Rest(line, failure));
  else if (const std::string rest = source->Failure(line); !rest.empty())
    pipeline.Add(builder.Rest(line, rest));
  return pipeline.Finish();
}

}  // namespace ventaro
