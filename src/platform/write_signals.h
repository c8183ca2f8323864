#pragma once
#include <signal.h>

namespace ventaro {

// The signals a write can raise: SIGXFSZ when a file reaches the file-size
// limit, SIGPIPE when nobody reads the pipe any more. By default either ends
// the program in the middle of the write; ignored, the write fails with EFBIG
// or EPIPE and becomes a disk or printer error of the trap instead.
inline constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

// Ignores the write signals for the rest of the run: done once, by the first call (from any
// thread; later calls return at once), so a disposition set after it stays.
void IgnoreWriteSignals();

// Between fork and exec in a child (async-signal-safe only): the write
// signals back to their defaults, since an ignored signal stays ignored
// across exec and the child is not ours to protect.
void DefaultWriteSignalsInChild();

}  // namespace ventaro
