#include "case/pipe_tables.h"

#include <array>

namespace ventaro {
namespace {

// Sizes " 2 IN" to "24 IN".
constexpr std::array<float, 12> kAsaSch40 = {0.0525f, 0.07793f, 0.10226f, 0.15405f, 0.2027f, 0.2545f,
                                             0.3032f, 0.3334f,  0.381f,   0.4287f,  0.4779f, 0.5747f};
constexpr std::array<float, 12> kAsaSch80 = {0.04925f, 0.07366f, 0.09718f, 0.1463f, 0.1937f, 0.2429f,
                                             0.289f,   0.3175f,  0.3636f,  0.4096f, 0.4556f, 0.54767f};

// Sizes "NW  50" to "NW 500".
constexpr std::array<float, 10> kDinNd25 = {0.0523f, 0.0809f, 0.1063f, 0.1583f, 0.2091f,
                                            0.2618f, 0.3113f, 0.3414f, 0.3904f, 0.4904f};
constexpr std::array<float, 10> kDinNd40 = {0.0523f, 0.0809f, 0.1031f, 0.1557f, 0.2049f,
                                            0.2588f, 0.3079f, 0.338f,  0.3864f, 0.483f};
constexpr std::array<float, 10> kDinNd64 = {0.0523f, 0.0789f, 0.0983f, 0.1541f, 0.2031f,
                                            0.2554f, 0.3019f, 0.3306f, 0.378f,  0.473f};

}  // namespace

std::span<const float> AsaDiameters(std::int16_t schedule) {
  switch (schedule) {
    case 1:
      return kAsaSch40;
    case 2:
      return kAsaSch80;
    default:
      return {};
  }
}

std::span<const float> DinDiameters(std::int16_t pressureClass) {
  switch (pressureClass) {
    case 1:
      return kDinNd25;
    case 2:
      return kDinNd40;
    case 3:
      return kDinNd64;
    default:
      return {};
  }
}

namespace {

const AsmePipeSize* AsmeSize(std::int16_t size) {
  const std::span<const AsmePipeSize> sizes = AsmePipeSizes();
  if (size < 1 || static_cast<std::size_t>(size) > sizes.size()) return nullptr;
  return &sizes[static_cast<std::size_t>(size) - 1];
}

}  // namespace

std::string MilsText(int mils) {
  std::string fraction = std::to_string(mils % 1000);
  fraction.insert(0, 3 - fraction.size(), '0');
  return std::to_string(mils / 1000) + "." + fraction;
}

std::vector<std::int16_t> AsmeSchedulesOf(std::int16_t size) {
  std::vector<std::int16_t> schedules;
  if (const AsmePipeSize* s = AsmeSize(size))
    for (int k = 0; k < kAsmeScheduleCount; ++k)
      if (s->wallMils[static_cast<std::size_t>(k)] > 0) schedules.push_back(static_cast<std::int16_t>(k + 1));
  return schedules;
}

float AsmeDiameter(std::int16_t size, std::int16_t schedule) {
  const AsmePipeSize* s = AsmeSize(size);
  if (!s || schedule < 1 || schedule > kAsmeScheduleCount) return 0;
  const int wall = s->wallMils[static_cast<std::size_t>(schedule) - 1];
  if (wall <= 0) return 0;
  // Whole thousandths of an inch to metres, rounded once.
  return static_cast<float>((s->outsideMils - 2 * wall) * 25.4e-6);
}

float StandardPipeDiameter(PipeKind pipe, std::int16_t schedule, std::int16_t size) {
  if (pipe == PipeKind::kAsme) return AsmeDiameter(size, schedule);
  std::span<const float> list;
  if (pipe == PipeKind::kAsa) list = AsaDiameters(schedule);
  if (pipe == PipeKind::kDin) list = DinDiameters(schedule);
  if (size < 1 || static_cast<std::size_t>(size) > list.size()) return 0;
  return list[static_cast<std::size_t>(size) - 1];
}

}  // namespace ventaro
