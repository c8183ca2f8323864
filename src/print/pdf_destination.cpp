// The PDF printer destination: collects pages, writes the document whole.
#include "print/pdf_destination.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/error_trap.h"
#include "platform/file_system.h"
#include "print/pdf_render.h"

namespace ventaro {

namespace {

[[noreturn]] void PdfFault(const std::string& what) { throw TrapError(trap::kPrinterTimeout, "printer: " + what); }

class PdfDestination : public PrinterDestination {
 public:
  explicit PdfDestination(const std::string& path) : path_(path) {
    // A path that cannot take a file is reported before anything is printed.
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) dir = ".";
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0) PdfFault("cannot write " + path + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) PdfFault("cannot write " + path + ": " + std::strerror(ENOTDIR));
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      PdfFault("cannot write " + path + ": " + std::strerror(EISDIR));
  }

  void Write(std::string_view bytes) override {
    pending_.append(bytes);
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::string line = pending_.substr(start, end - start);
      if (line == "\f") {
        EndPage();
      } else {
        current_.lines.push_back(std::move(line));
        changed_ = true;
      }
    }
    pending_.erase(0, start);
  }

  bool TakesPlots() const override { return true; }
  void Plot(const PlotData& plot) override {
    current_.plots.push_back(plot);
    changed_ = true;
  }

  void Flush() override {
    if (!changed_) return;
    std::vector<PdfPage> pages = pages_;
    if (!Empty(current_)) pages.push_back(current_);
    changed_ = false;
    if (pages.empty()) return;
    std::string document;
    try {
      document = RenderPdfDocument(pages, std::filesystem::path(path_).stem().string());
    } catch (const std::exception& e) {
      changed_ = true;
      PdfFault("cannot make the PDF document " + path_ + ": " + e.what());
    }
    try {
      WriteFileSafely(path_, document);
    } catch (const TrapError& e) {
      changed_ = true;
      PdfFault(e.what());
    }
  }

 private:
  static bool Empty(const PdfPage& page) {
    if (!page.plots.empty()) return false;
    for (const std::string& line : page.lines)
      if (line.find_first_not_of(' ') != std::string::npos) return false;
    return true;
  }
  // A form feed on a page with nothing on it adds no blank sheet.
  void EndPage() {
    if (!Empty(current_)) pages_.push_back(std::move(current_));
    current_ = PdfPage{};
  }

  std::string path_;
  std::string pending_;  // bytes after the last line end
  std::vector<PdfPage> pages_;
  PdfPage current_;
  bool changed_ = false;  // lines or charts since the document was last written
};

}  // namespace

bool IsPdfDestination(std::string_view destination) {
  if (destination.size() < 4) return false;
  std::string_view ext = destination.substr(destination.size() - 4);
  return ext[0] == '.' && (ext[1] | 0x20) == 'p' && (ext[2] | 0x20) == 'd' && (ext[3] | 0x20) == 'f';
}

std::unique_ptr<PrinterDestination> OpenPdfDestination(const std::string& path) {
  if (!PdfRenderingBuiltIn())
    PdfFault("this program was built without PDF output (VENTARO_PDF=OFF); cannot write " + path);
  return std::make_unique<PdfDestination>(path);
}

}  // namespace ventaro
