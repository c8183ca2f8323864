#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace ventaro {

// How a sheet prints its print date: the program's own month-day-year, or
// year-month-day.
enum class SheetDateFormat { kMonthDayYear, kIso };

enum class SheetPageSize { kA4, kLetter };

// The user's own heading of the printed sheets, as the settings file gives
// it. Every text is valid UTF-8 without control characters, at most
// kMaxSheetSettingWidth characters; an empty text was not given.
struct SheetSettings {
  std::string company;  // the first heading line
  std::string address;  // the second heading line
  std::string project;
  std::string client;
  std::string plantUnit;  // the plant or unit
  // The document number with its fields ({tag}, {file}, {rev}, {n}); see
  // ExpandDocumentNumber.
  std::string documentNumber;
  SheetDateFormat dateFormat = SheetDateFormat::kMonthDayYear;
  // The default names of a revision's "by", "checked" and "approved".
  std::string preparedBy;
  std::string checkedBy;
  std::string approvedBy;
  SheetPageSize pageSize = SheetPageSize::kA4;
};

// A heading line starts at column 10 of the 80 of a text page.
inline constexpr std::size_t kMaxSheetSettingWidth = 70;

// The largest settings file read; a few short lines are usual.
inline constexpr std::size_t kMaxSheetSettingsBytes = 64 * 1024;

struct SheetSettingsRead {
  SheetSettings settings;
  // One text per line that was ignored, "FILE:LINE: why".
  std::vector<std::string> problems;
};

// The "key = value" lines of a settings file named fileName (for the
// problems). Blank lines and lines starting with '#' are skipped; a line
// that cannot be read (no '=', an unknown or repeated key, a value that is
// not allowed) is said and ignored, and the rest is read as it stands.
SheetSettingsRead ParseSheetSettings(std::string_view text, std::string_view fileName);

// The two publisher lines of a page heading, in code page 437 as the printed
// pages are: the program's own when the settings give neither a company nor an
// address.
struct SheetHeadingLines {
  std::string first;
  std::string second;
};
SheetHeadingLines HeadingLines(const SheetSettings& settings);

// A settings text in code page 437, as a page or the screen shows it; a
// character that code page lacks is '?'.
std::string SettingTextCp437(std::string_view utf8);

// The print date as the settings write it: "01-31-2027" or "2027-01-31".
std::string SheetDateText(CalendarDate date, SheetDateFormat format);

// What the fields of a document number stand for, for one meter.
struct DocumentNumberFields {
  std::string_view tag;
  std::string_view file;      // the case file's base name
  std::string_view revision;  // the case's revision code
  int position = 1;           // the meter's place in the document, from 1
};

// The document number of a meter: the pattern with {tag}, {file}, {rev} and
// {n} replaced; every other text as it stands.
std::string ExpandDocumentNumber(std::string_view pattern, const DocumentNumberFields& fields);

}  // namespace ventaro
