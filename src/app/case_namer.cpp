#include "app/case_namer.h"

#include <algorithm>
#include <filesystem>

#include "core/utf8.h"

namespace ventaro {

namespace {

// A case's name has at most this many characters (the Save dialog's).
constexpr std::size_t kNameCharacters = 8;
constexpr std::size_t kShortKey = 8, kLongKey = 4 * kNameCharacters;

// Use::file: the directory holds a case file of the name, and which of its
// characters are upper-case letters (bit k for the k-th character, bits 8 to
// 10 for the letters of "cas"), so that its name is known without keeping it.
constexpr std::uint32_t kInDirectory = std::uint32_t{1} << 31;
constexpr int kExtensionBit = 8;

// The characters of text, or kNameCharacters + 1 for more or for text that
// is not UTF-8.
std::size_t NameCharacters(std::string_view text) {
  std::size_t n = 0;
  for (; !text.empty() && n <= kNameCharacters; ++n) {
    const Utf8Char c = DecodeUtf8Char(text);
    if (!c.valid) return kNameCharacters + 1;
    text.remove_prefix(c.size);
  }
  return text.empty() ? n : kNameCharacters + 1;
}

// The case of the letters of a file name "BASE.cas" as Use::file keeps it.
std::uint32_t LetterCase(std::string_view base, std::string_view extension) {
  std::uint32_t mask = 0;
  for (int k = 0; !base.empty(); ++k) {
    const Utf8Char c = DecodeUtf8Char(base);
    if (c.code >= U'A' && c.code <= U'Z') mask |= std::uint32_t{1} << k;
    base.remove_prefix(c.size);
  }
  for (int k = 0; k < 3; ++k)
    if (extension[static_cast<std::size_t>(k) + 1] >= 'A' && extension[static_cast<std::size_t>(k) + 1] <= 'Z')
      mask |= std::uint32_t{1} << (kExtensionBit + k);
  return mask;
}

// The name of the case file a Use keeps, from the name without case.
std::string CaseFileName(const std::string& lower, std::uint32_t file) {
  std::string name = lower + ".cas";
  std::size_t at = 0;
  for (int k = 0; at < lower.size(); ++k) {
    const Utf8Char c = DecodeUtf8Char(std::string_view(lower).substr(at));
    if (file & (std::uint32_t{1} << k)) name[at] = static_cast<char>(name[at] - 'a' + 'A');
    at += c.size;
  }
  for (int k = 0; k < 3; ++k)
    if (file & (std::uint32_t{1} << (kExtensionBit + k)))
      name[at + 1 + static_cast<std::size_t>(k)] =
          static_cast<char>(name[at + 1 + static_cast<std::size_t>(k)] - 'a' + 'A');
  return name;
}

}  // namespace

CaseNamer::CaseNamer(const std::string& dir, const SpillBudget& budget)
    : budget_(budget),
      shortNames_(kShortKey, sizeof(Use), budget_, "the case names"),
      longNames_(kLongKey, sizeof(Use), budget_, "the case names"),
      shortSuffixes_(kShortKey, sizeof(std::uint32_t), budget_, "the case names"),
      longSuffixes_(kLongKey, sizeof(std::uint32_t), budget_, "the case names") {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (!AsciiLower(name).ends_with(".cas")) continue;
    // A file whose name no row can have is never looked for.
    const std::string_view base = std::string_view(name).substr(0, name.size() - 4);
    if (base.empty() || NameCharacters(base) > kNameCharacters) continue;
    const std::string lower = AsciiLower(base);
    Use use = Lookup(lower);
    use.file = kInDirectory | LetterCase(base, std::string_view(name).substr(base.size()));
    Store(lower, use);
  }
}

bool CaseNamer::inFile() const {
  return shortNames_.inFile() || longNames_.inFile() || shortSuffixes_.inFile() || longSuffixes_.inFile();
}

CaseNamer::Use CaseNamer::Lookup(const std::string& lower) {
  Use use;
  (lower.size() <= kShortKey ? shortNames_ : longNames_).Get(lower, &use);
  return use;
}

void CaseNamer::Store(const std::string& lower, const Use& use) {
  (lower.size() <= kShortKey ? shortNames_ : longNames_).Put(lower, &use);
}

CaseNamer::Named CaseNamer::Name(const std::string& name, int line) {
  Named named;
  named.name = name;
  std::string lower = AsciiLower(name);
  Use use = Lookup(lower);
  if (use.line != 0) {
    named.renamedFrom = static_cast<int>(use.line);
    const std::string taken = lower;
    if (!FreeName(name, taken, named.name, lower, use)) {
      named.error = name + ".CAS is the name of line " + std::to_string(named.renamedFrom) +
                    ", and so is every numbered name up to _9999999: no case file name is left for the row";
      return named;
    }
  }
  use.line = static_cast<std::uint32_t>(line);
  Store(lower, use);
  named.exists = (use.file & kInDirectory) != 0;
  named.fileName = named.exists ? CaseFileName(lower, use.file) : named.name + ".CAS";
  return named;
}

// NAME cut so that "_2", "_3", ... still fit the Save dialog's 8 characters.
// Each name remembers the next suffix to try, so many rows of one name stay
// linear.
bool CaseNamer::FreeName(const std::string& name, const std::string& lower, std::string& free, std::string& freeLower,
                         Use& use) {
  SpillTable& suffixes = lower.size() <= kShortKey ? shortSuffixes_ : longSuffixes_;
  std::uint32_t next = 0;
  suffixes.Get(lower, &next);
  for (std::uint32_t n = std::max<std::uint32_t>(next, 2);; ++n) {
    const std::string suffix = "_" + std::to_string(n);
    if (suffix.size() > kNameCharacters) return false;
    std::string candidate = CutUtf8(name, kNameCharacters - suffix.size()) + suffix;
    std::string candidateLower = AsciiLower(candidate);
    const Use found = Lookup(candidateLower);
    if (found.line == 0) {
      const std::uint32_t after = n + 1;
      suffixes.Put(lower, &after);
      free = std::move(candidate);
      freeLower = std::move(candidateLower);
      use = found;
      return true;
    }
  }
}

}  // namespace ventaro
