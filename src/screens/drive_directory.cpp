// The "Drive/dir" screen: current drive, directory and disk space, and the
// directory operations of pickbox 12. Redrawn afresh after every operation.
#include "screens/drive_directory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/directory_listing.h"
#include "screens/actions.h"
#include "tui/big_text.h"
#include "tui/pickbox.h"

namespace ventaro {

namespace {

constexpr int kPromptRow = 9;
constexpr int kPromptCol = 10;
constexpr int kLastCol = 79;  // column 80 is the frame

std::string DirectoryText(const DirectoryOperationResult& here) {
  if (here.error != dir_error::kOk) return "Path not found";
  if (here.path.empty() || here.path == "/") return "/ (root directory)";
  // The whole path from the root: without its '/' it reads as one below the
  // directory the program was started in.
  std::string text = "/" + ScreenName(here.path);
  // Keep the deepest part, which tells one directory from another.
  constexpr std::size_t kRoom = kLastCol - (10 + 19) + 1;
  if (text.size() > kRoom) text = "..." + text.substr(text.size() - (kRoom - 3));
  return text;
}

void ShowDiskSpace(Tui& tui, const DiskInfo& disk) {
  const std::string freeText = "Free  space:  " + std::to_string(disk.freeBytes);
  const std::string totalText = "Total space:  " + std::to_string(disk.totalBytes);
  tui.WriteText(freeText, 0, 6, 30);
  // Today's figures can outgrow the columns 32-bit ones fitted in; then the
  // total goes under the free space instead of over it or the frame.
  if (30 + freeText.size() <= 54 && 55 + totalText.size() - 1 <= kLastCol)
    tui.WriteText(totalText, 0, 6, 55);
  else
    tui.WriteText(totalText, 0, 8, 30);
}

std::string ErrorText(int error) {
  switch (error) {
    case dir_error::kPathNotFound:
      return "Path not found";
    case dir_error::kAccessDenied:
      return "Access denied";
    case dir_error::kInvalidDrive:
      return "Invalid drive";
    case dir_error::kRemoveCurrentDirectory:
      return "Attempt to remove current directory";
    case dir_error::kDriveNotReady:
      return "Drive not ready";
    default:
      return "Unspecified error";
  }
}

// Writes prompt at row 9, column 10 and reads the echoed line after it; a
// long line runs on into the next rows, which the redraw repairs.
std::string Prompt(Tui& tui, std::string_view prompt) {
  constexpr int kLineLength = 255;
  tui.MoveCursor(kPromptRow, kPromptCol);
  tui.WriteAtCursor(prompt);
  return tui.ReadLine(kLineLength);
}

// A typed path in the file system's spelling: the old separator '\\' is
// taken as '/'.
std::string TypedPath(std::string_view typed) {
  std::string path = NativeName(typed);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// One file system, no drive letters: whatever letter is typed, the place
// stays where it is (a drive's "root" would silently be /) and the user is
// told why. The key is still read, so a letter typed ahead for the question
// does not choose an item of the menu.
void ChangeDrive(Tui& tui) {
  tui.MoveCursor(kPromptRow, kPromptCol);
  tui.WriteAtCursor("New drive (A, B, C etc.) ");
  tui.ShowCursor(true);
  KeyCode key = tui.ReadKey();
  tui.ShowCursor(false);
  if (key >= 'a' && key <= 'z') key = static_cast<KeyCode>(key - 'a' + 'A');
  const char shown = key >= 32 && key <= 254 ? static_cast<char>(key) : ' ';
  tui.WriteText(std::string(1, shown) + ":", 0, kPromptRow, 35);
  tui.ShowMessage("No drives on this system: directory unchanged", MessageKind::kRefusal);
}

// The user's shell by its name ("bash" for /bin/bash), as RunInteractiveShell
// starts it: $SHELL, else sh.
std::string UserShellName() {
  const char* shell = std::getenv("SHELL");
  std::string_view path = shell != nullptr ? shell : "";
  if (const std::size_t slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return path.empty() ? "sh" : ScreenName(path);
}

// The drive and directory pickbox with its last item named for the shell it starts.
PickboxDef DirectoryMenu(const std::string& shellName) {
  PickboxDef def = PickboxTable(PickboxList::kDriveDirectory);
  def.items.back() = {shellName + " shell", "Run " + shellName + " here. Return with exit"};
  return def;
}

// The text a command interpreter would answer a refused deletion with.
std::string DeleteText(int error) {
  switch (error) {
    case dir_error::kOk:
      return "";
    case dir_error::kFileNotFound:
      return "File not found";
    case dir_error::kAccessDenied:
      return "Access denied";
    case dir_error::kInvalidName:
      return "Invalid file name";
    case dir_error::kPathNotFound:
      return "Path not found";
    default:
      return "Unspecified error";
  }
}

void DeleteFile(Tui& tui, DirectoryService& service) {
  std::string name = Prompt(tui, "File to delete: ");
  // Blanks around the name only separate it, as on a command line.
  const std::size_t first = name.find_first_not_of(' ');
  const std::size_t last = name.find_last_not_of(' ');
  name = first == std::string::npos ? "" : name.substr(first, last - first + 1);
  std::string answer;
  if (name.empty()) {
    answer = "Required parameter missing";
  } else if (HasWildcard(name)) {
    // Each plain file the pattern matches, by our own matcher: no shell sees the line.
    const DeleteResult deleted = service.DeleteMatching(NativeName(name));
    answer = deleted.deleted > 0 ? std::to_string(deleted.deleted) + " file(s) deleted" : DeleteText(deleted.error);
  } else {
    answer = DeleteText(service.DeleteFile(NativeName(name)));
  }
  tui.WriteText(answer, 0, kPromptRow + 1, kPromptCol);
  tui.WaitSeconds(3);
}

void RunShell(Tui& tui, DirectoryService& service) {
  tui.ClearScreen();
  tui.ShowMessage("Type exit to return to VENTARO");
  tui.console().Suspend();
  service.RunInteractiveShell();
  tui.console().Resume();
}

}  // namespace

void DriveDirectoryScreen(Program& program, DirectoryService& service) {
  Tui& tui = program.tui;
  const PickboxDef menu = DirectoryMenu(UserShellName());
  for (;;) {
    tui.OpenScreen("Drive and directory");
    std::int16_t selection = 1;
    const DirectoryOperationResult here = DirectoryOperation(service, DirectoryAction::kReadCurrent, 0, "");
    const int startingDrive = here.drive;
    // The one file system is the only drive; it starts at /.
    tui.WriteText("Current drive: /", 0, 6, 10);
    tui.WriteText("Current directory: " + DirectoryText(here), 0, 7, 10);
    ShowDiskSpace(tui, GetDiskInfo(service, 0));
    WriteBigText(tui, "Drive", 0, 13, 45, tui.state().normalAttr);

    std::string itemName;
    const KeyCode key = Pickbox(tui, menu, selection, itemName);
    if (key == keys::kEsc) {
      program.lastKey = keys::kEsc;
      return;
    }

    int error = dir_error::kOk;
    std::string path;
    switch (selection) {
      case 1:
        ChangeDrive(tui);
        break;
      case 2:
        path = TypedPath(Prompt(tui, "Directory selection "));
        error = DirectoryOperation(service, DirectoryAction::kChange, 0, path).error;
        break;
      case 3:
        path = TypedPath(Prompt(tui, "Directory to create "));
        error = DirectoryOperation(service, DirectoryAction::kMake, 0, path).error;
        break;
      case 4:
      case 5:
        ShowDirectoryListing(tui, service, selection == 5);
        break;
      case 6:
        path = TypedPath(Prompt(tui, "Directory to remove "));
        error = DirectoryOperation(service, DirectoryAction::kRemove, 0, path).error;
        break;
      case 7:
        DeleteFile(tui, service);
        break;
      case 8:
        RunShell(tui, service);
        break;
      default:
        break;
    }
    if (error != dir_error::kOk) {
      // A drive that is not ready hands the place back to the drive the screen started on.
      if (error == dir_error::kDriveNotReady)
        DirectoryOperation(service, DirectoryAction::kChange, startingDrive, path);
      tui.ShowMessage(ErrorText(error), MessageKind::kRefusal);
    }
  }
}

void DriveDirectoryScreen(Program& program) { DriveDirectoryScreen(program, SystemDirectoryService()); }

}  // namespace ventaro
