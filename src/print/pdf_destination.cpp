// The PDF printer destination: pages drawn as they come into a file that
// replaces the document when complete.
#include "print/pdf_destination.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/error_text.h"
#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "print/pdf_render.h"

namespace ventaro {

namespace {

[[noreturn]] void PdfFault(PrinterFaultCause cause, const std::string& what) { throw PrinterError(cause, what); }

// A failure of the document's file as a printer fault.
PrinterFaultCause CauseOf(const TrapError& e, bool opening) {
  if (const auto* printer = dynamic_cast<const PrinterError*>(&e)) return printer->cause();
  if (e.code() == trap::kDiskFull) return PrinterFaultCause::kDiskFull;
  return opening ? PrinterFaultCause::kCannotOpen : PrinterFaultCause::kWriteFailed;
}

// The key of a document: the same file whatever the current directory was when it was named.
std::string DocumentKey(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  return absolute.lexically_normal().string();
}

class PdfDestination : public PrinterDestination {
 public:
  PdfDestination(const std::string& path, const PrinterOptions& options)
      : path_(path),
        key_(DocumentKey(path)),
        title_(std::filesystem::path(path).stem().string()),
        timeout_(options.timeout) {
    if (options.pdfDocuments)
      documents_ = options.pdfDocuments;
    else if (!options.pdfStreamed)
      documents_ = std::make_shared<PdfDocuments>();
    // A path that cannot take a file is reported before anything is printed.
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    struct stat st {};
    const auto cannot = [&](int err) {
      PdfFault(PrinterFaultCause::kCannotOpen, "cannot write " + path + ": " + ErrorText(err));
    };
    if (::stat(dir.c_str(), &st) != 0) cannot(errno);
    if (!S_ISDIR(st.st_mode)) cannot(ENOTDIR);
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) cannot(EISDIR);
  }

  void Write(std::string_view bytes) override {
    Guarded([&] {
      pending_.append(bytes);
      std::size_t start = 0;
      for (std::size_t end; (end = pending_.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = pending_.substr(start, end - start);
        if (line == "\f")
          EndPage();
        else
          current_.lines.push_back(std::move(line));
      }
      pending_.erase(0, start);
    });
  }

  bool TakesPlots() const override { return true; }
  void Plot(const PlotData& plot) override {
    Guarded([&] { current_.plots.push_back(plot); });
  }

  // A form or an index takes a sheet of its own: the page begun ends first.
  void Form(const FormPage& form) override {
    Guarded([&] {
      EndPage();
      PdfPage page;
      page.form = std::make_shared<const FormPage>(form);
      Push(std::move(page));
    });
  }
  void Index(const DocumentIndex& index) override {
    Guarded([&] {
      EndPage();
      // Pages drawn as they come need the total before the first is drawn.
      if (!renderer_) total_ = index.totalSheets;
      if (CoverSheets(index) == 0) return;
      PdfPage page;
      page.index = std::make_shared<const DocumentIndex>(index);
      Push(std::move(page));
    });
  }

  void Flush() override {
    Guarded([&] {
      EndPage();
      // Kept pages are drawn now, when the document's number of sheets is known.
      if (documents_ && !printout_.empty()) Begin();
      if (!renderer_) return;  // nothing new since the document was last complete
      renderer_->Finish();
      file_->Write(buffer_);
      buffer_.clear();
      file_->Commit();
      renderer_.reset();
      file_.reset();
      total_ = 0;
      if (documents_) documents_->Add(key_, std::move(printout_));
      printout_.clear();
    });
  }

 private:
  static bool Empty(const PdfPage& page) {
    if (!page.plots.empty() || page.form || page.index) return false;
    for (const std::string& line : page.lines)
      if (line.find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }

  // A form feed on a page with nothing on it adds no blank sheet.
  void EndPage() {
    if (!Empty(current_)) Push(std::move(current_));
    current_ = PdfPage{};
  }

  // A page of a printout whose pages are kept waits for the flush; else it is drawn now.
  void Push(PdfPage page) {
    if (documents_) {
      printout_.push_back(std::move(page));
      return;
    }
    if (!renderer_) Begin();
    renderer_->AddPage(page);
  }

  void Begin() {
    opening_ = true;
    file_ = std::make_unique<SafeFileWriter>(path_, timeout_);
    opening_ = false;
    // cairo hands over the document in small pieces: they go to the file in blocks.
    renderer_ = std::make_unique<PdfRenderer>(
        [this](std::string_view bytes) {
          buffer_.append(bytes);
          if (buffer_.size() >= kBlock) {
            file_->Write(buffer_);
            buffer_.clear();
          }
        },
        title_);
    if (!documents_) {
      renderer_->SetSheetTotal(total_);
      return;
    }
    const std::vector<PdfDocuments::Page> earlier = documents_->Pages(key_);
    int total = 0;
    for (const PdfDocuments::Page& page : earlier) total += SheetsOf(*page);
    for (const PdfPage& page : printout_) total += SheetsOf(page);
    renderer_->SetSheetTotal(total);
    for (const PdfDocuments::Page& page : earlier) renderer_->AddPage(*page);
    for (const PdfPage& page : printout_) renderer_->AddPage(page);
  }

  // Any failure gives up the printout: its temporary file goes, the document
  // on disk stays as the last complete printout left it, and the error trap
  // reports a printer error. Running out of memory is one of them.
  template <class Work>
  void Guarded(Work&& work) {
    PrinterFaultCause cause = PrinterFaultCause::kWriteFailed;
    std::string what;
    try {
      work();
      return;
    } catch (const TrapError& e) {
      cause = CauseOf(e, opening_);
      what = e.what();
      // Our own faults already say that they are the printer's.
      if (what.starts_with("printer: ")) what.erase(0, 9);
    } catch (const std::bad_alloc&) {
      Abandon();
      PdfFault(PrinterFaultCause::kNoMemory, "out of memory for the PDF document " + path_);
    } catch (const std::exception& e) {
      what = "cannot make the PDF document " + path_ + ": " + e.what();
    }
    Abandon();
    PdfFault(cause, what);
  }
  void Abandon() noexcept {
    opening_ = false;
    renderer_.reset();
    file_.reset();
    printout_.clear();
    printout_.shrink_to_fit();
    current_ = PdfPage{};
    pending_.clear();
    buffer_.clear();
  }

  std::string path_;
  std::string key_;
  std::string title_;
  std::chrono::milliseconds timeout_;        // for a FIFO or device of the document's name
  bool opening_ = false;                     // while the file is being opened
  int total_ = 0;                            // the sheets of a streamed document, when its index said
  std::shared_ptr<PdfDocuments> documents_;  // none: pages are let go once drawn
  std::string pending_;                      // bytes after the last line end
  PdfPage current_;
  std::vector<PdfPage> printout_;  // the pages since the last flush, for documents_, drawn at the flush
  static constexpr std::size_t kBlock = 1 << 16;
  std::string buffer_;  // what the file has yet to get
  std::unique_ptr<SafeFileWriter> file_;
  std::unique_ptr<PdfRenderer> renderer_;  // from the first page after a flush to the next flush
};

}  // namespace

bool IsPdfDestination(std::string_view destination) {
  if (destination.size() < 4) return false;
  std::string_view ext = destination.substr(destination.size() - 4);
  return ext[0] == '.' && (ext[1] | 0x20) == 'p' && (ext[2] | 0x20) == 'd' && (ext[3] | 0x20) == 'f';
}

std::vector<PdfDocuments::Page> PdfDocuments::Pages(const std::string& key) const {
  const std::lock_guard<std::mutex> hold(lock_);
  const auto found = pages_.find(key);
  return found == pages_.end() ? std::vector<Page>{} : found->second;
}

void PdfDocuments::Add(const std::string& key, std::vector<PdfPage> pages) {
  std::vector<Page> added;
  added.reserve(pages.size());
  for (PdfPage& page : pages) added.push_back(std::make_shared<const PdfPage>(std::move(page)));
  const std::lock_guard<std::mutex> hold(lock_);
  std::vector<Page>& kept = pages_[key];
  kept.insert(kept.end(), added.begin(), added.end());
}

void PdfSheetCount::Write(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t start = 0;
  for (std::size_t end; (end = pending_.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string_view line(pending_.data() + start, end - start);
    if (line == "\f") {
      EndPage();
      continue;
    }
    ++lines_;
    if (line.find_first_not_of(' ') != std::string_view::npos) marked_ = true;
  }
  pending_.erase(0, start);
}

void PdfSheetCount::Form(const FormPage&) {
  EndPage();
  ++sheets_;
}

void PdfSheetCount::Index(const DocumentIndex& index) {
  EndPage();
  sheets_ += CoverSheets(index);
}

// As the destination draws it: a page with nothing on it is no sheet.
void PdfSheetCount::EndPage() {
  if (marked_) sheets_ += std::max(1, (lines_ + pdf_layout::kLinesPerSheet - 1) / pdf_layout::kLinesPerSheet);
  lines_ = 0;
  marked_ = false;
}

std::unique_ptr<PrinterDestination> OpenPdfDestination(const std::string& path, const PrinterOptions& options) {
  if (!PdfRenderingBuiltIn())
    PdfFault(PrinterFaultCause::kCannotOpen,
             "this program was built without PDF output (VENTARO_PDF=OFF); cannot write " + path);
  return std::make_unique<PdfDestination>(path, options);
}

}  // namespace ventaro
