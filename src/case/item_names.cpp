#include "case/item_names.h"

#include <string>
#include <vector>

#include "case/pipe_tables.h"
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

std::span<const ItemName> AsmeSizeNames() {
  static const std::vector<std::string> kDescriptions = [] {
    std::vector<std::string> texts;
    for (const AsmePipeSize& size : AsmePipeSizes())
      texts.push_back("Outside diameter " + MilsText(size.outsideMils) + " in");
    return texts;
  }();
  static const std::vector<ItemName> kNames = [] {
    std::vector<ItemName> names;
    for (std::size_t i = 0; i < AsmePipeSizes().size(); ++i)
      names.push_back({AsmePipeSizes()[i].name, kDescriptions[i].c_str()});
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
    case NameList::kAsmeSizes:
      return AsmeSizeNames();
    case NameList::kAsmeSchedules:
      return kAsmeScheduleNames;
  }
  return {};
}

}  // namespace ventaro
