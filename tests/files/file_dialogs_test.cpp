// The file selection and save dialogs over the current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "fixtures/recording_console.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tui_fixture.h"
#include "files/save_dialog.h"
#include "files/select_file.h"
#include "platform/file_system.h"
#include "units/unit_set.h"

namespace ventaro {
namespace {

class FileDialogTest : public TuiFixtureOn<RecordingConsole>, public InTempDir {
 protected:
  FileSelection Select(const std::string& extension = ".CAS") {
    FileSelection result;
    EXPECT_TRUE(Run([&] { result = SelectFile(tui, view, extension, "Load a case file", units); }));
    return result;
  }
  KeyCode Save(std::string& name, const std::string& extension = ".CAS") {
    KeyCode key = 0;
    EXPECT_TRUE(Run([&] { key = SaveDialog(tui, view, name, extension, "Save the case file", units); }));
    return key;
  }
  // Chooses "New name" and types text over the current name.
  void TypeNewName(const std::string& text) {
    console.Type("E");
    console.Press(keys::kHome);
    for (int i = 0; i < 8; ++i) console.Press(keys::kDel);
    console.Type(text);
    console.Press(keys::kEnter);
  }

  ColumnPickerView view;
  UnitSet units = BasicSiUnitSet();
};

TEST_F(FileDialogTest, ListsTheFirstHundredNamesOfAllSortedAndSaysSo) {
  // Written in a scrambled order, so that the directory's order is not the sorted one.
  for (int i = 0; i < 120; ++i) Write("C" + std::to_string(1000 + (i * 37) % 120) + ".CAS", "x");
  console.Press(keys::kEsc);
  Select();
  // The first column of the box holds the first names of all in order.
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(At(row, 7, 9), "C" + std::to_string(1000 + row - 6) + ".CAS") << row;
  EXPECT_EQ(At(23, 5, 42), "Only the first 100 of 120 files are listed");
  console.Press({keys::kEnd, keys::kEnter});
  FileSelection last = Select();
  EXPECT_EQ(last.count, 100);
  EXPECT_EQ(last.key, keys::kEnter);
  EXPECT_EQ(last.name, "C1099");

  // With 100 or fewer there is no note.
  for (int i = 100; i < 120; ++i) ASSERT_TRUE(std::filesystem::remove("C" + std::to_string(1000 + i) + ".CAS"));
  console.Press(keys::kEsc);
  Select();
  EXPECT_EQ(At(23, 5, 40), std::string(40, ' '));
}

TEST_F(FileDialogTest, SortsByCharacterCodes) {
  for (const char* name : {"b.cas", "AB.CAS", "A.CAS", "Z.CAS"}) Write(name, "x");
  console.Press(keys::kEsc);
  FileSelection none = Select();
  EXPECT_EQ(none.key, keys::kEsc);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.name, "");
  const char* expected[] = {"A.CAS ", "AB.CAS", "Z.CAS ", "b.cas "};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(6 + i, 7, 6), expected[i]);
  // The lower-case name keeps its own extension off the base name.
  console.Press({keys::kEnd, keys::kPgDn});
  FileSelection lower = Select();
  EXPECT_EQ(lower.name, "b");
  EXPECT_EQ(lower.key, 0);
}

TEST_F(FileDialogTest, NamesShowInCodePage437AndKeepTheirOwnSpelling) {
  Write("M\xC3\xBCller.cas", "x");  // "Müller.cas" in UTF-8
  console.Press(keys::kEnter);
  FileSelection chosen = Select();
  EXPECT_EQ(At(6, 7, 10), "M\x81ller.cas");
  EXPECT_EQ(chosen.name, "M\x81ller");
  EXPECT_EQ(chosen.file, "M\xC3\xBCller.cas");
}

// Nothing of the kind asked for cancels, and says which kind is missing: the
// directory need not be empty at all.
TEST_F(FileDialogTest, NoFileOfTheKindCancelsAndSaysSo) {
  const std::pair<const char*, const char*> cases[] = {
      {".CAS", "No case file (*.CAS) in this directory"},
      {".UNI", "No unit file (*.UNI) in this directory"},
  };
  Write("OTHER.TXT", "x");
  for (const auto& [extension, message] : cases) {
    SCOPED_TRACE(extension);
    console.messages.clear();
    FileSelection none = Select(extension);
    EXPECT_EQ(none.key, keys::kEsc);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(console.messages, std::vector<std::string>{message});
  }
}

TEST_F(FileDialogTest, TheUnitFileListNamesTheCurrentSet) {
  Write("METRIC.UNI", "x");
  console.Press(keys::kEnter);
  FileSelection metric = Select(".UNI");
  EXPECT_EQ(At(4, 30, 23), "Unit file: BASIC-SI.UNI");
  EXPECT_EQ(metric.name, "METRIC");
}

TEST_F(FileDialogTest, OffersSaveThisOnlyWithAName) {
  std::string name;
  console.Press(keys::kEsc);
  EXPECT_EQ(Save(name), keys::kEsc);
  EXPECT_EQ(Row(9).substr(37, 3), "\xC8\xCD\xCD");  // the box ends after three choices
  EXPECT_EQ(At(8, 41, 11), "E. New name");

  name = "CASE1";
  console.Press(keys::kEsc);
  EXPECT_EQ(Save(name), keys::kEsc);
  EXPECT_EQ(At(9, 41, 12), "R. Save this");
  console.Type("R");
  EXPECT_EQ(Save(name), 'R');
  EXPECT_EQ(name, "CASE1");
  console.Type("Q");
  EXPECT_EQ(Save(name), kSkipKey);
}

TEST_F(FileDialogTest, ANewNameIsCutAtItsFullStop) {
  std::string name = "OLD";
  TypeNewName("new.DAT");
  EXPECT_EQ(Save(name), keys::kEnter);
  EXPECT_EQ(name, "new");
  EXPECT_EQ(At(18, 10, 32), "Filename (without drive or ext.)");
}

TEST_F(FileDialogTest, ATypedNameHoldsNoFillCellsAndNoBlanksAround) {
  struct Case {
    const char* why;
    std::string start;
    std::vector<KeyCode> keys;  // after choosing "New name"
    std::string want;
  };
  const Case cases[] = {
      // Backspace in overwrite mode leaves fill cells inside; typing goes on after them.
      {"retyped after Backspace", "DIRECTO2",
       {keys::kLeft, keys::kBackspace, keys::kBackspace, keys::kBackspace, 'X', keys::kEnter}, "DIRXO2"},
      {"blanks around", "", {' ', ' ', 'A', 'B', ' ', keys::kEnter}, "AB"},
      {"blanks only", "OLD", {keys::kHome, ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', keys::kEnter}, ""},
      {"blank before the full stop", "", {'A', ' ', '.', 'C', 'A', 'S', keys::kEnter}, "A"},
  };
  for (const Case& c : cases) {
    std::string name = c.start;
    console.Type("E");
    for (KeyCode k : c.keys) console.Press(k);
    EXPECT_EQ(Save(name), keys::kEnter) << c.why;
    EXPECT_EQ(name, c.want) << c.why;
  }
}

TEST_F(FileDialogTest, ANameThatWouldBeAPathIsRefused) {
  for (const char* bad : {"../x", "a/b", "c:\\d", "a\"b", "\\x.CAS"}) {
    console.messages.clear();
    std::string name = "KEEP";
    TypeNewName(bad);
    console.Press(keys::kEsc);  // back in the choices
    EXPECT_EQ(Save(name), keys::kEsc) << bad;
    EXPECT_EQ(name, "KEEP") << bad;
    EXPECT_EQ(console.messages, (std::vector<std::string>{"Not a valid file name"})) << bad;
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileDialogTest, OldFileTakesANameFromTheList) {
  Write("FIRST.CAS", "x");
  Write("SECOND.CAS", "x");
  std::string name = "OTHER";
  console.Type("W");
  console.Press({keys::kDown, keys::kEnter});
  EXPECT_EQ(Save(name), keys::kEnter);
  EXPECT_EQ(name, "SECOND");

  console.Type("W");
  console.Press(keys::kEsc);
  EXPECT_EQ(Save(name), keys::kEsc);
  EXPECT_EQ(name, "");
}

}  // namespace
}  // namespace ventaro
