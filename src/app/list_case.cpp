#include "app/list_case.h"

#include "core/utf8.h"
#include "platform/file_system.h"

namespace ventaro {

std::string ListCaseName(const ListRow& row, std::string& error) {
  const ListValue* v = row.Get(ListField::kFile);
  if (!v) v = row.Get(ListField::kTag);
  if (!v) {
    error = "no case file name: give a 'file' or a 'tag'";
    return "";
  }
  // A name is text that reads back as typed: no byte that is not UTF-8
  // (it would become U+FFFD), no byte-order mark, no control character.
  const std::string_view typed = std::string_view(v->text).substr(0, v->text.find('.'));
  for (std::string_view rest = typed; !rest.empty();) {
    const Utf8Char c = DecodeUtf8Char(rest);
    const char* problem = !c.valid           ? "a byte that is not UTF-8"
                          : c.code == 0xFEFF ? "a byte-order mark"
                          : c.code < 0x20 || c.code == 0x7F || (c.code >= 0x80 && c.code <= 0x9F)
                              ? "a control character"
                              : nullptr;
    if (problem) {
      error = "column '" + v->column->heading + "': '" + v->text + "' holds " + problem +
              "; the file name would not read back as typed";
      return "";
    }
    rest.remove_prefix(c.size);
  }
  // The Save dialog drops what follows a full stop and keeps 8 characters.
  std::string name = CutUtf8(typed, 8);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!IsPlainFileName(name)) {
    error = "column '" + v->column->heading + "': '" + v->text + "' does not give a plain file name";
    return "";
  }
  return name;
}

}  // namespace ventaro
