// Case file and state line readers on arbitrary bytes: no crash, no hang, and
// whatever reads back must survive another write and read unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/case_file.h"
#include "formats/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ventaro::CaseFileRead read = ventaro::ReadCaseFile(text);
  if (read.ok) {
    if (!read.error.empty()) __builtin_trap();
    const std::string again = ventaro::WriteCaseFile(read.units, read.record);
    const ventaro::CaseFileRead second = ventaro::ReadCaseFile(again);
    if (!second.ok || ventaro::WriteCaseFile(second.units, second.record) != again) __builtin_trap();
  } else if (read.error.empty() || read.error.rfind("Line ", 0) != 0) {
    __builtin_trap();
  }
  const ventaro::StateLineRead state = ventaro::ReadStateLine(text);
  if (state.ok) {
    const ventaro::StateLineRead back = ventaro::ReadStateLine(ventaro::WriteStateLine(state.state));
    if (!back.ok || back.state.screen.videoSegment != state.state.screen.videoSegment) __builtin_trap();
  }
  return 0;
}
