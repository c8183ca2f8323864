// Where the sheet settings of a run come from, and what a file that cannot be
// used does.
#include "app/sheet_settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fixtures/temp_dir.h"

namespace ventaro {
namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(SheetSettingsFile, TheNamedFileThenXdgThenHome) {
  EXPECT_EQ(SheetSettingsPath("my.conf", "/x", "/h"), "my.conf");
  EXPECT_EQ(SheetSettingsPath("", "/x", "/h"), "/x/ventaro/sheet.conf");
  // A relative or empty XDG_CONFIG_HOME is not used.
  EXPECT_EQ(SheetSettingsPath("", "rel", "/h"), "/h/.config/ventaro/sheet.conf");
  EXPECT_EQ(SheetSettingsPath("", "", "/h"), "/h/.config/ventaro/sheet.conf");
  EXPECT_EQ(SheetSettingsPath("", std::nullopt, std::nullopt), "");
}

TEST(SheetSettingsFile, TheUsualFileIsReadAndItsBadLinesSaid) {
  TempDir dir;
  const std::string xdg = dir.File("config");
  // None there: the program's heading, without a word.
  LoadedSheetSettings none = LoadSheetSettings("", xdg, std::nullopt);
  EXPECT_TRUE(none.error.empty());
  EXPECT_TRUE(none.problems.empty());
  EXPECT_EQ(HeadingLines(none.settings).first, "Ventaro Instrument Software");

  Write(xdg + "/ventaro/sheet.conf", "company = Northfield\ncolour = blue\n");
  LoadedSheetSettings read = LoadSheetSettings("", xdg, "/nonexistent");
  EXPECT_TRUE(read.error.empty());
  EXPECT_EQ(read.settings.company, "Northfield");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0], xdg + "/ventaro/sheet.conf:2: unknown key \"colour\"");
}

TEST(SheetSettingsFile, ANamedFileThatCannotBeReadStopsTheRunAUsualOneIsSaid) {
  TempDir dir;
  const LoadedSheetSettings missing = LoadSheetSettings(dir.File("missing.conf"), std::nullopt, std::nullopt);
  EXPECT_NE(missing.error.find(dir.File("missing.conf")), std::string::npos) << missing.error;
  // A directory where the usual file would be is there but not a file.
  std::filesystem::create_directories(dir.File("config/ventaro/sheet.conf"));
  const LoadedSheetSettings directory = LoadSheetSettings("", dir.File("config"), std::nullopt);
  EXPECT_TRUE(directory.error.empty());
  ASSERT_EQ(directory.problems.size(), 1u);
  EXPECT_NE(directory.problems[0].find("sheet.conf"), std::string::npos);
  Write(dir.File("big.conf"), std::string(kMaxSheetSettingsBytes + 1, '#'));
  EXPECT_NE(LoadSheetSettings(dir.File("big.conf"), std::nullopt, std::nullopt).error.find("larger than 64 KiB"),
            std::string::npos);
}

}  // namespace
}  // namespace ventaro
