// Unit file reader on arbitrary bytes: no crash, no hang, finite factors, and
// a set that reads back survives another write and read unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/unit_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ventaro::UnitFileRead read = ventaro::ReadUnitFile(text);
  if (!read.ok) {
    if (read.error.rfind("Line ", 0) != 0) __builtin_trap();
    return 0;
  }
  const ventaro::UnitSet& u = read.units;
  for (float f : {u.flowFactor, u.pressureFactor, u.diffPressureFactor, u.lengthFactor, u.velocityFactor,
                  u.densityFactor, u.viscosityFactor})
    if (!std::isfinite(f)) __builtin_trap();
  const ventaro::UnitFileRead back = ventaro::ReadUnitFile(ventaro::WriteUnitFile(u));
  if (!back.ok || !(back.units == u)) __builtin_trap();
  return 0;
}
