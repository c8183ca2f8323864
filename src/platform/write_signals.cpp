#include "platform/write_signals.h"

namespace ventaro {

void IgnoreWriteSignals() {
  for (int sig : kWriteSignals) ::signal(sig, SIG_IGN);
}

void DefaultWriteSignalsInChild() {
  for (int sig : kWriteSignals) ::signal(sig, SIG_DFL);
}

}  // namespace ventaro
