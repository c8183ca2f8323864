#pragma once
#include <string>
#include <vector>

namespace ventaro {

// Where computations report corrections and warnings ("High temperature corrected").
// The terminal shows them as popups; batch mode and tests collect them.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text) = 0;
};

// Keeps every message in order; used by tests and batch mode.
class CollectingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  std::vector<std::string> messages;
};

// Passes every message on and keeps the last, which says why a pass was refused.
class RememberLastSink : public MessageSink {
 public:
  explicit RememberLastSink(MessageSink& next) : next_(next) {}
  void ShowMessage(const std::string& text) override {
    last = text;
    next_.ShowMessage(text);
  }
  std::string last;

 private:
  MessageSink& next_;
};

}  // namespace ventaro
