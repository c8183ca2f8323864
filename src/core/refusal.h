#pragma once
#include <string>
#include <utility>

namespace ventaro {

// The one shape of "this was not done, and why": made where the refusal is
// decided, passed up unchanged, so that whoever reports it says the reason
// and not whatever was said last.
class Status {
 public:
  // Done.
  Status() = default;
  // Not done; reason says why in the words a popup or a batch report shows.
  static Status Refused(std::string reason) {
    Status s;
    s.ok_ = false;
    s.reason_ = std::move(reason);
    return s;
  }
  bool ok() const { return ok_; }
  // Empty when ok.
  const std::string& reason() const { return reason_; }

 private:
  bool ok_ = true;
  std::string reason_;
};

}  // namespace ventaro
