#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ventaro {

// What a message is, so that a caller can keep the corrections apart from
// the refusals without reading the text.
enum class MessageKind : std::int8_t {
  kNote,        // a warning or a notice; nothing was changed or refused
  kCorrection,  // an input was brought to a limit or changed, and the work went on
  kRefusal,     // the work was not done; the text says why
};

// Where computations report corrections and warnings ("High temperature corrected").
// The terminal shows them as popups; batch mode and tests collect them.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text, MessageKind kind = MessageKind::kNote) = 0;
};

// Keeps every message in order, and its kind; used by tests and batch mode.
class CollectingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text, MessageKind kind = MessageKind::kNote) override {
    messages.push_back(text);
    kinds.push_back(kind);
  }
  // The texts of one kind, in order.
  std::vector<std::string> Of(MessageKind kind) const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < messages.size() && i < kinds.size(); ++i)
      if (kinds[i] == kind) out.push_back(messages[i]);
    return out;
  }
  // Empties both lists; clearing one alone would pair texts with the wrong kinds.
  void Clear() {
    messages.clear();
    kinds.clear();
  }
  std::vector<std::string> messages;
  std::vector<MessageKind> kinds;  // of messages[i]
};

}  // namespace ventaro
