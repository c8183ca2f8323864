#pragma once

namespace ventaro {

// Puts /dev/null on each of standard input, output and error that is
// closed, so that no file the program opens later becomes one of them: with
// standard error closed, the first file opened (a printer file, a case file)
// would otherwise be descriptor 2 and receive the messages meant for
// standard error. It is opened against the descriptor's use (standard input
// for writing only, output and error for reading only), so that using one
// still fails as it did while closed: data sheets to a closed standard output
// are a printer error, not lost without a word. Call it before anything
// opens a file. False when /dev/null cannot be opened.
bool OpenMissingStandardDescriptors();

}  // namespace ventaro
