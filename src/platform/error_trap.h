#pragma once
#include <stdexcept>
#include <string>

namespace ventaro {

// Error codes the trap knows by name.
namespace trap {
inline constexpr int kPrinterTimeout = 24;
inline constexpr int kPrinterOutOfPaper = 27;
inline constexpr int kDiskFull = 61;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMedia = 72;
}  // namespace trap

// A file or printer failure on its way to the error trap of the menu loop.
class TrapError : public std::runtime_error {
 public:
  TrapError(int code, const std::string& detail) : std::runtime_error(detail), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

}  // namespace ventaro
