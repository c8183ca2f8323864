#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/error_trap.h"
#include "print/form_page.h"
#include "print/plot_data.h"

namespace ventaro {

class PdfDocuments;

// Why a printout failed. The user is told "Look after your printer" for
// every one of them (each cause has the trap's printer code of its kind,
// PrinterTrapCode); the cause and its detail are for the batch report and
// for the tests.
enum class PrinterFaultCause {
  kCannotOpen,        // the file or FIFO cannot be opened
  kCannotStart,       // the printer command cannot be run
  kWriteFailed,       // a write was refused (a reader that left, an I/O error)
  kDiskFull,          // no room for the printout (also the file-size limit)
  kNoAnswer,          // nothing taken, or the command not ended, within the time-out
  kCommandFailed,     // the command ended with a status other than 0 (status())
  kCommandSignalled,  // the command was ended by a signal (status() is its number)
  kNoCommand,         // "|" without a command
  kNoMemory,          // no memory left to make the printout (a PDF document)
};

// The trap's code of a cause: a printer that does not answer (24), that has
// no room left for the printout (27), that cannot be opened or started (68),
// or that failed with the printout (25).
constexpr int PrinterTrapCode(PrinterFaultCause cause) {
  switch (cause) {
    case PrinterFaultCause::kNoAnswer:
      return trap::kPrinterTimeout;
    case PrinterFaultCause::kDiskFull:
      return trap::kPrinterOutOfPaper;
    case PrinterFaultCause::kCannotOpen:
    case PrinterFaultCause::kCannotStart:
    case PrinterFaultCause::kNoCommand:
      return trap::kPrinterUnavailable;
    case PrinterFaultCause::kWriteFailed:
    case PrinterFaultCause::kCommandFailed:
    case PrinterFaultCause::kCommandSignalled:
    case PrinterFaultCause::kNoMemory:
      return trap::kPrinterFault;
  }
  return trap::kPrinterFault;
}

class PrinterError : public TrapError {
 public:
  PrinterError(PrinterFaultCause cause, const std::string& detail, int status = 0)
      : TrapError(PrinterTrapCode(cause), "printer: " + detail), cause_(cause), status_(status) {}
  PrinterFaultCause cause() const { return cause_; }
  int status() const { return status_; }

 private:
  PrinterFaultCause cause_;
  int status_;
};

// Where printed lines go: a file (appended), a command's standard input, or standard output.
class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;
  // Throws PrinterError when the destination cannot take the bytes.
  virtual void Write(std::string_view bytes) = 0;
  virtual void Flush() = 0;
  // Graphics beside the text: only destinations that draw pages take them.
  virtual bool TakesPlots() const { return false; }
  virtual void Plot(const PlotData&) {}
  // A page of boxes, on a sheet of its own: only destinations that draw take them.
  virtual void Form(const FormPage&) {}
  // A document's index: the number of its sheets, and with more than one
  // meter a cover that lists them. Given before the first page.
  virtual void Index(const DocumentIndex&) {}
};

// How long a destination may go without taking any of the printout before it
// counts as a printer that does not answer (error 24).
inline constexpr std::chrono::milliseconds kDefaultPrinterTimeout{30000};

struct PrinterOptions {
  // Bounds each write, the wait for a reader of a FIFO and the wait for a
  // printer command to end; the clock starts again whenever bytes go out.
  std::chrono::milliseconds timeout = kDefaultPrinterTimeout;
  // For the interactive program, whose terminal is its screen: a printer
  // command gets /dev/null as standard output and error and a session of its
  // own, so it can neither write over the screen nor take the keyboard.
  bool commandOffTerminal = false;
  // The run's PDF documents, where one program run prints more than once (the
  // interactive program): each printout to a PDF document adds its pages to
  // those of the run's earlier printouts to it. Without them a destination
  // keeps only its own (see OpenPdfDestination).
  std::shared_ptr<PdfDocuments> pdfDocuments = nullptr;
  // One long printout (batch --print): PDF pages are drawn into the file and
  // let go, so memory stays flat however many there are.
  bool pdfStreamed = false;
};

// Where printing goes, read once from the text that names it (an option, a
// variable): "" the default file VENTARO.PRN, "-" standard output,
// "|command" a command, a name ending in ".pdf" (any case) a PDF document,
// anything else a file the lines are appended to.
inline constexpr const char* kDefaultPrinterFile = "VENTARO.PRN";

struct PrinterTarget {
  enum class Kind { kFile, kStandardOutput, kCommand, kPdfDocument };
  Kind kind = Kind::kFile;
  std::string path = kDefaultPrinterFile;  // the file or the PDF document; for a command, its text after '|'

  static PrinterTarget Parse(std::string_view destination);
  // A file or a PDF document: a path that may lead to one of the inputs.
  bool NamesFile() const { return kind == Kind::kFile || kind == Kind::kPdfDocument; }
  bool operator==(const PrinterTarget&) const = default;
};

std::unique_ptr<PrinterDestination> OpenPrinterDestination(const PrinterTarget& target,
                                                           const PrinterOptions& options = {});

// The line printer model: columns from 1, CR LF line ends, form feed as a line of its own.
class Printer {
 public:
  explicit Printer(std::unique_ptr<PrinterDestination> destination);
  // Advances to column n with blanks; past it, ends the line first.
  void Column(int n);
  void Text(std::string_view text);
  void EndLine();
  void FormFeed();
  void Flush();
  // A chart for the current page; the text stream is not touched, so text
  // destinations print exactly what they would without it.
  bool TakesPlots() const;
  void Plot(const PlotData& plot);
  // A form or an index page for destinations that draw (TakesPlots): the
  // line begun ends first, and the text stream is not touched.
  void Form(const FormPage& form);
  void Index(const DocumentIndex& index);

 private:
  std::unique_ptr<PrinterDestination> destination_;
  std::string line_;
};

}  // namespace ventaro
