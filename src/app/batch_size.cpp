// ventaro --size LIST.csv: case files, the summary table and data sheets of a meter list.
#include "app/batch_size.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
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
    if (reader_.failed()) return "a quoted field is not closed; the rest of the list is not read";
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

// The messages of one row: on standard error after LIST.csv:LINE, and kept
// for the row's cell of the table.
class RowMessages : public MessageSink {
 public:
  RowMessages(BatchReport& report, std::string prefix, std::vector<std::string>& kept,
              std::vector<CorrectedValue>& corrections)
      : report_(report), prefix_(std::move(prefix)), kept_(kept), corrections_(&corrections) {}
  void ShowMessage(const std::string& text, MessageKind = MessageKind::kNote) override {
    report_.Line(prefix_ + text);
    kept_.push_back(text);
  }
  void ShowCorrection(const std::string& text, const CorrectedValue& value) override {
    report_.Line(prefix_ + text);
    kept_.push_back(text);
    corrections_.Keep(value);
  }

 private:
  BatchReport& report_;
  std::string prefix_;
  std::vector<std::string>& kept_;
  KeptCorrections corrections_;
};

// One row of the list from its record to its case file: read, named, built
// and written (not yet committed). A row that fails is reported at once and
// goes on with its error.
class RowBuilder {
 public:
  RowBuilder(const std::string& listPath, const ListHeader& header, char separator, const SizeOptions& options,
             CaseNamer& namer, SafeFileBatch& files, FlowSolver& solver, BatchReport& report)
      : listPath_(listPath),
        header_(header),
        separator_(separator),
        options_(options),
        namer_(namer),
        files_(files),
        solver_(solver),
        report_(report) {}

  BatchItem Build(const CsvRecord& record) {
    BatchItem item = Started(record.line);
    RowMessages messages(report_, "ventaro: " + item.where + ": ", item.entry.messages, item.entry.corrections);
    const ListRowRead row = ReadListRow(header_, record, separator_);
    if (!row.ok) return Failed(std::move(item), row.error);
    std::string nameError;
    const std::string name = ListCaseName(row.row, nameError);
    if (name.empty()) return Failed(std::move(item), nameError);
    const CaseNamer::Named named = namer_.Name(name, record.line);
    if (named.renamedFrom != 0)
      messages.ShowMessage(name + ".CAS is the name of line " + std::to_string(named.renamedFrom) + "; written as " +
                           named.name + ".CAS");
    // A case file that would not be written is not computed either.
    if (named.exists && !options_.replace) return Failed(std::move(item), named.fileName + " exists; not replaced");

    ListCase built = BuildListCase(header_, row.row, solver_, options_.context, messages);
    if (!built.ok) return Failed(std::move(item), built.error);
    built.record.caseFileName = named.name;
    try {
      files_.Write(named.fileName, WriteCaseFile(built.units, built.record));
    } catch (const TrapError& e) {
      return Failed(std::move(item), e.what());
    }
    item.caseFile = named.fileName;
    // The current directory is not named, as case files on the command line are not.
    item.entry.file =
        options_.into == "." ? named.fileName : (std::filesystem::path(options_.into) / named.fileName).string();
    item.entry.read = item.entry.computed = true;
    item.entry.record = std::move(built.record);
    item.entry.units = std::move(built.units);
    return item;
  }

  // The rows after line that cannot be read.
  BatchItem Rest(int line, const std::string& error) { return Failed(Started(line), error); }

 private:
  BatchItem Started(int line) const {
    BatchItem item;
    item.where = listPath_ + ":" + std::to_string(line);
    item.entry.file = item.where;
    return item;
  }
  BatchItem Failed(BatchItem item, const std::string& error) {
    report_.Line("ventaro: " + item.where + ": " + error);
    item.entry.read = item.entry.computed = false;
    item.entry.error = error;
    return item;
  }

  const std::string& listPath_;
  const ListHeader& header_;
  char separator_;
  const SizeOptions& options_;
  CaseNamer& namer_;
  SafeFileBatch& files_;
  FlowSolver& solver_;
  BatchReport& report_;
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

// The first pass of a PDF document of the list's sheets: the rows built as
// the run builds them, named by a namer of their own, nothing written. Only
// a regular file can be read twice.
std::shared_ptr<const DocumentIndex> PlanListDocument(const std::string& listPath, const SizeOptions& options) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(listPath, ec)) return nullptr;
  ListHeader header;
  std::unique_ptr<ListSource> source = OpenList(listPath, header);
  if (!source) return nullptr;
  CaseNamer namer(options.into);
  FlowSolver solver;
  struct Quiet : MessageSink {
    void ShowMessage(const std::string&, MessageKind) override {}
  } quiet;
  PdfDocumentPlan plan(options.context, options.sheetSettings, SystemToday());
  for (CsvRecord record; source->Next(record);) {
    const ListRowRead row = ReadListRow(header, record, source->separator());
    if (!row.ok) continue;
    std::string nameError;
    const std::string name = ListCaseName(row.row, nameError);
    if (name.empty()) continue;
    const CaseNamer::Named named = namer.Name(name, record.line);
    if (named.exists && !options.replace) continue;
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

  FlowSolver solver;
  SafeFileBatch files(options.into, options.replace);
  TableSink table(std::move(out), report, solver, options.context);
  std::optional<SheetSink> sheets;
  if (options.printer)
    sheets.emplace(*options.printer, options.printerOptions, report, solver, options.context, false,
                   options.sheetSettings);
  // A PDF document's pages are counted first, so each can say "of N" and a cover can index them.
  if (sheets && options.printer->kind == PrinterTarget::Kind::kPdfDocument)
    if (std::shared_ptr<const DocumentIndex> index = PlanListDocument(listPath, options)) sheets->SetIndex(index);
  BatchPipeline pipeline(report, {&files, &table, sheets ? &*sheets : nullptr}, MainOutput::kCaseFiles);

  RowBuilder builder(listPath, header, source->separator(), options, namer, files, solver, report);
  for (CsvRecord record; source->Next(record);) pipeline.Add(builder.Build(record));
  int line = 0;
  if (const std::string failure = source->Failure(line); !failure.empty()) pipeline.Add(builder.Rest(line, failure));
  return pipeline.Finish();
}

}  // namespace ventaro
