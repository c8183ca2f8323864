#include "platform/error_text.h"

#include <string.h>

namespace ventaro {

namespace {

// strerror_r comes in two forms: the GNU one returns the text (perhaps not in buf), the POSIX
// one fills buf and returns 0.
[[maybe_unused]] const char* TextOf(const char* gnu, const char*) { return gnu; }
[[maybe_unused]] const char* TextOf(int posix, const char* buf) { return posix == 0 ? buf : nullptr; }

}  // namespace

std::string ErrorText(int error) {
  char buf[256] = {};
  const char* text = TextOf(::strerror_r(error, buf, sizeof buf), buf);
  if (text == nullptr || *text == '\0') return "error " + std::to_string(error);
  return text;
}

}  // namespace ventaro
