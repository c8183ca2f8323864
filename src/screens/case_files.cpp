// Load case and Save case: the case file and the state carried over the reset.
#include "screens/actions.h"
#include "files/directory_listing.h"
#include "platform/error_trap.h"
#include "screens/file_actions.h"
#include "engine/device_table.h"
#include "files/save_dialog.h"
#include "files/select_file.h"
#include "formats/case_file.h"
#include "formats/state_file.h"
#include "platform/file_system.h"
#include "sizing/fluid_physics.h"

namespace ventaro {

namespace {

constexpr const char* kCarryOverFile = "DATA.TMP";

// The chosen name and the screen settings across the reset, through
// DATA.TMP. A directory the program may not write (a read-only share) must
// not keep a case from loading: the state is then carried in memory, and the
// user is told once in the run that the file could not be written.
CarryOverState CarryOver(Program& program, const CarryOverState& carry) {
  try {
    // Only a scratch file: a FIFO or device under its name gets a second, not the printer's wait.
    WriteFileSafely(kCarryOverFile, WriteStateLine(carry), std::chrono::seconds(1));
    StateLineRead back = ReadStateLine(ReadFileText(kCarryOverFile));
    if (back.ok) return back.state;
  } catch (const TrapError&) {
  }
  if (!program.carryOverWarned) {
    program.carryOverWarned = true;
    program.tui.ShowMessage("DATA.TMP could not be written here; the case is loaded");
  }
  return carry;
}

}  // namespace

std::string FileErrorMessage(std::string_view prefix, std::string_view error) {
  std::string text = std::string(prefix) + std::string(error);
  if (text.size() <= kMessageWidth) return text;
  const std::size_t open = text.find(" (", prefix.size());
  const std::size_t close = open == std::string::npos ? open : text.find(')', open);
  if (close != std::string::npos) text.erase(open, close - open + 1);
  if (text.size() > kMessageWidth) text.resize(kMessageWidth);
  return text;
}

void NoteCaseSaved(Program& program) { program.caseTextAtSave = WriteCaseFile(program.units, program.caseRecord); }

bool CaseChangedSinceSaved(const Program& program) {
  const std::string now = WriteCaseFile(program.units, program.caseRecord);
  // Display units alone are no work to lose.
  return now != program.caseTextAtSave.value_or(WriteCaseFile(program.units, CaseRecord{}));
}

void LoadCase(Program& program) {
  Tui& tui = program.tui;
  const FileSelection chosen =
      SelectFile(tui, program.memory.files.caseFiles, ".CAS", "Load a case file", program.units);
  program.lastKey = keys::kEsc;
  if (chosen.key == keys::kEsc || chosen.name.empty()) return;

  program.trapArmed = true;
  // Everything that can fail is read before the reset, so a bad file changes nothing.
  CaseFileRead read = ReadCaseFile(ReadFileText(chosen.file, kMaxCaseFileBytes + 1));
  if (!read.ok) {
    tui.ShowMessage(FileErrorMessage("Not a case file: ", read.error), MessageKind::kRefusal);
    return;
  }
  const CarryOverState carry{chosen.name, tui.state()};
  const CarryOverState back = CarryOver(program, carry);
  program.ResetState();
  tui.state() = back.screen;
  tui.SetOutputColorFromNormal();
  program.caseRecord = std::move(read.record);
  program.units = std::move(read.units);
  program.caseRecord.caseFileName = back.caseName;
  program.context = CaseContext(program.runContext, program.caseRecord);
  program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType, program.context);
  NoteCaseSaved(program);
  // After the note: a case computed again by the run's steam tables is not the file any more.
  ApplyRunSteamTables(program.caseRecord, program.context, tui);
  program.lastKey = keys::kEnter;
}

void SaveCase(Program& program) {
  std::string name = program.caseRecord.caseFileName;
  const KeyCode key =
      SaveDialog(program.tui, program.memory.files.caseFiles, name, ".CAS", "Save the case file", program.units);
  program.lastKey = key;
  if (key == keys::kEsc || key == kSkipKey || name.empty()) return;
  program.caseRecord.caseFileName = name;
  // Kept with the edition it is computed in; a case of the 1980 default keeps none, as before.
  if (program.caseRecord.edition || program.context.edition != Edition::k1980)
    program.caseRecord.edition = program.context.edition;
  program.trapArmed = true;
  WriteFileSafely(FileNameFor(NativeName(name), ".CAS"), WriteCaseFile(program.units, program.caseRecord));
  NoteCaseSaved(program);
  // The name may not be the one the user meant to type (the field keeps 8
  // characters and drops what follows a full stop): say which file it is.
  program.tui.ShowMessage("Saved as " + name + ".CAS");
}

}  // namespace ventaro
