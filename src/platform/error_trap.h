#pragma once
#include <stdexcept>
#include <string>

namespace ventaro {

// Error codes the trap knows by name.
namespace trap {
inline constexpr int kPrinterTimeout = 24;      // the printer takes nothing (device time-out)
inline constexpr int kPrinterFault = 25;        // the printer failed with the printout (device fault)
inline constexpr int kPrinterOutOfPaper = 27;   // no room left for the printout
inline constexpr int kPrinterUnavailable = 68;  // the printer cannot be opened or started (device unavailable)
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
