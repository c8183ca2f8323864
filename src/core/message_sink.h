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

// A given value that a correction changed, in internal units: what was asked,
// what was used instead and why, for the batch modes to name both.
struct CorrectedValue {
  std::string name;           // "full-scale flow", "inlet temperature"
  std::int16_t quantity = 0;  // the QuantityKind number of its unit (units/unit_set.h); 0: a plain number
  float asked = 0;
  float used = 0;
  std::string reason;  // "beta at its limit .75"; may be empty
};

// Where computations report corrections and warnings ("High temperature corrected").
// The terminal shows them as popups; batch mode and tests collect them.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void ShowMessage(const std::string& text, MessageKind kind = MessageKind::kNote) = 0;
  // A correction with its values. The screens show the text alone.
  virtual void ShowCorrection(const std::string& text, const CorrectedValue& value) {
    static_cast<void>(value);
    ShowMessage(text, MessageKind::kCorrection);
  }
};

// Keeps every message in order, and its kind; used by tests and batch mode.
class CollectingSink : public MessageSink {
 public:
  void ShowMessage(const std::string& text, MessageKind kind = MessageKind::kNote) override {
    messages.push_back(text);
    kinds.push_back(kind);
  }
  void ShowCorrection(const std::string& text, const CorrectedValue& value) override {
    ShowMessage(text, MessageKind::kCorrection);
    corrections.push_back(value);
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
    corrections.clear();
  }
  std::vector<std::string> messages;
  std::vector<MessageKind> kinds;           // of messages[i]
  std::vector<CorrectedValue> corrections;  // of the corrections that named their values
};

}  // namespace ventaro
