#include "app/sheet_settings_file.h"

#include <sys/stat.h>

#include "platform/error_trap.h"
#include "platform/file_system.h"

namespace ventaro {

std::string SheetSettingsPath(const std::string& named, const std::optional<std::string>& xdgConfigHome,
                              const std::optional<std::string>& home) {
  if (!named.empty()) return named;
  // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
  if (xdgConfigHome && xdgConfigHome->starts_with('/')) return *xdgConfigHome + "/ventaro/sheet.conf";
  if (home && !home->empty()) return *home + "/.config/ventaro/sheet.conf";
  return "";
}

namespace {

// A file that cannot be used: a usual one is said, a named one stops the run.
void Refuse(LoadedSheetSettings& loaded, bool named, std::string text) {
  if (named)
    loaded.error = std::move(text);
  else
    loaded.problems.push_back(std::move(text));
}

}  // namespace

LoadedSheetSettings LoadSheetSettings(const std::string& named, const std::optional<std::string>& xdgConfigHome,
                                      const std::optional<std::string>& home) {
  LoadedSheetSettings loaded;
  const std::string path = SheetSettingsPath(named, xdgConfigHome, home);
  if (path.empty()) return loaded;
  struct stat st {};
  if (named.empty() && lstat(path.c_str(), &st) != 0) return loaded;
  std::string text;
  try {
    text = ReadFileText(path, kMaxSheetSettingsBytes + 1);
  } catch (const TrapError& e) {
    Refuse(loaded, !named.empty(), e.what());
    return loaded;
  }
  if (text.size() > kMaxSheetSettingsBytes) {
    Refuse(loaded, !named.empty(), path + ": not read, larger than 64 KiB");
    return loaded;
  }
  SheetSettingsRead read = ParseSheetSettings(text, path);
  loaded.settings = std::move(read.settings);
  loaded.problems = std::move(read.problems);
  return loaded;
}

}  // namespace ventaro
