#pragma once

namespace ventaro {

// Opens /dev/null on each of standard input, output and error that is
// closed, so that no file the program opens later becomes one of them: with
// standard error closed, the first file opened (a printer file, a case
// file) would otherwise be descriptor 2 and receive the messages meant for
// standard error. Call it before anything opens a file. False when
// /dev/null cannot be opened.
bool OpenMissingStandardDescriptors();

}  // namespace ventaro
