#include "files/directory_listing.h"

#include <cstdint>
#include <ctime>
#include <vector>

#include "console/cp437.h"
#include "core/utf8.h"

namespace ventaro {

namespace {

constexpr int kPageLines = 24;  // row 25 holds the pause prompt
constexpr int kWideColumns = 5;
constexpr int kWideWidth = 16;
constexpr int kNameWidth = 40;

// Cuts a name to width cells, marking a cut with '~'.
std::string Fit(std::string text, std::size_t width) {
  if (text.size() > width) {
    text.resize(width - 1);
    text += '~';
  }
  return text;
}

std::string PadRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string DateText(std::time_t when) {
  std::tm tm{};
  if (localtime_r(&when, &tm) == nullptr) return "";
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d  %H:%M", &tm);
  return buf;
}

std::vector<std::string> ListingLines(DirectoryService& service, bool wide) {
  std::vector<std::string> lines;
  const DirectoryOperationResult here = DirectoryOperation(service, DirectoryAction::kReadCurrent, 0, "");
  if (here.error != dir_error::kOk) return {"Path not found"};
  lines.push_back(" Directory of /" + ScreenName(here.path));
  lines.push_back("");
  const DirectoryListing listing = service.ListCurrentDirectory();
  if (listing.error != dir_error::kOk)
    lines.push_back(listing.error == dir_error::kAccessDenied ? "Access denied" : "Path not found");
  if (listing.entries.empty()) {
    if (listing.error == dir_error::kOk) lines.push_back("File not found");
    return lines;
  }
  std::string row;
  for (std::size_t i = 0; i < listing.entries.size(); ++i) {
    const DirectoryEntry& e = listing.entries[i];
    if (wide) {
      row += PadRight(Fit(ScreenName(e.name), kWideWidth - 1), kWideWidth);
      if ((i + 1) % kWideColumns == 0 || i + 1 == listing.entries.size()) {
        lines.push_back(row);
        row.clear();
      }
    } else {
      const std::string size = e.isDirectory ? PadRight("<DIR>", 15) : PadLeft(std::to_string(e.size), 15);
      lines.push_back(PadRight(Fit(ScreenName(e.name), kNameWidth), kNameWidth) + " " + size + "  " +
                      DateText(e.modified));
    }
  }
  const DiskSpace space = service.Space();
  std::string summary = PadLeft(std::to_string(listing.entries.size()), 9) + " File(s)";
  if (space.error == dir_error::kOk) summary += PadLeft(std::to_string(space.freeBytes), 16) + " bytes free";
  lines.push_back(summary);
  return lines;
}

}  // namespace

std::string ScreenName(std::string_view name) {
  std::string out;
  for (char32_t c : DecodeUtf8(name)) {
    const int cell = UnicodeToCp437(c);  // -1 for U+FFFD too
    out.push_back(cell < 0 ? '?' : static_cast<char>(cell));
  }
  return out;
}

std::string NativeName(std::string_view typed) { return Cp437ToUtf8(typed); }

void ShowDirectoryListing(Tui& tui, DirectoryService& service, bool wide) {
  const std::vector<std::string> lines = ListingLines(service, wide);
  std::size_t next = 0;
  for (;;) {
    tui.ClearScreen();
    int row = 1;
    for (; row <= kPageLines && next < lines.size(); ++row, ++next) tui.WriteText(lines[next], 0, row, 1);
    if (next == lines.size()) {
      tui.WriteText("Press any key...", 0, row, 1);
      tui.ReadKey();
      return;
    }
    tui.WriteText("Press any key to continue . . .", 0, 25, 1);
    const KeyCode key = tui.ReadKey();
    if (key == keys::kEsc) return;
  }
}

}  // namespace ventaro
