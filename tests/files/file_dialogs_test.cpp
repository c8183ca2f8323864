// The file selection and save dialogs over the current directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "files/save_dialog.h"
#include "files/select_file.h"
#include "fixtures/recording_console.h"
#include "fixtures/temp_dir.h"
#include "fixtures/tui_fixture.h"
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
      // Backspace in overwrite mode leaves fill cells inside: Enter beeps, the
      // cursor on the first of them, until they are gone.
      {"retyped after Backspace",
       "DIRECTO2",
       {keys::kLeft, keys::kBackspace, keys::kBackspace, keys::kBackspace, 'X', keys::kEnter, keys::kDel, keys::kDel,
        keys::kEnter},
       "DIRXO2"},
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

// A name that is a path or holds a character a file name cannot hold beeps
// and stays in the field, the cursor on that character; Esc there leaves the
// name as it was, and nothing is saved.
TEST_F(FileDialogTest, ANameThatWouldBeAPathBeepsAndStays) {
  const std::pair<const char*, int> cases[] = {{"../x", 3},    {"a/b", 2},   {"c:\\d", 2}, {"a\"b", 2},
                                               {"\\x.CAS", 1}, {"x.CA/", 5}, {"a*b", 2}};
  for (const auto& [bad, cell] : cases) {
    SCOPED_TRACE(bad);
    RecordingConsole con;
    Tui t(con);
    std::string name = "KEEP";
    con.Type("E");
    con.Type(bad);
    con.Press(keys::kEnter);
    EXPECT_THROW(SaveDialog(t, view, name, ".CAS", "Save the case file", units), ScriptExhausted);
    EXPECT_EQ(con.Text(18, 45, 8).substr(0, std::string(bad).size()), bad);
    EXPECT_EQ(con.frameCursor().col, 44 + cell);
    EXPECT_EQ(con.tones().size(), 2u);
    EXPECT_TRUE(con.messages.empty());
    con.Press(keys::kEsc);
    EXPECT_EQ(SaveDialog(t, view, name, ".CAS", "Save the case file", units), keys::kEsc);
    EXPECT_EQ(name, "KEEP");
  }
  EXPECT_TRUE(Entries().empty());
}

// The name shown is the name saved: the first key replaces the proposed name,
// End keeps it for appending, and a character that does not fit in the eight
// cells beeps instead of replacing the last one ("FT301" with "FT301-35"
// typed once gave "FT301FT5").
TEST_F(FileDialogTest, TheNameShownIsTheNameSaved) {
  struct Case {
    const char* why;
    std::vector<KeyCode> keys;  // after choosing "New name" on "FT301"
    std::string want;
    std::size_t tones;
  };
  // Keys before, the text typed, keys after, Enter.
  auto typed = [](std::initializer_list<KeyCode> before, std::string_view text,
                  std::initializer_list<KeyCode> after = {}) {
    std::vector<KeyCode> k(before);
    for (char c : text) k.push_back(static_cast<unsigned char>(c));
    k.insert(k.end(), after);
    k.push_back(keys::kEnter);
    return k;
  };
  const Case cases[] = {
      {"replaced", typed({}, "FT301-35"), "FT301-35", 0},
      {"appended after End", typed({keys::kEnd}, "-35"), "FT301-35", 0},
      {"too long", typed({}, "FT301-35X"), "FT301-35", 2},
      {"too long after End", typed({keys::kEnd}, "-35XY"), "FT301-35", 4},
      {"inserted into a full field", typed({}, "FT301-35", {keys::kIns, keys::kHome, 'Z'}), "FT301-35", 2},
      {"untouched", {keys::kEnter}, "FT301", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    RecordingConsole con;
    Tui t(con);
    t.SetColorScheme(2);
    std::string name = "FT301";
    con.Type("E");
    for (KeyCode k : c.keys) con.Press(k);
    EXPECT_EQ(SaveDialog(t, view, name, ".CAS", "Save the case file", units), keys::kEnter);
    EXPECT_EQ(name, c.want);
    EXPECT_EQ(con.Text(18, 45, 8).substr(0, c.want.size()), c.want);
    EXPECT_EQ(con.tones().size(), c.tones);
  }
}

// A name too long for the field (a file listed under "Old file" may have one)
// is not shown cut, where Enter would save it under another name.
TEST_F(FileDialogTest, ANameTooLongForTheFieldIsNotShownCut) {
  std::string name = "LONGNAME123";
  console.Type("E");
  console.Press(keys::kEnter);
  EXPECT_EQ(Save(name), keys::kEnter);
  EXPECT_EQ(name, "");
  EXPECT_EQ(At(18, 45, 8), std::string(8, '\xB0'));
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
