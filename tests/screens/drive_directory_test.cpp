/*
 * Plays typed keys through the drive and directory screen against the real file system, then
 * checks the disk, the messages and what stood on the screen at each wait. Each fixture test works
 * in its own temporary directory, made the process's current one, so relative names mean the same
 * place to the test and to the screen. Play queues the keys with a closing Esc and runs the
 * screen, while DriveConsole stores a frame at each wait, because later drawing would overwrite
 * it. FakeServices replaces just the disk figures and the shell.
 */
#include "screens/drive_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

// Notes, besides the messages, every frame the user looked at while the
// program waited for a key or for the clock, and the hand-over of the terminal.
class DriveConsole : public RecordingConsole {
 public:
  // The frame is taken before the base class reads the key, so it shows what the user saw when
  // pressing it.
  KeyCode ReadKey() override {
    keyFrames.push_back(Dump());
    return RecordingConsole::ReadKey();
  }
  void WaitUntilTick(std::uint32_t target) override {
    waitFrames.push_back(Dump());
    RecordingConsole::WaitUntilTick(target);
  }
  void Resume() override { ++resumes; }

  std::vector<std::string> keyFrames;
  std::vector<std::string> waitFrames;
  int resumes = 0;
};

// The real services, with made-up disk figures and a shell that only notes
// how the terminal stood when it was started.
class FakeServices : public DirectoryService {
 public:
  explicit FakeServices(DriveConsole& c) : console(c) {}
  DiskSpace Space() override { return space; }
  void RunInteractiveShell() override {
    // The pair is noted before shellDoes runs, so it describes the terminal at the start of the
    // shell. An empty std::function would throw when called, hence the test before the call.
    shellStarts.push_back({console.suspends(), console.resumes});
    if (shellDoes) shellDoes();
  }

  DriveConsole& console;
  DiskSpace space{1000, 2000, dir_error::kOk};
  std::vector<std::pair<int, int>> shellStarts;  // (suspends, resumes) at each start
  std::function<void()> shellDoes;                 // what the user did in the shell
};

// Rows count from 1, so row 3 skips two newlines. The frame must contain the row: a newline that
// is not found makes the search start again at the first row.
std::string Line(const std::string& frame, int row) {
  std::size_t start = 0;
  for (int r = 1; r < row; ++r) start = frame.find('\n', start) + 1;
  return frame.substr(start, frame.find('\n', start) - start);
}

// Columns count from 1, and a cell is one byte, so column 10 is offset 9. Callers often ask for
// one cell more than the text and expect a blank there, which proves that nothing follows it.
std::string Cells(const std::string& frame, int row, int col, int length) {
  return Line(frame, row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
}

// Runs the screen in a fresh temporary directory and goes back afterwards.
class DriveDirectoryTest : public ::testing::Test {
 protected:
  DriveDirectoryTest() {
    tui.SetColorScheme(2);
    program.units = BasicSiUnitSet();
    home = fs::current_path();
    // mkdtemp overwrites the six X characters in place, so it needs a writable string. The result
    // is made canonical because current_path() reports the resolved path, and the tests compare
    // the two for equality.
    std::string pattern = (fs::temp_directory_path() / "ventaro-drive-XXXXXX").string();
    dir = fs::canonical(mkdtemp(pattern.data()));
    fs::current_path(dir);
  }
  ~DriveDirectoryTest() override {
    // The process must step out of the directory before it is removed; this also brings it back
    // after tests that end in the root.
    fs::current_path(home);
    fs::remove_all(dir);
  }

  // Plays keys, then Esc; true when the screen was left.
  bool Play(const std::string& keys) {
    // The first letter of a command is the screen's hotkey: w changes, e creates and y removes a
    // directory, u deletes files, r and t list, q asks for a drive and i starts the shell. A \r
    // ends a typed name, and several commands can follow each other in one string.
    console.Type(keys);
    console.Press(keys::kEsc);
    try {
      DriveDirectoryScreen(program, services);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  // An existing file is truncated. The temporary stream is closed at the end of the statement, so
  // the size is on disk before the screen runs.
  static void Touch(const fs::path& p, std::size_t bytes = 0) { std::ofstream(p) << std::string(bytes, 'x'); }

  // Members are built in this order and each later one takes a reference to an earlier one, so the
  // console has to come first.
  DriveConsole console;
  Tui tui{console};
  Program program{tui};
  FakeServices services{console};
  fs::path home;
  fs::path dir;
};

TEST_F(DriveDirectoryTest, ShowsDriveDirectoryAndSpace) {
  ASSERT_TRUE(Play(""));
  EXPECT_EQ(program.lastKey, keys::kEsc);
  const std::string& f = console.keyFrames.back();
  EXPECT_NE(Line(f, 3).find("Program VENTARO: Drive and directory"), std::string::npos);
  EXPECT_EQ(Cells(f, 6, 10, 17), "Current drive: / ");
  // The whole path, from the root.
  const std::string shown = "Current directory: " + dir.string() + " ";
  EXPECT_EQ(Cells(f, 7, 10, static_cast<int>(shown.size())), shown);
  EXPECT_EQ(Cells(f, 6, 30, 18), "Free  space:  1000");
  EXPECT_EQ(Cells(f, 6, 55, 18), "Total space:  2000");
  EXPECT_NE(f.find("Change drive"), std::string::npos);
  EXPECT_EQ(f.find("DOS"), std::string::npos);
}

// The shell item is named for the shell it starts: $SHELL's own name, else sh.
TEST_F(DriveDirectoryTest, ShellItemNamedForTheUsersShell) {
  const char* saved = std::getenv("SHELL");
  // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
  // pointer serves only to tell set from unset.
  const std::string before = saved != nullptr ? saved : "";
  // The last case has a value but no name after its slash, and falls back to sh just as an empty
  // or unset variable does.
  struct Case {
    const char* shell;  // nullptr: unset
    const char* item;
  } cases[] = {{"/bin/bash", "I. bash shell"}, {"/usr/bin/zsh", "I. zsh shell"}, {"", "I. sh shell"},
               {nullptr, "I. sh shell"}, {"/", "I. sh shell"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell ? c.shell : "(unset)");
    if (c.shell != nullptr) setenv("SHELL", c.shell, 1); else unsetenv("SHELL");
    console.keyFrames.clear();
    ASSERT_TRUE(Play(""));
    const std::string item = c.item;
    EXPECT_EQ(Cells(console.keyFrames.back(), 19, 13, static_cast<int>(item.size()) + 1), item + " ");
  }
  if (saved != nullptr) setenv("SHELL", before.c_str(), 1); else unsetenv("SHELL");
}

TEST_F(DriveDirectoryTest, DiskSpaceAbove32BitsInFull) {
  // The label takes 14 cells, so a ten-digit total at column 55 ends at column 78 and leaves a
  // blank before the frame line. A twelve-digit total would run to column 80, over that line, and
  // moves to row 8.
  struct Case {
    std::uint64_t freeBytes, totalBytes;
    int totalRow, totalCol;
  } cases[] = {
      {5'000'000'000ULL, 8'589'934'592ULL, 6, 55},      // above 4 GB, still in the old columns
      {83'263'115'264ULL, 270'553'174'016ULL, 8, 30},   // too wide for them: the total goes below
      {4'294'967'296ULL, 18'000'000'000'000ULL, 8, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.totalBytes);
    services.space = {c.freeBytes, c.totalBytes, dir_error::kOk};
    console.keyFrames.clear();
    ASSERT_TRUE(Play(""));
    const std::string& f = console.keyFrames.back();
    const std::string freeText = "Free  space:  " + std::to_string(c.freeBytes);
    const std::string totalText = "Total space:  " + std::to_string(c.totalBytes);
    EXPECT_EQ(Cells(f, 6, 30, static_cast<int>(freeText.size()) + 1), freeText + " ");
    EXPECT_EQ(Cells(f, c.totalRow, c.totalCol, static_cast<int>(totalText.size()) + 1), totalText + " ");
    EXPECT_EQ(Line(f, 6).back(), '\xBA');  // the frame is whole
  }
}

TEST_F(DriveDirectoryTest, RootDirectoryByName) {
  ASSERT_TRUE(Play("w/\r"));
  EXPECT_EQ(fs::current_path(), fs::path("/"));
  EXPECT_EQ(Cells(console.keyFrames.back(), 7, 10, 37), "Current directory: / (root directory)");
}

TEST_F(DriveDirectoryTest, NewDirectoryThenChangeIntoIt) {
  ASSERT_TRUE(Play("esub\rwsub\r"));
  EXPECT_TRUE(console.messages.empty());
  EXPECT_EQ(fs::current_path(), dir / "sub");
  EXPECT_NE(Line(console.keyFrames.back(), 7).find("Current directory: " + (dir / "sub").string() + " "),
            std::string::npos);
  // The prompts are echoed at row 9, column 10.
  EXPECT_EQ(Cells(console.keyFrames[4], 9, 10, 23), "Directory to create sub");

  // A typed code page 437 letter is the file system's UTF-8 one, and shows as itself.
  ASSERT_TRUE(Play("em\x81ller\rwm\x81ller\r"));
  EXPECT_EQ(fs::current_path(), dir / "sub" / "m\xC3\xBCller");
  const std::string row7 = Line(console.keyFrames.back(), 7);
  // The offset 5 skips "/sub/". The seven cells are six letters and a blank, because the two UTF-8
  // bytes are again one byte on the screen.
  EXPECT_EQ(row7.substr(row7.find("/sub/") + 5, 7), "m\x81ller ");
}

TEST_F(DriveDirectoryTest, DirectoryErrors) {
  fs::create_directory("full");
  Touch("full/file");
  Touch("plain");
  fs::create_directory("empty");
  // The three spellings of the current directory must give the same message, so the check has to
  // work on the place meant, not on the typed text. Each case also relies on the one before having
  // left the current directory unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"wmissing\r", "Path not found"},
      {"wplain\r", "Path not found"},
      {"w\r", "Path not found"},
      {"efull\r", "Access denied"},  // exists already
      {"ymissing\r", "Path not found"},
      {"yplain\r", "Path not found"},  // a file is no directory, and stays
      {"yfull\r", "Access denied"},    // not empty
      {"y.\r", "Attempt to remove current directory"},
      {"y../" + dir.filename().string() + "\r", "Attempt to remove current directory"},
      {"y" + dir.string() + "\r", "Attempt to remove current directory"},
  };
  for (const auto& [keys, message] : cases) {
    SCOPED_TRACE(keys);
    console.messages.clear();
    ASSERT_TRUE(Play(keys));
    EXPECT_EQ(console.messages, std::vector<std::string>{message});
    EXPECT_EQ(fs::current_path(), dir);
  }
  EXPECT_TRUE(fs::is_regular_file("plain"));
  EXPECT_TRUE(fs::is_regular_file("full/file"));
  console.messages.clear();
  // The counterpart to the refusals: an empty directory that is not the current one is removed
  // without a message.
  ASSERT_TRUE(Play("yempty\r"));
  EXPECT_TRUE(console.messages.empty());
  EXPECT_FALSE(fs::exists("empty"));
}

// The one file system has no drives: no letter moves the place (a drive's
// root would silently be /), and the user reads why.
TEST_F(DriveDirectoryTest, ChangeDriveChangesNothingAndSaysSo) {
  // Covers both letter cases, a digit and Enter alone, so the answer does not depend on the key
  // being a possible drive letter.
  for (char key : {'c', 'C', 'a', 'P', 'z', '1', '\r'}) {
    SCOPED_TRACE(key);
    fs::current_path(dir);
    console.messages.clear();
    console.waitFrames.clear();
    ASSERT_TRUE(Play(std::string("q") + key));
    EXPECT_EQ(fs::current_path(), dir);
    EXPECT_EQ(console.messages, std::vector<std::string>{"No drives on this system: directory unchanged"});
    // The key stood after the prompt, upper-cased, when the message came.
    const char upper = key == '\r' ? ' ' : static_cast<char>(std::toupper(key));
    EXPECT_EQ(Cells(console.waitFrames.back(), 9, 10, 27), std::string("New drive (A, B, C etc.) ") + upper + ":");
    EXPECT_NE(console.keyFrames.back().find("Current directory: " + dir.string() + " "), std::string::npos);
  }
}

TEST_F(DriveDirectoryTest, DeleteFile) {
  Touch("a.txt");
  Touch("keep.txt");
  fs::create_directory("sub");
  Touch("sub/inner");
  // The cases run in order: the first trims the blanks and deletes a.txt, so the second no longer
  // finds it. Text that would mean something to a shell is only a name or pattern here, and
  // keep.txt must survive it.
  struct Case {
    const char* name;
    const char* answer;
  } cases[] = {
      {"  a.txt ", ""},
      {"a.txt", "File not found"},
      {"sub", "Access denied"},
      {"..", "Access denied"},
      {"sub/inner", "Invalid file name"},
      {"*.cas", "File not found"},
      {"; rm keep.txt", "File not found"},
      {"; rm *", "File not found"},
      {"", "Required parameter missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.waitFrames.clear();
    const std::uint32_t before = console.Ticks();
    ASSERT_TRUE(Play(std::string("u") + c.name + "\r"));
    // A second is 18 ticks, so the two waits add up to 72; an additional or missing wait changes
    // the sum.
    EXPECT_EQ(console.Ticks() - before, 18u + 54u);  // the hotkey's second, then three
    // The answer stands under the prompt for the three seconds.
    ASSERT_FALSE(console.waitFrames.empty());
    const std::string& f = console.waitFrames.back();
    EXPECT_EQ(Cells(f, 9, 10, 16), "File to delete: ");
    const std::string answer = c.answer;
    // For an empty answer this checks a single blank cell: deleting one named file reports
    // nothing.
    EXPECT_EQ(Cells(f, 10, 10, static_cast<int>(answer.size()) + 1), answer + " ");
  }
  EXPECT_FALSE(fs::exists("a.txt"));
  EXPECT_TRUE(fs::exists("keep.txt"));
  EXPECT_TRUE(fs::exists("sub/inner"));
}

TEST_F(DriveDirectoryTest, DeleteFileWithWildcards) {
  for (const char* f : {"A1.CAS", "A2.CAS", "AB.CAS", "B.TXT", "C.TXT", "a1.cas", ".hidden.TXT", "x.TXT.bak"})
    Touch(f);
  fs::create_directory("D.TXT");  // a directory stays
  fs::create_symlink("A1.CAS", "L.TXT");  // and so does a link
  // The cases share one directory and depend on their order. The first pattern leaves a1.cas
  // because case counts, the second takes only the two regular files that match, and its repeat
  // finds nothing. The last one then has just a1.cas and x.TXT.bak left to delete, hence 2.
  struct Case {
    const char* pattern;
    const char* answer;
    std::vector<const char*> gone;
  } cases[] = {
      {"A?.CAS", "3 file(s) deleted", {"A1.CAS", "A2.CAS", "AB.CAS"}},
      {"*.TXT", "2 file(s) deleted", {"B.TXT", "C.TXT"}},
      {"*.TXT", "File not found", {}},
      {"sub/*", "Invalid file name", {}},
      {"*.*", "2 file(s) deleted", {"a1.cas", "x.TXT.bak"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    console.waitFrames.clear();
    ASSERT_TRUE(Play(std::string("u") + c.pattern + "\r"));
    ASSERT_FALSE(console.waitFrames.empty());
    const std::string answer = c.answer;
    EXPECT_EQ(Cells(console.waitFrames.back(), 10, 10, static_cast<int>(answer.size()) + 1), answer + " ");
    for (const char* g : c.gone) EXPECT_FALSE(fs::exists(g)) << g;
  }
  EXPECT_TRUE(fs::exists(".hidden.TXT"));
  EXPECT_TRUE(fs::is_directory("D.TXT"));
  // The link's target A1.CAS went with the first pattern, so exists(), which follows links, would
  // be false here; is_symlink looks at the link itself.
  EXPECT_TRUE(fs::is_symlink("L.TXT"));
}

TEST(WildcardMatch, UsualRules) {
  // A star also matches nothing, as x* against x shows, and a question mark takes exactly one
  // character, however many bytes it has. A leading dot must be written in the pattern, while *.*
  // accepts even a name without a dot.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*", "A.CAS", true},        {"*.CAS", "A.CAS", true},     {"*.CAS", "A.cas", false},
      {"A?.CAS", "AB.CAS", true},  {"A?.CAS", "A.CAS", false},   {"A?.CAS", "ABC.CAS", false},
      {"*B*", "ABC", true},        {"*B*", "AC", false},         {"a*b*c", "aXbYbZc", true},
      {"?", "\xC3\xBC", true},     // one character of two bytes
      {"*", ".hidden", false},     {".*", ".hidden", true},      {"*.*", "NOEXT", true},
      {"**", "x", true},           {"x*", "x", true},            {"", "x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST_F(DriveDirectoryTest, BackslashSeparatesTypedPaths) {
  fs::create_directories("one/two");
  ASSERT_TRUE(Play("wone\\two\r"));
  EXPECT_TRUE(console.messages.empty());
  EXPECT_EQ(fs::current_path(), dir / "one" / "two");
  ASSERT_TRUE(Play("w..\\..\r"));
  EXPECT_EQ(fs::current_path(), dir);
  // The w command before this went two levels up, so these relative names start at the test
  // directory again. One script creates and removes the directory, leaving its sibling alone.
  ASSERT_TRUE(Play("eone\\three\ryone\\three\r"));
  EXPECT_TRUE(console.messages.empty());
  EXPECT_TRUE(fs::is_directory("one/two"));
  EXPECT_FALSE(fs::exists("one/three"));
  ASSERT_TRUE(Play("w\\\r"));
  EXPECT_EQ(fs::current_path(), fs::path("/"));
}

TEST_F(DriveDirectoryTest, ListingPages) {
  // Makes f100 to f129 with sizes 0 to 29; with zdir that is 31 entries. Page 1 holds 22 of them
  // in rows 3 to 24, f100 to f121, above the prompt in row 25. Page 2 has no heading, so f122
  // starts in row 1, zdir stands in row 9 and the count in row 10.
  for (int i = 0; i < 30; ++i) Touch("f" + std::to_string(100 + i), static_cast<std::size_t>(i));
  fs::create_directory("zdir");
  ASSERT_TRUE(Play("r  "));  // two pages: a key between them and one at the end
  // Frames: the screen (hotkey), page 1, page 2, the screen again.
  ASSERT_EQ(console.keyFrames.size(), 4u);
  const std::string& p1 = console.keyFrames[1];
  const std::string& p2 = console.keyFrames[2];
  EXPECT_EQ(Line(p1, 1).substr(0, 14 + dir.string().size()), " Directory of " + dir.string());
  EXPECT_EQ(Cells(p1, 3, 1, 4), "f100");
  EXPECT_EQ(Cells(p1, 24, 1, 4), "f121");
  // The size is right-aligned in 15 cells, and f121 was made 21 bytes long.
  EXPECT_EQ(Cells(p1, 24, 42, 15), std::string(13, ' ') + "21");
  EXPECT_EQ(Cells(p1, 25, 1, 31), "Press any key to continue . . .");
  EXPECT_EQ(Cells(p2, 1, 1, 4), "f122");
  EXPECT_EQ(Cells(p2, 9, 1, 4), "zdir");
  EXPECT_EQ(Cells(p2, 9, 42, 5), "<DIR>");
  EXPECT_EQ(Cells(p2, 10, 1, 17), "       31 File(s)");
  // The free space is the figure from FakeServices, not that of the real disk.
  EXPECT_NE(Line(p2, 10).find(" 1000 bytes free"), std::string::npos);
  EXPECT_EQ(Cells(p2, 11, 1, 16), "Press any key...");
  EXPECT_NE(console.keyFrames[3].find("Current drive: /"), std::string::npos);
}

TEST_F(DriveDirectoryTest, WideListingAndEarlyEnd) {
  for (int i = 0; i < 12; ++i) Touch("name" + std::to_string(10 + i));
  Touch("a_name_longer_than_fifteen");
  ASSERT_TRUE(Play("t "));
  const std::string& p = console.keyFrames[1];
  // Five names share a line of 80 cells, each 15 wide plus a blank. A longer name keeps its first
  // 14 characters and gets a tilde. Thirteen names therefore fill rows 3 and 4 and put three in
  // row 5, with the count below.
  EXPECT_EQ(Line(p, 3).substr(0, 80), "a_name_longer_~ name10          name11          name12          name13          ");
  EXPECT_EQ(Cells(p, 5, 1, 22), "name19          name20");
  EXPECT_EQ(Cells(p, 6, 1, 17), "       13 File(s)");
  EXPECT_EQ(Cells(p, 7, 1, 16), "Press any key...");

  // Esc at a pause ends the listing at once.
  for (int i = 0; i < 200; ++i) Touch("more" + std::to_string(1000 + i));
  console.keyFrames.clear();
  ASSERT_TRUE(Play("t\x1b"));
  // The frames are the screen, the first page and the screen again: the first Esc ends the
  // listing, and the one added by Play leaves the screen.
  ASSERT_EQ(console.keyFrames.size(), 3u);
  EXPECT_EQ(Cells(console.keyFrames[1], 25, 1, 31), "Press any key to continue . . .");
  EXPECT_NE(console.keyFrames[2].find("Current drive: /"), std::string::npos);
}

TEST_F(DriveDirectoryTest, EmptyDirectoryListing) {
  // A hidden file is not listed, so the directory counts as empty and no file count appears.
  Touch(".hidden");
  ASSERT_TRUE(Play("r "));
  EXPECT_EQ(Cells(console.keyFrames[1], 3, 1, 14), "File not found");
  EXPECT_EQ(Cells(console.keyFrames[1], 4, 1, 16), "Press any key...");
}

TEST_F(DriveDirectoryTest, ShellGetsTheTerminal) {
  ASSERT_TRUE(Play("i"));
  EXPECT_EQ(console.messages, std::vector<std::string>{"Type exit to return to VENTARO"});
  ASSERT_EQ(services.shellStarts.size(), 1u);
  EXPECT_EQ(services.shellStarts[0], std::make_pair(1, 0));  // given up, not yet taken back
  EXPECT_EQ(console.resumes, 1);
  // The message stood on a cleared screen; afterwards the screen is drawn again.
  EXPECT_EQ(Cells(console.waitFrames[1], 6, 10, 17), std::string(17, ' '));
  EXPECT_EQ(Cells(console.keyFrames.back(), 6, 10, 16), "Current drive: /");
}

TEST_F(DriveDirectoryTest, DirectoryRemovedInTheShell) {
  fs::create_directory("gone");
  fs::current_path("gone");
  // The directory is removed while the process still stands in it, which leaves the current path
  // unresolvable.
  services.shellDoes = [this] { fs::remove(dir / "gone"); };
  // Back from the shell the place is unknown, not the root; an absolute path leads out.
  ASSERT_TRUE(Play("i"));
  EXPECT_EQ(Cells(console.keyFrames.back(), 7, 10, 33), "Current directory: Path not found");
  // These keys are queued ahead of those Play adds, so the change of directory comes before the
  // listing.
  console.Type("w" + dir.string() + "\r");
  ASSERT_TRUE(Play("r "));
  EXPECT_EQ(fs::current_path(), dir);
  // The last frame is the screen waiting for Esc; the one before it is the listing.
  EXPECT_EQ(Cells(console.keyFrames[console.keyFrames.size() - 2], 3, 1, 14), "File not found");
}

TEST_F(DriveDirectoryTest, MenuHandsHighlightToLoadCase) {
  MenuActions actions{};
  actions.driveDirectory = [this](Program& p) { DriveDirectoryScreen(p, services); };
  program.menuSelection = 7;
  console.Type("q");
  console.Press(keys::kEsc);
  // The Esc leaves the screen, not the menu. The menu then asks for a key that the script no
  // longer has, and the exception is the expected way out.
  try {
    RunMainMenu(program, actions);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(program.menuSelection, 2);
}

}  // namespace
}  // namespace ventaro
