#pragma once
#include "screens/program.h"

namespace ventaro {

// The menu actions. Each leaves the key that ended it in program.lastKey
// (27 Esc back to the menu, -81 PgDn on along the chain). An action that goes
// back to the menu on its own (an "N" answer to a question) leaves 27.
//
// What the menu loop reads from lastKey after these:
//  LoadCase      27 when the file selection was cancelled; any other key means
//                the case and its device limits are loaded, and the loop goes
//                on into MainCalculation (LoadCase does not call it).
//  SaveCase      27 when the dialog ended with Esc (no printing); any other key
//                (a save, "Skip", an empty name) goes on into PrintDataSheet.
//  LoadUnitFile  27 when its file selection was cancelled (highlight stays on
//                "Load units"); any other key moves the highlight to 3.
// The loop itself sets the highlights of the menu table (Drive/dir -> 2,
// Printout and Save units -> 3, ...); actions may set them too.
void DriveDirectoryScreen(Program& program);  // 1
void LoadCase(Program& program);              // 2
void EditCaseDescription(Program& program);   // 3
void FluidInput(Program& program);            // 4
void PipeInput(Program& program);             // 5
void DeviceInput(Program& program);           // 6
void MainCalculation(Program& program);       // 7
void SaveCase(Program& program);              // 8
void PrintDataSheet(Program& program);        // 9
void FlowDpCalculator(Program& program);      // 10
void LoadUnitFile(Program& program);          // 11
void PickUnits(Program& program);             // 12
void SaveUnitFile(Program& program);          // 13
void ChooseColorScheme(Program& program);     // 14
void ChooseSteamTables(Program& program);     // 15: IFC-67 or IF97 for the case

// The lines of the sheet settings file that were ignored, said once: before the
// first printout of the run that carries the heading.
void SaySheetSettingsProblems(Program& program);

// Start-up screens after the banner.
void StartUp(Program& program);

}  // namespace ventaro
