#include "tui/field_editor.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/finite.h"
#include "formats/number_text.h"

namespace ventaro {
namespace {

constexpr char kFill = '\xB0';

bool IsExitKey(KeyCode key) {
  return key == keys::kEnter || key == keys::kEsc || (key <= keys::kF1 && key >= keys::kF10) || key == keys::kUp ||
         key == keys::kDown || key == keys::kPgDn;
}

// Where the text of a numeric field stops being one number: 0 when it is one
// (leading blanks, an optional sign, digits with at most one point, an
// optional exponent, nothing after) or when it is empty or blank, which reads
// as 0; else the cell of the first character that does not belong, or the
// cell after the text when it ends too soon ("-", "1E").
int MalformedNumberCell(std::string_view text) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > from;
  };
  const auto sign = [&] {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  };
  const auto here = [&] { return static_cast<int>(i) + 1; };
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return 0;
  sign();
  bool mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa = digits() || mantissa;
  }
  if (!mantissa) return here();
  if (i < text.size() && text[i] == 'E') {
    ++i;
    sign();
    if (!digits()) return here();
  }
  return i < text.size() ? here() : 0;
}

// One line editor over a buffer of fill cells; the two fields differ only in
// where they sit, how wide they are and which characters they take. The text
// it starts with is marked: the first character typed replaces it, as in a
// spreadsheet cell, and an editing key keeps it for editing.
class FieldEditor {
 public:
  FieldEditor(Tui& tui, int row, int column, int width, std::string_view initial)
      : tui_(tui), row_(row), column_(column), width_(width) {
    std::string_view text = initial.substr(0, std::min<std::size_t>(initial.size(), width_));
    buffer_.assign(text);
    buffer_.resize(width_, kFill);
    cursor_ = std::min(static_cast<int>(text.size()) + 1, width_);
    marked_ = !Text().empty();
    const int reverse = (tui.OutputAttr() & 0x07) << 4 | (tui.OutputAttr() >> 4 & 0x07);
    markAttr_ = tui.state().inverseAttr != tui.OutputAttr() ? tui.state().inverseAttr : reverse;
  }

  // Runs the loop until an exit key; accept maps a typed key to the character
  // stored, or 0 when the field does not take it. malformed gives the cell
  // where a text breaks the field's rule (0: none); while it does, an exit key
  // other than Esc beeps and puts the cursor there.
  template <class Accept, class Malformed>
  KeyCode Run(Accept accept, Malformed malformed) {
    tui_.SetCursorShape(CursorShape::kUnderline);
    Rewrite(1, width_);
    for (;;) {
      tui_.MoveCursor(row_, column_ - 1 + cursor_);
      tui_.ShowCursor(true);
      const KeyCode key = tui_.ReadKey();
      if (IsExitKey(key)) {
        Unmark();
        const int bad = key == keys::kEsc ? 0 : malformed(Text());
        if (bad == 0) return key;
        tui_.ErrorBeep();
        // A full text that ends too soon ("...1E") is mended from its end.
        cursor_ = std::min(bad, width_);
        behindLast_ = bad > width_;
      } else if (char ch = accept(key); ch != 0) {
        Type(ch);
      } else if (IsEditingKey(key)) {
        Unmark();
        Edit(key);
      } else {
        tui_.ErrorBeep();
      }
    }
  }

  // The buffer up to its last cell that is not a fill cell.
  std::string Text() const {
    std::size_t end = buffer_.find_last_not_of(kFill);
    return end == std::string::npos ? std::string() : buffer_.substr(0, end + 1);
  }

 private:
  static bool IsEditingKey(KeyCode key) {
    return key == keys::kBackspace || key == keys::kLeft || key == keys::kRight || key == keys::kHome ||
           key == keys::kEnd || key == keys::kIns || key == keys::kDel;
  }

  void Type(char ch) {
    if (marked_) {
      marked_ = false;
      buffer_.assign(width_, kFill);
      cursor_ = 1;
      behindLast_ = false;
      Rewrite(1, width_);
    }
    // A character that does not fit beeps: pushing the last one out (insert
    // mode) or replacing it (typed behind the last cell) would store, say, a
    // number other than the one typed, with no word.
    const bool full = buffer_.back() != kFill;
    if ((insert_ && full) || behindLast_) {
      tui_.ErrorBeep();
      return;
    }
    if (insert_) {
      buffer_.insert(buffer_.begin() + (cursor_ - 1), ch);
      buffer_.pop_back();
      Rewrite(cursor_, width_);
    } else {
      buffer_[cursor_ - 1] = ch;
      Rewrite(cursor_, cursor_);
    }
    if (cursor_ < width_)
      ++cursor_;
    else
      behindLast_ = true;
  }

  void Edit(KeyCode key) {
    const bool behind = std::exchange(behindLast_, false);
    if (key == keys::kBackspace) {
      if (behind) {
        // Behind the last cell: the character typed last goes, not the one
        // before it.
        buffer_.back() = kFill;
        Rewrite(width_, width_);
      } else if (cursor_ > 1) {
        --cursor_;
        if (insert_)
          DeleteAt(cursor_);
        else
          buffer_[cursor_ - 1] = kFill;
        Rewrite(cursor_, width_);
      }
    } else if (key == keys::kLeft) {
      if (cursor_ > 1) --cursor_;
    } else if (key == keys::kRight) {
      if (cursor_ < width_) ++cursor_;
    } else if (key == keys::kHome) {
      cursor_ = 1;
    } else if (key == keys::kEnd) {
      const int length = static_cast<int>(Text().size());
      cursor_ = std::min(length + 1, width_);
      behindLast_ = length == width_;
    } else if (key == keys::kIns) {
      insert_ = !insert_;
      tui_.SetCursorShape(insert_ ? CursorShape::kHalfBlock : CursorShape::kUnderline);
    } else if (key == keys::kDel) {
      DeleteAt(cursor_);
      Rewrite(cursor_, width_);
    }
  }

  void Unmark() {
    if (!marked_) return;
    marked_ = false;
    Rewrite(1, width_);
  }

  void DeleteAt(int position) {
    buffer_.erase(buffer_.begin() + (position - 1));
    buffer_.push_back(kFill);
  }

  void Rewrite(int from, int to) {
    tui_.ShowCursor(false);
    tui_.MoveCursor(row_, column_ - 1 + from);
    tui_.WriteAtCursor(std::string_view(buffer_).substr(from - 1, to - from + 1));
    if (marked_) tui_.WriteTextAttr(Text(), 0, row_, column_, markAttr_);
  }

  Tui& tui_;
  int row_;
  int column_;
  int width_;
  std::string buffer_;
  int cursor_ = 1;
  bool insert_ = false;
  bool marked_ = false;
  int markAttr_ = 0;
  // The last cell was typed into: the next character would be the one
  // beyond the field.
  bool behindLast_ = false;
};

}  // namespace

KeyCode EditNumber(Tui& tui, float& value, int line) { return EditNumberAt(tui, value, line + 4, 45, 13); }

namespace {

char NumberCharacter(KeyCode k) {
  if (k == 'e') return 'E';
  if (k >= 0 && k < 128 && std::string_view("0123456789+-.E").find(static_cast<char>(k)) != std::string_view::npos)
    return static_cast<char>(k);
  return 0;
}

}  // namespace

KeyCode EditNumberAt(Tui& tui, float& value, int row, int column, int width) {
  FieldEditor editor(tui, row, column, width, NumberText(RoundSignificant(value, 6)));
  const KeyCode key = editor.Run(NumberCharacter, MalformedNumberCell);
  tui.ShowCursor(false);
  // Only Esc leaves a text that is not one number: nothing was entered.
  if (MalformedNumberCell(editor.Text()) != 0) return key;
  const double read = ReadLeadingNumber(editor.Text());
  // A 32-bit value cannot hold it; infinity must never reach a computation.
  if (std::fabs(read) > FLT_MAX) {
    tui.ShowMessage(kNumberTooLargeText, MessageKind::kRefusal);
    // The field keeps what it showed, so that the caller reads it back as
    // left unchanged.
    value = RoundSignificant(Finite(value), 6);
  } else {
    value = RoundSignificant(static_cast<float>(read), 6);
  }
  return key;
}

KeyCode EditNumberTextAt(Tui& tui, std::string& text, int row, int column, int width) {
  FieldEditor editor(tui, row, column, width, text);
  const KeyCode key = editor.Run(NumberCharacter, MalformedNumberCell);
  tui.ShowCursor(false);
  if (MalformedNumberCell(editor.Text()) == 0) text = editor.Text();
  return key;
}

// A line the cursor never visited still holds its unrounded display value;
// it is as unchanged as one whose rounding the editor gave back.
bool LeftAsShown(float edited, float display) {
  return edited == display || edited == RoundSignificant(Finite(display), 6);
}

bool OverflowedInConversion(float internal) { return !(std::fabs(internal) < FLT_MAX); }

void ReadBackNumber(Tui& tui, const UnitSet& units, QuantityKind kind, float& internal, float edited, float density) {
  if (LeftAsShown(edited, ToDisplay(units, kind, internal, density))) return;
  const float converted = ToInternal(units, kind, edited, density);
  if (OverflowedInConversion(converted) && !OverflowedInConversion(edited)) {
    tui.ShowMessage(kNumberTooLargeText, MessageKind::kRefusal);
    return;
  }
  internal = converted;
}

namespace {

char AnyTextCharacter(KeyCode k) { return (k >= 32 && k <= 254) ? static_cast<char>(k) : 0; }

}  // namespace

KeyCode EditText(Tui& tui, std::string& text, int maxLength, int line) {
  const int width = std::clamp(maxLength, 1, Screen::kCols);
  FieldEditor editor(tui, line + 6, 45, width, text);
  tui.ShowCursor(true);
  const KeyCode key = editor.Run(AnyTextCharacter, [](std::string_view) { return 0; });
  tui.ShowCursor(false);
  // A text longer than the field (from a hand-edited file) shows cut; left
  // as it shows, it is kept whole rather than cut where nobody saw it.
  if (std::string typed = editor.Text();
      text.size() <= static_cast<std::size_t>(width) || typed != text.substr(0, width)) {
    // A fill cell only marks a cell nobody typed in; left inside the text by
    // Backspace in overwrite mode, it is not part of it.
    std::erase(typed, kFill);
    text = std::move(typed);
  }
  return key;
}

KeyCode EditRuledText(Tui& tui, std::string& text, int maxLength, int line, const TextRule& rule) {
  const int width = std::clamp(maxLength, 1, Screen::kCols);
  FieldEditor editor(tui, line + 6, 45, width, text);
  const auto malformed = [&rule](std::string_view typed) {
    // A cell left empty inside the text is no character of it, and dropping
    // it would give a text other than the one shown.
    if (std::size_t fill = typed.find(kFill); fill != std::string_view::npos) return static_cast<int>(fill) + 1;
    return rule(typed);
  };
  tui.ShowCursor(true);
  const KeyCode key = editor.Run(AnyTextCharacter, malformed);
  tui.ShowCursor(false);
  if (malformed(editor.Text()) == 0) text = editor.Text();
  return key;
}

}  // namespace ventaro
