#pragma once
#include <string>

namespace ventaro {

// The system's text for an errno value ("No space left on device"), safe to call from any
// thread at once: std::strerror may hand every caller the same buffer.
std::string ErrorText(int error);

}  // namespace ventaro
