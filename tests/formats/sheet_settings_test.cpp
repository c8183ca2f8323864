// The settings file of the sheets' own heading.
#include "formats/sheet_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace ventaro {
namespace {

TEST(SheetSettings, AFileWithEveryKeyGivesEveryField) {
  const SheetSettingsRead read = ParseSheetSettings(
      "\xEF\xBB\xBF# heading of the Ridge plant sheets\r\n"
      "company = Northfield Engineering\r\n"
      "address=12 Weir Road, Lowbridge\n"
      "  project =  Ridge gas plant extension  \n"
      "\n"
      "client = Ridge Gas Ltd\n"
      "UNIT = Unit 300, compression\n"
      "document-number = RG-300-FE-{tag}-{rev} ({n}, {file})\n"
      "date-format = ISO\n"
      "prepared-by = A. M\xC3\xBCller\n"
      "checked-by = B. Ortega\n"
      "approved-by = C. Lindqvist\n"
      "page-size = letter",
      "sheet.conf");
  EXPECT_TRUE(read.problems.empty()) << read.problems.front();
  const SheetSettings& s = read.settings;
  EXPECT_EQ(s.company, "Northfield Engineering");
  EXPECT_EQ(s.address, "12 Weir Road, Lowbridge");
  EXPECT_EQ(s.project, "Ridge gas plant extension");
  EXPECT_EQ(s.client, "Ridge Gas Ltd");
  EXPECT_EQ(s.plantUnit, "Unit 300, compression");
  EXPECT_EQ(s.documentNumber, "RG-300-FE-{tag}-{rev} ({n}, {file})");
  EXPECT_EQ(s.dateFormat, SheetDateFormat::kIso);
  EXPECT_EQ(s.preparedBy, "A. M\xC3\xBCller");
  EXPECT_EQ(s.checkedBy, "B. Ortega");
  EXPECT_EQ(s.approvedBy, "C. Lindqvist");
  EXPECT_EQ(s.pageSize, SheetPageSize::kLetter);
  const SheetHeadingLines lines = HeadingLines(s);
  EXPECT_EQ(lines.first, "Northfield Engineering");
  EXPECT_EQ(lines.second, "12 Weir Road, Lowbridge");
  // The printed pages are code page 437; what it lacks prints as '?'.
  EXPECT_EQ(SettingTextCp437("M\xC3\xBCller & S\xC3\xB8n \xE2\x82\xAC"), "M\x81ller & S?n ?");
  EXPECT_EQ(ExpandDocumentNumber(s.documentNumber, {"FT-101", "WATER", "B", 3}), "RG-300-FE-FT-101-B (3, WATER)");
}

TEST(SheetSettings, AFileWithNoKeyKeepsTheProgramsHeading) {
  for (const char* text : {"", "\n\n", "# only a comment\r\n   \n\t# indented comment\n"}) {
    const SheetSettingsRead read = ParseSheetSettings(text, "sheet.conf");
    EXPECT_TRUE(read.problems.empty()) << text;
    const SheetHeadingLines lines = HeadingLines(read.settings);
    EXPECT_EQ(lines.first, "Ventaro Instrument Software");
    EXPECT_EQ(lines.second, "Postbox 1990, 1 Meter Lane, Gauge Town");
    EXPECT_EQ(read.settings.dateFormat, SheetDateFormat::kMonthDayYear);
    EXPECT_EQ(read.settings.pageSize, SheetPageSize::kA4);
  }
  // A company alone replaces both lines: the program's address under the
  // user's company would be wrong.
  const SheetHeadingLines own = HeadingLines(ParseSheetSettings("company = Northfield", "f").settings);
  EXPECT_EQ(own.first, "Northfield");
  EXPECT_EQ(own.second, "");
}

TEST(SheetSettings, AMalformedLineIsSaidWithFileAndLineAndIgnored) {
  const std::string longValue(71, 'x');
  const SheetSettingsRead read = ParseSheetSettings(
      "company = Northfield\n"                // 1 read
      "address Weir Road\n"                   // 2 no '='
      "= nameless\n"                          // 3 no key
      "colour = blue\n"                       // 4 unknown key
      "company = Southfield\n"                // 5 repeated
      "client =\n"                            // 6 no value
      "date-format = dd.mm.yyyy\n"            // 7 not allowed
      "page-size = A3\n"                      // 8 not allowed
      "document-number = FE-{tag}-{sheet}\n"  // 9 unknown field
      "project = " +
          longValue +
          "\n"                         // 10 too long
          "unit = \xFF\xFE\n"          // 11 not UTF-8
          "prepared-by = A\x01Z\n"     // 12 control character
          "checked-by = B. Ortega\n",  // 13 read
      "/home/eng/.config/ventaro/sheet.conf");
  ASSERT_EQ(read.problems.size(), 11u);
  for (std::size_t i = 0; i < read.problems.size(); ++i)
    EXPECT_TRUE(read.problems[i].starts_with("/home/eng/.config/ventaro/sheet.conf:" + std::to_string(i + 2) + ": "))
        << read.problems[i];
  EXPECT_NE(read.problems[3].find("given again"), std::string::npos);
  EXPECT_NE(read.problems[7].find("{tag}, {file}, {rev} and {n}"), std::string::npos);
  EXPECT_EQ(read.settings.company, "Northfield");
  EXPECT_EQ(read.settings.checkedBy, "B. Ortega");
  EXPECT_EQ(read.settings.client, "");
  EXPECT_EQ(read.settings.project, "");
  EXPECT_EQ(read.settings.plantUnit, "");
  EXPECT_EQ(read.settings.preparedBy, "");
  EXPECT_EQ(read.settings.documentNumber, "");
  EXPECT_EQ(read.settings.dateFormat, SheetDateFormat::kMonthDayYear);
  EXPECT_EQ(read.settings.pageSize, SheetPageSize::kA4);
  // Seventy characters fit the line from column 10.
  EXPECT_TRUE(ParseSheetSettings("project = " + std::string(70, 'x'), "f").problems.empty());
}

TEST(SheetSettings, DatesInBothFormats) {
  EXPECT_EQ(SheetDateText({2027, 1, 3}, SheetDateFormat::kMonthDayYear), "01-03-2027");
  EXPECT_EQ(SheetDateText({2027, 1, 3}, SheetDateFormat::kIso), "2027-01-03");
  EXPECT_EQ(SheetDateText({987, 12, 31}, SheetDateFormat::kIso), "0987-12-31");
}

}  // namespace
}  // namespace ventaro
