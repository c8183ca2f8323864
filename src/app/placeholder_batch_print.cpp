// Not yet available.
#include <cstdio>

#include "app/actions.h"

namespace ventaro {

int RunBatchPrint(const std::string&, const std::string&) {
  std::fputs("ventaro: batch printing is not available yet\n", stderr);
  return 1;
}

}  // namespace ventaro
