// ventaro --size LIST.csv: case files, the summary table and data sheets of a meter list.
#include "app/batch_size.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>

#include "app/batch_pipeline.h"
#include "app/list_case.h"
#include "core/utf8.h"
#include "formats/case_file.h"
#include "formats/csv.h"
#include "formats/meter_list.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace ventaro {

namespace {

std::string Lower(std::string_view s) { return AsciiLower(s); }

// The rows of a meter list one at a time, read from the file piece by piece:
// the list is never held whole.
class ListSource {
 public:
  explicit ListSource(const std::string& path)
      : file_(std::make_unique<FileReader>(path)),
        reader_([this](char* buffer, std::size_t size) { return file_->Read(buffer, size); }) {}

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
      if (!reader_.Next(record)) return false;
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
  CsvReader reader_;
  std::string failure_;  // a read error
  int lastLine_ = 1;     // of the last row read
};

// How many rows the list has, its header left out, as the progress line counts them.
std::size_t CountRows(const std::string& path) {
  try {
    FileReader file(path);
    CsvReader reader([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); });
    std::size_t records = 0;
    for (CsvRecord record; reader.Next(record);) ++records;
    return (records > 0 ? records - 1 : 0) + (reader.failed() ? 1 : 0);
  } catch (const TrapError&) {
    return 0;
  }
}

// The case file names of the rows, in the list's order: the step that sees
// the rows one after the other, before each is built on its own. A plant's
// list has as many names as rows, so a name costs 16 bytes where it can: a
// short ASCII name without case is its own key, packed into 64 bits.
class CaseNamer {
 public:
  // The case files already in dir, by their name without case, as Load case finds them.
  explicit CaseNamer(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      const std::string name = entry.path().filename().string();
      if (!Lower(name).ends_with(".cas")) continue;
      Use& use = Find(Lower(name.substr(0, name.size() - 4)));
      use.file = static_cast<std::int32_t>(files_.size());
      files_.push_back(name);
    }
  }

  struct Named {
    std::string name;      // the case's name
    std::string fileName;  // NAME.CAS, or the file there whose name differs only in case
    bool exists = false;   // fileName is in the directory already
    int renamedFrom = 0;   // the line of the earlier row whose name this row had, or 0
  };

  // Two rows of one name both keep their case: the later one becomes
  // NAME_2, NAME_3, ...
  Named Name(const std::string& name, int line) {
    Named named;
    named.name = FreeName(name);
    if (named.name != name) named.renamedFrom = Find(Lower(name)).line;
    Use& use = Find(Lower(named.name));
    use.line = line;
    named.exists = use.file >= 0;
    named.fileName = named.exists ? files_[static_cast<std::size_t>(use.file)] : named.name + ".CAS";
    return named;
  }

 private:
  struct Use {
    std::int32_t line = 0;   // the row that took the name, 0 for none
    std::int32_t file = -1;  // the case file of that name in the directory (files_), -1 for none
  };
  struct Slot {
    std::uint64_t key = 0;  // 0: empty
    Use use;
  };

  // A name of up to 8 ASCII bytes as 64 bits (no name holds a NUL); 0 for any other.
  static std::uint64_t PackedKey(std::string_view lower) {
    if (lower.empty() || lower.size() > 8) return 0;
    std::uint64_t key = 0;
    for (unsigned char c : lower) {
      if (c >= 0x80) return 0;
      key = key << 8 | c;
    }
    return key;
  }

  // The entry of a name (without case), made when it has none.
  Use& Find(const std::string& lower) {
    const std::uint64_t key = PackedKey(lower);
    if (key == 0) return others_[lower];
    if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
    Slot& slot = Probe(slots_, key);
    if (slot.key == 0) {
      slot.key = key;
      ++used_;
    }
    return slot.use;
  }
  bool Taken(const std::string& name) const {
    const std::string lower = Lower(name);
    const std::uint64_t key = PackedKey(lower);
    if (key == 0) {
      const auto found = others_.find(lower);
      return found != others_.end() && found->second.line != 0;
    }
    if (slots_.empty()) return false;
    const Slot& slot = Probe(const_cast<std::vector<Slot>&>(slots_), key);
    return slot.key != 0 && slot.use.line != 0;
  }
  static Slot& Probe(std::vector<Slot>& slots, std::uint64_t key) {
    const std::size_t mask = slots.size() - 1;
    // A 64-bit mix, since packed names differ mostly in their last bytes.
    std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
    h ^= h >> 29;
    for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask)
      if (slots[i].key == key || slots[i].key == 0) return slots[i];
  }
  void Grow() {
    std::vector<Slot> bigger(slots_.empty() ? 1024 : slots_.size() * 2);
    for (const Slot& slot : slots_)
      if (slot.key != 0) Probe(bigger, slot.key) = slot;
    slots_ = std::move(bigger);
  }

  // A name not yet taken by an earlier row: NAME, else NAME cut so that "_2",
  // "_3", ... still fit the Save dialog's 8 characters. Each base name
  // remembers the next suffix to try, so many rows of one name stay linear.
  std::string FreeName(const std::string& name) {
    if (!Taken(name)) return name;
    int& next = nextSuffix_[Lower(name)];
    for (int n = std::max(next, 2);; ++n) {
      const std::string suffix = "_" + std::to_string(n);
      const std::string base = CutUtf8(name, 8 - suffix.size());
      const std::string candidate = base + suffix;
      if (!Taken(candidate)) {
        next = n + 1;
        return candidate;
      }
    }
  }

  std::vector<Slot> slots_;  // open addressing over the packed names
  std::size_t used_ = 0;
  std::unordered_map<std::string, Use> others_;      // longer or non-ASCII names
  std::vector<std::string> files_;                   // the case files found in the directory
  std::unordered_map<std::string, int> nextSuffix_;  // of the names rows have shared
};

// The messages of one row: for standard error after LIST.csv:LINE, and kept
// for the row's cell of the table.
class RowMessages : public MessageSink {
 public:
  RowMessages(BatchItem& item) : item_(item), prefix_("ventaro: " + item.where + ": ") {}
  void ShowMessage(const std::string& text, MessageKind = MessageKind::kNote) override {
    item_.lines.push_back(prefix_ + text);
    item_.entry.messages.push_back(text);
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
  RowBuilder(const std::string& listPath, const ListHeader& header, char separator, const SizeOptions& options,
             CaseNamer& namer, SafeFileBatch& files)
      : listPath_(listPath), header_(header), separator_(separator), options_(options), namer_(namer), files_(files) {}

  void Read(RowInFlight& r) const {
    r.item = Started(r.record.line);
    ListRowRead read = ReadListRow(header_, r.record, separator_);
    r.record.fields.clear();
    if (!read.ok) return Failed(r, read.error);
    r.row = std::move(read.row);
    std::string nameError;
    r.name = ListCaseName(r.row, nameError);
    if (r.name.empty()) Failed(r, nameError);
  }

  void Name(RowInFlight& r) {
    if (r.failed) return;
    r.named = namer_.Name(r.name, r.record.line);
    if (r.named.renamedFrom != 0)
      RowMessages(r.item).ShowMessage(r.name + ".CAS is the name of line " + std::to_string(r.named.renamedFrom) +
                                      "; written as " + r.named.name + ".CAS");
    // A case file that would not be written is not computed either.
    if (r.named.exists && !options_.replace) Failed(r, r.named.fileName + " exists; not replaced");
  }

  // The case built and its file's contents made, with its table row.
  void Build(RowInFlight& r, FlowSolver& solver) {
    if (!r.failed) BuildCase(r, solver);
    r.row = ListRow{};
    r.item.tableRow = TableSink::Row(r.item.entry, solver, options_.context);
  }

  // Its file written, not yet committed: one thread, in any order.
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
    r.item.lines.push_back("ventaro: " + r.item.where + ": " + error);
    r.item.entry.read = r.item.entry.computed = false;
    r.item.entry.error = error;
    r.failed = true;
  }

  const std::string& listPath_;
  const ListHeader& header_;
  char separator_;
  const SizeOptions& options_;
  CaseNamer& namer_;
  SafeFileBatch& files_;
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
    std::fprintf(stderr, "ventaro: %s:1: %s\n", listPath.c_str(), error.c_str());
    return nullptr;
  }
  ListHeaderRead read = ReadListHeader(fields);
  if (!read.ok) {
    std::fprintf(stderr, "ventaro: %s:1: %s\n", listPath.c_str(), read.error.c_str());
    return nullptr;
  }
  header = std::move(read.header);
  return source;
}

}  // namespace

int RunBatchSize(const std::string& listPath, const SizeOptions& options) {
  const bool tableToStandardOutput = options.tablePath.empty() || options.tablePath == "-";
  if (const std::string clash = OutputsClash(listPath, options, tableToStandardOutput); !clash.empty()) {
    std::fprintf(stderr, "ventaro: %s\n", clash.c_str());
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
  CaseNamer namer(options.into);

  const bool sheetsToStandardOutput = options.printer && options.printer->kind == PrinterTarget::Kind::kStandardOutput;
  const bool writesStandardOutput = tableToStandardOutput || sheetsToStandardOutput;
  // Only a progress line needs the number of rows before they are read.
  const std::size_t rows = BatchReport::ProgressPossible(writesStandardOutput) ? CountRows(listPath) : 0;
  std::unique_ptr<TableOutput> out = OpenTableOutput(options.tablePath, options.printerOptions.timeout);
  if (!out) return 1;
  BatchReport report(stderr, rows, BatchReport::ProgressWanted(rows, writesStandardOutput));

  FlowSolver solver;  // the pipeline's: the rows whose case file was not written, the sheets
  SafeFileBatch files(options.into, options.replace);
  TableSink table(std::move(out), report, solver, options.context);
  std::optional<SheetSink> sheets;
  if (options.printer)
    sheets.emplace(*options.printer, options.printerOptions, report, solver, options.context, false,
                   options.sheetSettings);
  BatchPipeline pipeline(report, {&files, &table, sheets ? &*sheets : nullptr}, MainOutput::kCaseFiles);

  RowBuilder builder(listPath, header, source->separator(), options, namer, files);
  const unsigned threads = JobsOrCores(options.jobs);
  Solvers solvers(threads);
  // Two windows: the files of one are written on a thread of their own while
  // the next is read and built; then the first is handed on.
  std::vector<RowInFlight> windows[2] = {std::vector<RowInFlight>(kWindow), std::vector<RowInFlight>(kWindow)};
  std::size_t sizes[2] = {0, 0};
  std::thread writer;
  // The writer commits the files once there are enough of them, beside the
  // building of the next window; the items take the failures when handed on.
  bool committed = false;
  std::vector<SafeFileBatch::Failure> failures;
  const auto handOn = [&](int w) {
    if (writer.joinable()) writer.join();
    for (std::size_t i = 0; i < sizes[w]; ++i) pipeline.Add(std::move(windows[w][i].item));
    sizes[w] = 0;
    if (committed) pipeline.Committed(std::move(failures));
    committed = false;
  };
  for (int w = 0;; w = 1 - w) {
    std::vector<RowInFlight>& window = windows[w];
    std::size_t n = 0;
    for (bool more = true; n < kWindow && more; n += more) {
      window[n] = RowInFlight{};
      more = source->Next(window[n].record);
    }
    RunSteps(n, threads, [&](std::size_t i, unsigned) { builder.Read(window[i]); });
    for (std::size_t i = 0; i < n; ++i) builder.Name(window[i]);
    RunSteps(n, threads, [&](std::size_t i, unsigned worker) { builder.Build(window[i], solvers[worker]); });
    handOn(1 - w);
    sizes[w] = n;
    if (n == 0) break;
    writer = std::thread([&window, n, &builder, &files, &committed, &failures] {
      for (std::size_t i = 0; i < n; ++i) builder.WriteFile(window[i]);
      if (files.pending() >= BatchPipeline::kCommitEvery) {
        failures = files.Commit();
        committed = true;
      }
    });
  }
  int line = 0;
  if (const std::string failure = source->Failure(line); !failure.empty()) pipeline.Add(builder.Rest(line, failure));
  return pipeline.Finish();
}

}  // namespace ventaro
