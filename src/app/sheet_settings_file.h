#pragma once
#include <optional>
#include <string>
#include <vector>

#include "formats/sheet_settings.h"

namespace ventaro {

// The settings file of a run: the named one (--sheet-settings), else
// $XDG_CONFIG_HOME/ventaro/sheet.conf when that variable holds an absolute
// path, else $HOME/.config/ventaro/sheet.conf; "" when there is no home.
std::string SheetSettingsPath(const std::string& named, const std::optional<std::string>& xdgConfigHome,
                              const std::optional<std::string>& home);

struct LoadedSheetSettings {
  SheetSettings settings;
  // The lines ignored ("FILE:LINE: why") and a usual file that is there but
  // cannot be read: said, and the run goes on.
  std::vector<std::string> problems;
  // A named file that cannot be read: the run stops, as for a wrong option.
  std::string error;
};

// The settings of the run. A usual file that does not exist gives the
// program's own heading without a word.
LoadedSheetSettings LoadSheetSettings(const std::string& named, const std::optional<std::string>& xdgConfigHome,
                                      const std::optional<std::string>& home);

}  // namespace ventaro
