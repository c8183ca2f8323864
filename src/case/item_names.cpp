#include "case/item_names.h"

#include "engine/device_table.h"

namespace ventaro {

std::span<const ItemName> DeviceNames() {
  static const std::array<ItemName, kDeviceKindCount> kNames = [] {
    std::array<ItemName, kDeviceKindCount> names{};
    for (std::int16_t code = 1; code <= kDeviceKindCount; ++code)
      names[static_cast<std::size_t>(code - 1)] = {DeviceName(DeviceKindOfCode(code)),
                                                   DevicePickboxDescription(DeviceKindOfCode(code))};
    return names;
  }();
  return kNames;
}

std::span<const ItemName> NamedItems(NameList list) {
  switch (list) {
    case NameList::kFluids:
      return kFluidNames;
    case NameList::kMaterials:
      return kMaterialNames;
    case NameList::kPipeTypes:
      return kPipeTypeNames;
    case NameList::kAsaSchedules:
      return kAsaScheduleNames;
    case NameList::kAsaSizes:
      return kAsaSizeNames;
    case NameList::kDinPressures:
      return kDinPressureNames;
    case NameList::kDinSizes:
      return kDinSizeNames;
    case NameList::kDevices:
      return DeviceNames();
  }
  return {};
}

}  // namespace ventaro
