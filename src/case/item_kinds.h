#pragma once
// Kinds of the items a case is made of that its file stores by number.
#include <cstdint>

namespace ventaro {

// The pipes in the order of the pipe pickbox; kNone: not entered yet. The
// case file stores the number and may hold any number: one outside
// kGeneral..kAsme is carried as read, and a pipe of no table has no
// standard diameter. kAsme came after the others so that the numbers of
// stored cases keep their meaning.
enum class PipeKind : std::int16_t { kNone = 0, kGeneral = 1, kAsa = 2, kDin = 3, kAsme = 4 };

inline constexpr PipeKind PipeKindOfCode(std::int16_t code) { return static_cast<PipeKind>(code); }
inline constexpr std::int16_t PipeCode(PipeKind kind) { return static_cast<std::int16_t>(kind); }

// The last item of the material pickbox: a material of the user's own, with
// the name and expansion factor typed. Items 1..7 are the built-in ones.
inline constexpr std::int16_t kOwnMaterial = 8;

}  // namespace ventaro
