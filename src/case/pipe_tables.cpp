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

float StandardPipeDiameter(PipeKind pipe, std::int16_t schedule, std::int16_t size) {
  std::span<const float> list;
  if (pipe == PipeKind::kAsa) list = AsaDiameters(schedule);
  if (pipe == PipeKind::kDin) list = DinDiameters(schedule);
  if (size < 1 || static_cast<std::size_t>(size) > list.size()) return 0;
  return list[static_cast<std::size_t>(size) - 1];
}

}  // namespace ventaro
