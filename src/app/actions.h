#pragma once
#include <string>

#include "app/program.h"

namespace ventaro {

// The menu actions. Each leaves the key that ended it in program.lastKey
// (27 Esc back to the menu, -81 PgDn on along the chain).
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

// Start-up screens after the banner.
void StartUp(Program& program);

// Batch data sheet: loads a case file, computes it as the main calculation
// does after a load, and prints both pages to the printer destination.
// Messages go to standard error. Returns the process exit status.
int RunBatchPrint(const std::string& casePath, const std::string& printerDestination);

}  // namespace ventaro
