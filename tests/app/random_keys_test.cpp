// Random keys through the whole interactive program: whatever is pressed, it
// must not crash, never show a non-number and never store one.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "screens/drive_directory.h"
#include "platform/error_trap.h"
#include "app/main_menu.h"
#include "fixtures/screen_fixture.h"

namespace ventaro {
namespace {

namespace fs = std::filesystem;

// Checks every frame presented for the text of a non-finite number.
class CheckingConsole : public ScriptedConsole {
 public:
  // The base class takes the frame first, since Dump() reads the text back from it. Only the first
  // bad frame is kept: it shows the screen where the number went wrong, and later frames may
  // merely repeat it.
  void Present(const Screen& screen, const Cursor& cursor) override {
    ScriptedConsole::Present(screen, cursor);
    if (!badFrame.empty()) return;
    const std::string frame = Dump();
    if (HasNonNumber(frame)) badFrame = frame;
  }

  // A number's text that reads "nan" or "inf" in any case, signed or not.
  // Typed names have no blanks, so a word run together with one stays clear.
  static bool HasNonNumber(const std::string& text) {
    // Frames hold box-drawing bytes such as 0xBA, which are negative where char is signed, and
    // isalnum and tolower are undefined for negative values other than EOF. Hence the casts to
    // unsigned char.
    auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-'; };
    for (std::size_t i = 0; i < text.size();) {
      if (!part(text[i])) {
        ++i;
        continue;
      }
      // The text is cut into runs of letters, digits, points and signs, and a run is compared as a
      // whole. "Beta -inf" gives "beta" and "-inf"; the second loses its sign and matches. The run
      // holds at least the character at i, so the outer loop moves on.
      std::size_t end = i;
      while (end < text.size() && part(text[end])) ++end;
      std::string word = text.substr(i, end - i);
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!word.empty() && (word[0] == '-' || word[0] == '+')) word.erase(0, 1);
      if (word == "nan" || word == "inf" || word == "infinity") return true;
      i = end;
    }
    return false;
  }

  // Empty means that no bad frame has been seen, which Play checks at the end.
  std::string badFrame;
};

// The real directory operations, kept inside the test's directory, and a
// shell that is only counted.
class ConfinedServices : public DirectoryService {
 public:
  // The root must be absolute and free of symbolic links, because Inside compares it as text with
  // a resolved path.
  explicit ConfinedServices(fs::path root) : root_(std::move(root)) {}
  // A path outside the root gets an ordinary error code and never reaches the real operation, so
  // the screen handles it like any refused directory.
  int ChangeDirectory(const std::string& path) override {
    return Inside(path) ? DirectoryService::ChangeDirectory(path) : dir_error::kAccessDenied;
  }
  int MakeDirectory(const std::string& path) override {
    return Inside(path) ? DirectoryService::MakeDirectory(path) : dir_error::kAccessDenied;
  }
  int RemoveDirectory(const std::string& path) override {
    return Inside(path) ? DirectoryService::RemoveDirectory(path) : dir_error::kAccessDenied;
  }
  void RunInteractiveShell() override { ++shells; }

  int shells = 0;

 private:
  // A relative path is taken from the current directory, which Play sets to the root.
  // weakly_canonical resolves ".." and links but accepts a last part that does not exist yet, as
  // MakeDirectory needs. A path that can't be resolved counts as outside.
  bool Inside(const std::string& path) const {
    std::error_code ec;
    const fs::path target = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    const std::string t = target.string(), r = root_.string();
    // The same beginning is not enough: with the root ".../seed1", the path ".../seed10" matches
    // it in full but goes on with "0" instead of "/", so it is outside. The root itself counts as
    // inside.
    return t.compare(0, r.size(), r) == 0 && (t.size() == r.size() || t[r.size()] == '/');
  }
  fs::path root_;
};

// Deterministic key stream: mostly what fills fields and moves about, now and
// then a number at the edge of what a float holds, rarely Esc.
class KeyStream {
 public:
  // The standard fixes the output of mt19937, and Fill reduces it with % instead of a library
  // distribution, whose results may differ between implementations. A seed therefore gives the
  // same keys everywhere.
  explicit KeyStream(std::uint32_t seed) : rng_(seed) {}

  // Queues all the keys before the program starts, so what the program does can't influence the
  // stream. The count is tested only between picks, so a burst may overrun it: a run of 39 digits
  // begun at 3999 ends at 4038.
  void Fill(ScriptedConsole& console, int count) {
    // Repeats serve as weights: Enter has 3 chances in 16 and PgDn 2.
    static const KeyCode kMoves[] = {keys::kEnter,    keys::kEnter, keys::kEnter, keys::kBackspace, keys::kUp,
                                     keys::kDown,     keys::kLeft,  keys::kRight, keys::kHome,      keys::kEnd,
                                     keys::kPgUp,     keys::kPgDn,  keys::kPgDn,  keys::kIns,       keys::kDel,
                                     keys::kTab};
    // 3.4E38 is just below the largest float and -3.5E38 is beyond the range, while 1E-45 rounds
    // to the smallest denormal. Entries such as "1E", "-." and "1.2.3" are not complete numbers at
    // all.
    static const char* const kOddNumbers[] = {"1E38",  "-0",     "9999999999", "1E-45", "3.4E38", "-3.5E38",
                                              "1E-38", "0",      "-1",         "1E",    "E5",     "-.",
                                              ".",     "0.0E-0", "1E+38",      "--1",   "1.2.3",  "1E99"};
    // The extra Y and N at the front make the answers to yes/no questions more frequent. The index
    // below uses sizeof minus 1 to leave out the terminating zero.
    static const char kLetters[] = "YNYNABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int n = 0; n < count;) {
      // The limits below are running totals out of 1000. Digits take 300 picks, the point 40 (300
      // to 339), and Esc the last 25 (975 to 999).
      const std::uint32_t r = rng_() % 1000;
      if (r < 300) {
        Put(console, static_cast<KeyCode>('0' + rng_() % 10), n);
      } else if (r < 340) {
        Put(console, '.', n);
      } else if (r < 370) {
        Put(console, 'E', n);
      } else if (r < 400) {
        Put(console, '-', n);
      } else if (r < 560) {
        Put(console, static_cast<KeyCode>(kLetters[rng_() % (sizeof kLetters - 1)]), n);
      } else if (r < 840) {
        Put(console, kMoves[rng_() % std::size(kMoves)], n);
      } else if (r < 920) {
        Put(console, keys::F(1 + static_cast<int>(rng_() % 10)), n);
      } else if (r < 950) {
        // Types 10 to 39 digits in a row. The length is drawn once, in the loop's first part, so
        // the limit stays fixed while further draws choose the digits.
        for (int i = 0, len = 10 + static_cast<int>(rng_() % 30); i < len; ++i)
          Put(console, static_cast<KeyCode>('0' + rng_() % 10), n);
      } else if (r < 975) {
        for (const char* c = kOddNumbers[rng_() % std::size(kOddNumbers)]; *c; ++c) Put(console, *c, n);
        // Enter follows directly, so no random key can alter the number before it is entered.
        Put(console, keys::kEnter, n);
      } else {
        Put(console, keys::kEsc, n);
      }
    }
  }

 private:
  // Raises the caller's count with each key, so every key of a burst counts towards the total.
  void Put(ScriptedConsole& console, KeyCode key, int& n) {
    console.Press(key);
    ++n;
  }
  std::mt19937 rng_;
};

// The first float of the case that is not finite, or nullptr.
const char* NonFiniteField(const CaseRecord& c) {
  struct Field {
    const char* name;
    float value;
  };
  // The list is kept by hand: a float added to CaseRecord is not checked until it gets a row here.
  // The names are string literals, so the pointer returned stays valid after the table is gone.
  const Field fields[] = {
      {"inletPressure", c.inletPressure},
      {"inletTemperature", c.inletTemperature},
      {"inletDensity", c.inletDensity},
      {"inletViscosity", c.inletViscosity},
      {"isentropicExponent", c.isentropicExponent},
      {"basePressure", c.basePressure},
      {"baseTemperature", c.baseTemperature},
      {"baseDensity", c.baseDensity},
      {"densityPressureCoefficient", c.densityPressureCoefficient},
      {"densityTemperatureCoefficient", c.densityTemperatureCoefficient},
      {"inletCompressibility", c.inletCompressibility},
      {"baseCompressibility", c.baseCompressibility},
      {"molecularMass", c.molecularMass},
      {"airHumidity", c.airHumidity},
      {"dewpointTemperature", c.dewpointTemperature},
      {"vapourPressure", c.vapourPressure},
      {"inletPressureSdev", c.inletPressureSdev},
      {"inletTemperatureSdev", c.inletTemperatureSdev},
      {"baseDensitySdev", c.baseDensitySdev},
      {"pipeExpansionFactor", c.pipeExpansionFactor},
      {"pipeTemperatureLimit", c.pipeTemperatureLimit},
      {"pipeDiameter20", c.pipeDiameter20},
      {"pipeDiameter", c.pipeDiameter},
      {"pipeRoughness", c.pipeRoughness},
      {"pipeDiameterSdev", c.pipeDiameterSdev},
      {"boreSdev", c.boreSdev},
      {"diffPressureSdev", c.diffPressureSdev},
      {"deviceExpansionFactor", c.deviceExpansionFactor},
      {"deviceTemperatureLimit", c.deviceTemperatureLimit},
      {"limits.minBore", c.limits.minBore},
      {"limits.minPipeDiameter", c.limits.minPipeDiameter},
      {"limits.maxPipeDiameter", c.limits.maxPipeDiameter},
      {"limits.minBeta", c.limits.minBeta},
      {"limits.maxBeta", c.limits.maxBeta},
      {"limits.maxReynolds", c.limits.maxReynolds},
      {"calcFlowRatio", c.calcFlowRatio},
      {"calcDiffPressureRatio", c.calcDiffPressureRatio},
      {"fullScaleFlow", c.fullScaleFlow},
      {"fullScaleDiffPressure", c.fullScaleDiffPressure},
      {"workingBeta", c.workingBeta},
      {"maxDiffPressure", c.maxDiffPressure},
      {"relativeRoughness", c.relativeRoughness},
      {"calcFlow", c.calcFlow},
      {"calcDiffPressure", c.calcDiffPressure},
      {"dischargeCoefficient", c.dischargeCoefficient},
      {"flowCoefficient", c.flowCoefficient},
      {"expansionFactor", c.expansionFactor},
      {"calcReynolds", c.calcReynolds},
      {"reynoldsForC", c.reynoldsForC},
      {"workingBore", c.workingBore},
      {"normalBore", c.normalBore},
      {"fullScaleVelocity", c.fullScaleVelocity},
      {"fullScaleReynolds", c.fullScaleReynolds},
      {"minimumReynolds", c.minimumReynolds},
      {"diffPressureRatio", c.diffPressureRatio},
      {"maxRelativeRoughness", c.maxRelativeRoughness},
      {"pressureLoss", c.pressureLoss},
      {"lossCoefficient", c.lossCoefficient},
  };
  // Catches NaN and both infinities, and reports the first in table order.
  for (const Field& f : fields)
    if (!std::isfinite(f.value)) return f.name;
  return nullptr;
}

class RandomKeysTest : public ::testing::Test {
 protected:
  // canonical resolves links in the temporary path, which gives ConfinedServices the resolved root
  // it compares with.
  RandomKeysTest() : home_(fs::current_path()), top_(fs::canonical(dir_.path())) {}
  // Play leaves the process inside a seed's directory. The destructor body runs before the members
  // are destroyed, so the process is out of there by the time dir_ goes.
  ~RandomKeysTest() override { fs::current_path(home_); }

  static constexpr const char* kSamples[] = {"WATER", "OIL", "STEAM", "AIR", "GAS"};

  // Plays count keys of the seed through the menu loop, from an empty case or
  // a loaded sample, starting the loop again whenever the user ends the program.
  // Each seed has a directory of its own, with the sample cases in it for Load
  // case to find, so a seed replays alone as it does here.
  void Play(std::uint32_t seed, int count, const char* sample = nullptr) {
    SCOPED_TRACE("seed " + std::to_string(seed) + (sample ? std::string(" on ") + sample : std::string()));
    // A seed may be played only once per test: copy_file without options throws when the target
    // exists, so a second Play with the same seed would fail on the sample files.
    const fs::path root = top_ / ("seed" + std::to_string(seed));
    fs::create_directory(root);
    for (const char* name : kSamples) {
      const std::string file = std::string(name) + ".CAS";
      fs::copy_file(TestDataDir() / file, root / file);
    }
    // Relative names, both those the program opens and those Inside resolves, now refer to this
    // seed's directory.
    fs::current_path(root);
    CheckingConsole console;
    Tui tui{console};
    Program program{tui};
    tui.SetColorScheme(2);
    program.units = BasicSiUnitSet();
    program.menuSelection = 1;
    if (sample != nullptr) {
      const CaseFileRead read = ReadCaseFile(ReadWholeFile(root / (std::string(sample) + ".CAS")));
      // A failure here leaves only this Play; the test goes on with the next seed.
      ASSERT_TRUE(read.ok) << read.error;
      program.caseRecord = read.record;
      program.units = read.units;
      // The name and the limits are set after the record is copied in, since the copy would
      // overwrite them. The limits depend on the device type that came with the record.
      program.caseRecord.caseFileName = sample;
      program.caseRecord.limits = LoadDeviceLimits(program.caseRecord.deviceType);
      // Starts on Compute, the item the menu itself goes to after a successful load.
      program.menuSelection = 7;
    }
    ConfinedServices services{root};
    MenuActions actions = StandardMenuActions();
    // Only this action is replaced, to put the confined services in place of the real ones. The
    // lambda holds a reference, so services must outlive actions.
    actions.driveDirectory = [&services](Program& p) { DriveDirectoryScreen(p, services); };
    KeyStream(seed).Fill(console, count);

    int runs = 0;
    // The loop ends when the keys run out or an error escapes. A normal return means the user
    // ended the program; the case and units are kept for the next run, and only the menu bar goes
    // back to item 1.
    for (bool more = true; more;) {
      try {
        RunMainMenu(program, actions);
        program.menuSelection = 1;
        ++runs;
      } catch (const ScriptExhausted&) {
        more = false;
      } catch (const TrapError& e) {
        // The keys left and the last screen show how far into the stream the error came.
        ADD_FAILURE() << "error " << e.code() << " (" << e.what() << ") with " << console.KeysLeft()
                      << " keys left, on\n" << console.Dump();
        more = false;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "exception: " << e.what() << " with " << console.KeysLeft() << " keys left, on\n"
                      << console.Dump();
        more = false;
      }
      // Runs after each pass, including one cut short by an exception, so a bad value that was
      // stored but never displayed is found as well.
      if (const char* field = NonFiniteField(program.caseRecord))
        ADD_FAILURE() << field << " is not finite after run " << runs;
    }
    EXPECT_EQ(console.badFrame, "") << "a frame shows a non-number";
  }

 private:
  // Members are initialised in the order of declaration, so dir_ has to stay ahead of top_, which
  // reads its path.
  TempDir dir_;
  fs::path home_;
  fs::path top_;
};

// The check must miss neither a signed number nor one touching a box border, yet must pass
// ordinary words containing "inf" or "nan" and a typed name that ends in "iNF".
TEST(RandomKeysCheck, SpotsNonNumbersAsWordsOnly) {
  EXPECT_TRUE(CheckingConsole::HasNonNumber("Flow     NaN kg/s"));
  EXPECT_TRUE(CheckingConsole::HasNonNumber("Beta -inf"));
  EXPECT_TRUE(CheckingConsole::HasNonNumber("\xBA   nan\xBA"));
  EXPECT_FALSE(CheckingConsole::HasNonNumber("information on the financial inflow"));
  EXPECT_FALSE(CheckingConsole::HasNonNumber("Name: y.4E38Y96093iNF"));
}

TEST_F(RandomKeysTest, NoKeySequenceBreaksTheProgram) {
  for (std::uint32_t seed = 1; seed <= 12; ++seed) Play(seed, 4000);
  // seed % 5 picks the sample: 13 gives AIR, 14 GAS and 15 WATER. Over these twelve seeds each
  // sample is played at least twice.
  for (std::uint32_t seed = 13; seed <= 24; ++seed) Play(seed, 4000, kSamples[seed % 5]);
  // Seeds that once found a fault: an Inf diameter/roughness ratio on the pipe
  // data screen (218, 405, 604), an Inf working diameter (29).
  Play(29, 4000);
  // These seeds retrace their old path only with the same sample and the same key stream. A change
  // to the tables, the limits or the order of draws in Fill gives every seed different keys.
  Play(218, 4000, "AIR");
  Play(405, 4000);
  Play(604, 4000, "GAS");
}

}  // namespace
}  // namespace ventaro
