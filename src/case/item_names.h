#pragma once
// The names of the fluids, pipes, materials and devices a case is made of, as
// the pickboxes show them and a case file and a meter list name them.
#include <array>
#include <span>

namespace ventaro {

struct ItemName {
  const char* name;
  const char* description;  // the pickbox's line under the box; "" for none
};

// The named lists, numbered as the pickboxes that show them. An item's number
// is its place in its list, from 1.
enum class NameList : int {
  kFluids = 2,
  kMaterials = 3,
  kPipeTypes = 4,
  kAsaSchedules = 5,
  kAsaSizes = 6,
  kDinPressures = 7,
  kDinSizes = 8,
  kDevices = 9,
  kAsmeSizes = 13,
  kAsmeSchedules = 14,
};

// In the order of the fluid kinds' numbers (core/fluid_kind.h).
inline constexpr std::array<ItemName, 5> kFluidNames = {{
    {"Water", "Water and sufficiently waterlike fluids. IFC Subregion 1"},
    {"Liquid", "Any Newtonian liquid"},
    {"Steam", "Superheated and dry saturated steam, IFC Subregion 2"},
    {"Air", "Dry or humid air, without condensation"},
    {"Gas", "Any gas, without condensation"},
}};

// The materials of pipes and devices; the last is one of the user's own.
inline constexpr std::array<ItemName, 8> kMaterialNames = {{
    {"Carbon Steel", ""},
    {"CrMo Steel", "Corresponding to 13CrMo44"},
    {"304 SS", ""},
    {"316 SS", ""},
    {"Hastelloy C", ""},
    {"Titanium", ""},
    {"Tantalum", ""},
    {"Own input", ""},
}};

inline constexpr std::array<ItemName, 4> kPipeTypeNames = {{
    {"General pipe", "Any circular pipe"},
    {"ASA standard", "Sch 40 and 80, 2 IN to 24 IN"},
    {"DIN standard", "ND 25, 40 and 64, NW 50 to 500"},
    {"ASME standard", "B36.10M and B36.19M, 1/2 IN to 48 IN, all schedules"},
}};

inline constexpr std::array<ItemName, 2> kAsaScheduleNames = {{{"Sch 40", ""}, {"Sch 80", ""}}};

inline constexpr std::array<ItemName, 12> kAsaSizeNames = {{
    {" 2 IN", ""},
    {" 3 IN", ""},
    {" 4 IN", ""},
    {" 6 IN", ""},
    {" 8 IN", ""},
    {"10 IN", ""},
    {"12 IN", ""},
    {"14 IN", ""},
    {"16 IN", ""},
    {"18 IN", ""},
    {"20 IN", ""},
    {"24 IN", ""},
}};

inline constexpr std::array<ItemName, 3> kDinPressureNames = {{{"ND 25", ""}, {"ND 40", ""}, {"ND 64", ""}}};

inline constexpr std::array<ItemName, 10> kDinSizeNames = {{
    {"NW  50", ""},
    {"NW  80", ""},
    {"NW 100", ""},
    {"NW 150", ""},
    {"NW 200", ""},
    {"NW 250", ""},
    {"NW 300", ""},
    {"NW 350", ""},
    {"NW 400", ""},
    {"NW 500", ""},
}};

// The schedules of the ASME pipe table (case/pipe_tables.h), in its column
// order; a size has only some of them.
inline constexpr std::array<ItemName, 17> kAsmeScheduleNames = {{
    {"Sch 5S", ""},
    {"Sch 10S", ""},
    {"Sch 10", ""},
    {"Sch 20", ""},
    {"Sch 30", ""},
    {"Sch 40S", ""},
    {"STD", ""},
    {"Sch 40", ""},
    {"Sch 60", ""},
    {"Sch 80S", ""},
    {"XS", ""},
    {"Sch 80", ""},
    {"Sch 100", ""},
    {"Sch 120", ""},
    {"Sch 140", ""},
    {"Sch 160", ""},
    {"XXS", ""},
}};

// The ASME sizes of the pipe table, each with its outside diameter.
std::span<const ItemName> AsmeSizeNames();

// The device kinds in the order of their numbers, named by the device table.
std::span<const ItemName> DeviceNames();

// The items of a list.
std::span<const ItemName> NamedItems(NameList list);

}  // namespace ventaro
