#pragma once
// The data sheets of a batch run, handed to the printer whole.
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

#include "print/printer.h"
#include "sheet/data_sheet.h"

namespace ventaro {

// Hands each data sheet on whole at its flush: one write per sheet instead
// of one per line, which is most of the cost of many sheets. A flush
// completes a PDF document, so for one the sheets are only passed on and the
// document is flushed once, after the last case (Finish).
class WholeSheets : public PrinterDestination {
 public:
  WholeSheets(std::unique_ptr<PrinterDestination> next, bool oneDocument)
      : next_(std::move(next)), oneDocument_(oneDocument) {}
  void Write(std::string_view bytes) override { pending_.append(bytes); }
  void Flush() override {
    PassOn();
    if (!oneDocument_) next_->Flush();
  }
  void Finish() {
    PassOn();
    if (oneDocument_) next_->Flush();
  }
  bool TakesPlots() const override { return next_->TakesPlots(); }
  // A chart belongs to the page being printed: the lines before it go first.
  void Plot(const PlotData& plot) override {
    PassOn();
    next_->Plot(plot);
  }
  void Form(const FormPage& form) override {
    PassOn();
    next_->Form(form);
  }
  void Index(const DocumentIndex& index) override {
    PassOn();
    next_->Index(index);
  }

 private:
  void PassOn() {
    std::string sheet;
    sheet.swap(pending_);
    if (!sheet.empty()) next_->Write(sheet);
  }
  std::unique_ptr<PrinterDestination> next_;
  bool oneDocument_;
  std::string pending_;
};

inline CalendarDate SystemToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace ventaro
