#include "app/batch_report.h"

#include <unistd.h>

namespace ventaro {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr const char* kClearLine = "\r\033[K";

}  // namespace

BatchReport::BatchReport(std::FILE* out, std::size_t total, bool showProgress)
    : out_(out), total_(total), progress_(showProgress) {
  if (progress_) Draw();
}

bool BatchReport::ProgressWanted(std::size_t total, bool writesStandardOutput) {
  return total > kProgressAbove && ProgressPossible(writesStandardOutput);
}

bool BatchReport::ProgressPossible(bool writesStandardOutput) {
  return ::isatty(STDERR_FILENO) && !(writesStandardOutput && ::isatty(STDOUT_FILENO));
}

void BatchReport::Line(std::string_view text) {
  if (progress_) std::fputs(kClearLine, out_);
  std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
  if (progress_) Draw();
}

void BatchReport::CaseDone(bool failed) {
  ++done_;
  if (failed) ++failures_;
  // Counts go on between draws; the last case is drawn whatever the time, so the total shown is
  // right.
  if (progress_ && (done_ == total_ || std::chrono::steady_clock::now() - drawn_ >= kRedrawEvery)) Draw();
}

void BatchReport::Finish() {
  if (!progress_ || finished_) return;
  finished_ = true;
  Draw();
  std::fputc('\n', out_);
  std::fflush(out_);
}

void BatchReport::Draw() {
  std::fprintf(out_, "%sventaro: %zu/%zu cases, %zu failed", kClearLine, done_, total_, failures_);
  std::fflush(out_);
  drawn_ = std::chrono::steady_clock::now();
}

}  // namespace ventaro
