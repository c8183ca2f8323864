#include "formats/sheet_settings.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "console/cp437.h"
#include "core/number_format.h"
#include "core/utf8.h"

namespace ventaro {

namespace {

// The program's own publisher lines, as on the banner.
constexpr const char* kOwnHeadingName = "Ventaro Instrument Software";
constexpr const char* kOwnHeadingAddress = "Postbox 1990, 1 Meter Lane, Gauge Town";

struct TextKey {
  const char* name;
  std::string SheetSettings::*member;
};

constexpr TextKey kTextKeys[] = {
    {"company", &SheetSettings::company},        {"address", &SheetSettings::address},
    {"project", &SheetSettings::project},        {"client", &SheetSettings::client},
    {"unit", &SheetSettings::plantUnit},         {"document-number", &SheetSettings::documentNumber},
    {"prepared-by", &SheetSettings::preparedBy}, {"checked-by", &SheetSettings::checkedBy},
    {"approved-by", &SheetSettings::approvedBy},
};
constexpr const char* kDateFormatKey = "date-format";
constexpr const char* kPageSizeKey = "page-size";
constexpr std::size_t kKeyCount = std::size(kTextKeys) + 2;

constexpr std::string_view kDocumentFields[] = {"{tag}", "{file}", "{rev}", "{n}"};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Why a value cannot stand in a heading, or empty.
std::string ValueProblem(std::string_view value) {
  if (value.empty()) return "no value after '='";
  if (!IsValidUtf8(value)) return "the value is not UTF-8 text";
  const std::u32string chars = DecodeUtf8(value);
  if (std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c < 0x20 || c == 0x7f; }))
    return "the value holds a control character";
  if (chars.size() > kMaxSheetSettingWidth)
    return "the value has more than " + std::to_string(kMaxSheetSettingWidth) + " characters";
  return {};
}

// Why a document-number pattern cannot be expanded, or empty.
std::string PatternProblem(std::string_view pattern) {
  for (std::size_t at = pattern.find('{'); at != std::string_view::npos; at = pattern.find('{', at + 1)) {
    const std::string_view rest = pattern.substr(at);
    if (std::none_of(std::begin(kDocumentFields), std::end(kDocumentFields),
                     [&](std::string_view f) { return rest.starts_with(f); }))
      return "a document number knows only the fields {tag}, {file}, {rev} and {n}";
  }
  return {};
}

// Reads one "key = value" line into out; the reason when it cannot.
std::string ReadLine(std::string_view line, SheetSettings& out, std::array<bool, kKeyCount>& seen) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return "not a \"key = value\" line";
  const std::string key = AsciiLower(Trimmed(line.substr(0, eq)));
  const std::string_view value = Trimmed(line.substr(eq + 1));
  if (key.empty()) return "no key before '='";
  std::size_t index = 0;
  while (index < std::size(kTextKeys) && key != kTextKeys[index].name) ++index;
  if (index == std::size(kTextKeys)) {
    if (key == kDateFormatKey)
      index = kKeyCount - 2;
    else if (key == kPageSizeKey)
      index = kKeyCount - 1;
    else
      return "unknown key \"" + CutUtf8(key, kMaxSheetSettingWidth) + "\"";
  }
  if (seen[index]) return "\"" + key + "\" is given again; the first one holds";
  if (std::string problem = ValueProblem(value); !problem.empty()) return key + ": " + problem;
  if (index == kKeyCount - 2) {
    if (EqualIgnoringAsciiCase(value, "iso"))
      out.dateFormat = SheetDateFormat::kIso;
    else if (EqualIgnoringAsciiCase(value, "mm-dd-yyyy"))
      out.dateFormat = SheetDateFormat::kMonthDayYear;
    else
      return "date-format is iso or mm-dd-yyyy";
  } else if (index == kKeyCount - 1) {
    if (EqualIgnoringAsciiCase(value, "a4"))
      out.pageSize = SheetPageSize::kA4;
    else if (EqualIgnoringAsciiCase(value, "letter"))
      out.pageSize = SheetPageSize::kLetter;
    else
      return "page-size is A4 or Letter";
  } else {
    if (kTextKeys[index].member == &SheetSettings::documentNumber)
      if (std::string problem = PatternProblem(value); !problem.empty()) return problem;
    out.*kTextKeys[index].member = std::string(value);
  }
  seen[index] = true;
  return {};
}

}  // namespace

SheetSettingsRead ParseSheetSettings(std::string_view text, std::string_view fileName) {
  SheetSettingsRead read;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::array<bool, kKeyCount> seen{};
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    if (std::string problem = ReadLine(content, read.settings, seen); !problem.empty())
      read.problems.push_back(ValidUtf8(fileName) + ":" + std::to_string(lineNumber) + ": " + problem);
  }
  return read;
}

SheetHeadingLines HeadingLines(const SheetSettings& s) {
  if (s.company.empty() && s.address.empty()) return {kOwnHeadingName, kOwnHeadingAddress};
  return {SettingTextCp437(s.company), SettingTextCp437(s.address)};
}

std::string SettingTextCp437(std::string_view utf8) {
  std::string out;
  for (char32_t c : DecodeUtf8(utf8)) {
    const int byte = UnicodeToCp437(c);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

std::string SheetDateText(CalendarDate d, SheetDateFormat format) {
  const std::string year = PaddedInteger(d.year % 10000, 4);
  const std::string month = PaddedInteger(d.month % 100, 2);
  const std::string day = PaddedInteger(d.day % 100, 2);
  if (format == SheetDateFormat::kIso) return year + "-" + month + "-" + day;
  return month + "-" + day + "-" + year;
}

std::string ExpandDocumentNumber(std::string_view pattern, const DocumentNumberFields& fields) {
  const std::string position = std::to_string(fields.position);
  const std::string_view values[] = {fields.tag, fields.file, fields.revision, position};
  std::string out;
  while (!pattern.empty()) {
    std::size_t i = 0;
    while (i < std::size(kDocumentFields) && !pattern.starts_with(kDocumentFields[i])) ++i;
    if (i < std::size(kDocumentFields)) {
      out += values[i];
      pattern.remove_prefix(kDocumentFields[i].size());
    } else {
      out += pattern.front();
      pattern.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace ventaro
