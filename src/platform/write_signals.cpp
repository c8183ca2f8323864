#include "platform/write_signals.h"

#include <mutex>

namespace ventaro {

void IgnoreWriteSignals() {
  // Once for the run, whichever thread asks first: the disposition is the process's, and
  // setting it again and again from printers started on several threads would gain nothing.
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (int sig : kWriteSignals) ::sigaction(sig, &ignore, nullptr);
  });
}

void DefaultWriteSignalsInChild() {
  for (int sig : kWriteSignals) ::signal(sig, SIG_DFL);
}

}  // namespace ventaro
