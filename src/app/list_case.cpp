#include "app/list_case.h"

#include <algorithm>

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
  std::string name = v->text.substr(0, v->text.find('.'));
  std::size_t bytes = 0, characters = 0;
  while (bytes < name.size() && characters < 8) {
    const auto b = static_cast<unsigned char>(name[bytes]);
    bytes += b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
    ++characters;
  }
  name = name.substr(0, std::min(bytes, name.size()));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  if (!IsPlainFileName(name)) {
    error = "column '" + v->column->heading + "': '" + v->text + "' does not give a plain file name";
    return "";
  }
  return name;
}

}  // namespace ventaro
