#pragma once
#include <memory>
#include <string>
#include <vector>

#include "print/printer.h"

namespace ventaro {

// A printer destination that keeps what it was sent.
class CapturedPrint : public PrinterDestination {
 public:
  explicit CapturedPrint(std::string& bytes) : bytes_(bytes) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Flush() override {}

 private:
  std::string& bytes_;
};

// The printed lines without their CR LF ends.
inline std::vector<std::string> PrintedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (start < bytes.size()) lines.push_back(bytes.substr(start) + "<no line end>");
  return lines;
}

}  // namespace ventaro
