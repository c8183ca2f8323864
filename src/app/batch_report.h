#pragma once
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/message_sink.h"

namespace ventaro {

// Standard error of a batch run: message lines and, when asked for, one
// progress line ("ventaro: 120/5000 cases, 2 failed") that rewrites itself
// at most ten times a second and stays, complete, at the end.
class BatchReport {
 public:
  BatchReport(std::FILE* out, std::size_t total, bool showProgress);

  // Progress is shown when standard error is a terminal and there are more
  // than a few dozen cases, but not over output that goes to the same
  // terminal through standard output.
  static bool ProgressWanted(std::size_t total, bool writesStandardOutput);
  static constexpr std::size_t kProgressAbove = 40;
  // Whether it would be, with cases enough: the cases need counting only then.
  static bool ProgressPossible(bool writesStandardOutput);

  // A whole line of its own, above the progress line.
  void Line(std::string_view text);
  void CaseDone(bool failed);
  // The progress line complete, ended with a newline.
  void Finish();

  std::size_t failures() const { return failures_; }

 private:
  void Draw();

  std::FILE* out_;
  std::size_t total_;
  bool progress_;
  bool finished_ = false;
  std::size_t done_ = 0;
  std::size_t failures_ = 0;
  std::chrono::steady_clock::time_point drawn_;
};

// The corrections of given values a case's build says, kept for the table
// and the report. Each names its values (ShowCorrection); a correction said
// as a text alone changes no given value (the steam rule's flow unit).
class KeptCorrections {
 public:
  explicit KeptCorrections(std::vector<CorrectedValue>* kept) : kept_(kept) {}
  void Keep(const CorrectedValue& value) {
    if (kept_) kept_->push_back(value);
  }

 private:
  std::vector<CorrectedValue>* kept_;
};

// Messages as lines of a report, each after a prefix ("A.CAS: "); the
// corrections also kept where given.
class ReportedMessages : public MessageSink {
 public:
  ReportedMessages(BatchReport& report, std::string prefix, std::vector<CorrectedValue>* corrections = nullptr)
      : report_(report), prefix_(std::move(prefix)), kept_(corrections) {}
  void ShowMessage(const std::string& text, MessageKind) override { report_.Line(prefix_ + text); }
  void ShowCorrection(const std::string& text, const CorrectedValue& value) override {
    report_.Line(prefix_ + text);
    kept_.Keep(value);
  }

 private:
  BatchReport& report_;
  std::string prefix_;
  KeptCorrections kept_;
};

}  // namespace ventaro
