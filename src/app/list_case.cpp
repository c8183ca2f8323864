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
  // The Save dialog drops what follows a full stop and keeps 8 characters.
  // The name is read as the cell's text is, invalid bytes as U+FFFD.
  std::string name = CutUtf8(std::string_view(v->text).substr(0, v->text.find('.')), 8);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!IsPlainFileName(name)) {
    error = "column '" + v->column->heading + "': '" + v->text + "' does not give a plain file name";
    return "";
  }
  return name;
}

}  // namespace ventaro
