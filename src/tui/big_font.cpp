/*
 * Stores a block-letter font as a constant table and finds a character's glyph by arithmetic on
 * its code, with no search. Each entry pairs a cell width with five row strings of code page 437
 * bytes. WriteBigText asks for one glyph per character, copies exactly that many bytes from each
 * row and then moves right by the same width, so a row shorter than its width would be read past
 * its end. The table is built at compile time and never changes, so a lookup needs no setup and
 * depends on no earlier call.
 */
#include <array>

#include "tui/big_font.h"

namespace ventaro {

namespace {

// Blank (20h) to "Z" (5Ah), then "a" (61h) to "z" (7Ah). Each row holds the
// glyph's width of cells, the last usually the blank gap before the next glyph.
// The comments show the rows as they look on screen.
constexpr std::array<BigGlyph, 85> kFont = {{
    {3, {"   ", "   ", "   ", "   ", "   "}},  // blank [   ][   ][   ][   ][   ]
    {2, {"\xDD ", "\xDD ", "\xDD ", "  ", "\xF8 "}},  // ! [▌ ][▌ ][▌ ][  ][° ]
    {3, {"\xDD\xDD ", "\xDD\xDD ", "   ", "   ", "   "}},  // " [▌▌ ][▌▌ ][   ][   ][   ]
    {4, {"\xCE\xCD\xCE ", "\xBA \xBA ", "\xBA \xBA ", "\xCE\xCD\xCE ", "    "}},  // # [╬═╬ ][║ ║ ][║ ║ ][╬═╬ ][    ]
    {4, {"\xC9\xCE\xCD ", "\xC8\xCE\xBB ", " \xBA\xBA ", "\xCD\xCE\xBC ", "    "}},  // $ [╔╬═ ][╚╬╗ ][ ║║ ][═╬╝ ][    ]
    {4, {"    ", "O / ", " /  ", "/ O ", "    "}},  // % [    ][O / ][ /  ][/ O ][    ]
    {1, {" ", " ", " ", " ", " "}},  // & [ ][ ][ ][ ][ ]
    {2, {"\xDC ", "\xDE ", "  ", "  ", "  "}},  // ' [▄ ][▐ ][  ][  ][  ]
    {2, {"\xDC ", "\xDD ", "\xDD ", "\xDF ", "  "}},  // ( [▄ ][▌ ][▌ ][▀ ][  ]
    {2, {"\xDC ", "\xDE ", "\xDE ", "\xDF ", "  "}},  // ) [▄ ][▐ ][▐ ][▀ ][  ]
    {5, {"     ", "*  * ", " **  ", "*  * ", "     "}},  // * [     ][*  * ][ **  ][*  * ][     ]
    {4, {"    ", " \xDC  ", "\xDF\xDB\xDF ", "    ", "    "}},  // + [    ][ ▄  ][▀█▀ ][    ][    ]
    {2, {"  ", "  ", "  ", "\xDC ", "\xDE "}},  // , [  ][  ][  ][▄ ][▐ ]
    {4, {"    ", "    ", "\xDF\xDF\xDF ", "    ", "    "}},  // - [    ][    ][▀▀▀ ][    ][    ]
    {2, {"  ", "  ", "  ", "\xDF ", "  "}},  // . [  ][  ][  ][▀ ][  ]
    {5, {"   / ", "  /  ", " /   ", "/    ", "     "}},  // / [   / ][  /  ][ /   ][/    ][     ]
    {4, {"\xC9\xCD\xBB ", "\xBA \xBA ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // 0 [╔═╗ ][║ ║ ][║ ║ ][╚═╝ ][    ]
    {2, {"\xBB ", "\xBA ", "\xBA ", "\xCA ", "  "}},  // 1 [╗ ][║ ][║ ][╩ ][  ]
    {4, {"\xCD\xCD\xBB ", "\xC9\xCD\xBC ", "\xBA   ", "\xC8\xCD\xCD ", "    "}},  // 2 [══╗ ][╔═╝ ][║   ][╚══ ][    ]
    {4, {"\xCD\xCD\xBB ", " \xCD\xB9 ", "  \xBA ", "\xCD\xCD\xBC ", "    "}},  // 3 [══╗ ][ ═╣ ][  ║ ][══╝ ][    ]
    {4, {"\xBA \xBA ", "\xC8\xCD\xB9 ", "  \xBA ", "  \xBA ", "    "}},  // 4 [║ ║ ][╚═╣ ][  ║ ][  ║ ][    ]
    {4, {"\xC9\xCD\xCD ", "\xC8\xCD\xBB ", "  \xBA ", "\xCD\xCD\xBC ", "    "}},  // 5 [╔══ ][╚═╗ ][  ║ ][══╝ ][    ]
    {4, {"\xBA   ", "\xCC\xCD\xBB ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // 6 [║   ][╠═╗ ][║ ║ ][╚═╝ ][    ]
    {4, {"\xCD\xCD\xBB ", "  \xBA ", "  \xBA ", "  \xBA ", "    "}},  // 7 [══╗ ][  ║ ][  ║ ][  ║ ][    ]
    {4, {"\xC9\xCD\xBB ", "\xCC\xCD\xB9 ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // 8 [╔═╗ ][╠═╣ ][║ ║ ][╚═╝ ][    ]
    {4, {"\xC9\xCD\xBB ", "\xC8\xCD\xB9 ", "  \xBA ", "  \xBA ", "    "}},  // 9 [╔═╗ ][╚═╣ ][  ║ ][  ║ ][    ]
    {2, {"  ", "\xDF ", "\xDF ", "  ", "  "}},  // : [  ][▀ ][▀ ][  ][  ]
    {2, {"  ", "\xDF ", "  ", "\xDC ", "\xDE "}},  // ; [  ][▀ ][  ][▄ ][▐ ]
    {3, {"   ", " / ", "<  ", " \\ ", "   "}},  // < [   ][ / ][<  ][ \ ][   ]
    {4, {"    ", "\xCD\xCD\xCD ", "\xCD\xCD\xCD ", "    ", "    "}},  // = [    ][═══ ][═══ ][    ][    ]
    {3, {"   ", "\\  ", " > ", "/  ", "   "}},  // > [   ][\  ][ > ][/  ][   ]
    {4, {"\xC9\xCD\xBB ", " \xC9\xBC ", " \xBA  ", " \xDC  ", "    "}},  // ? [╔═╗ ][ ╔╝ ][ ║  ][ ▄  ][    ]
    {4, {"\xC9\xCD\xBB ", "\xBA\xC8\xBC ", "\xBA   ", "\xC8\xCD  ", "    "}},  // @ [╔═╗ ][║╚╝ ][║   ][╚═  ][    ]
    {4, {"\xC9\xCD\xBB ", "\xBA \xBA ", "\xCC\xCD\xB9 ", "\xCA \xCA ", "    "}},  // A [╔═╗ ][║ ║ ][╠═╣ ][╩ ╩ ][    ]
    {4, {"\xCB\xCD\xBB ", "\xCC\xCD\xB9 ", "\xBA \xBA ", "\xCA\xCD\xBC ", "    "}},  // B [╦═╗ ][╠═╣ ][║ ║ ][╩═╝ ][    ]
    {4, {"\xC9\xCD\xCD ", "\xBA   ", "\xBA   ", "\xC8\xCD\xCD ", "    "}},  // C [╔══ ][║   ][║   ][╚══ ][    ]
    {4, {"\xCB\xCD\xBB ", "\xBA \xBA ", "\xBA \xBA ", "\xCA\xCD\xBC ", "    "}},  // D [╦═╗ ][║ ║ ][║ ║ ][╩═╝ ][    ]
    {4, {"\xC9\xCD\xCD ", "\xCC\xCD  ", "\xBA   ", "\xC8\xCD\xCD ", "    "}},  // E [╔══ ][╠═  ][║   ][╚══ ][    ]
    {4, {"\xC9\xCD\xCD ", "\xCC\xCD  ", "\xBA   ", "\xCA   ", "    "}},  // F [╔══ ][╠═  ][║   ][╩   ][    ]
    {4, {"\xC9\xCD\xCD ", "\xBA   ", "\xBA \xBB ", "\xC8\xCD\xBC ", "    "}},  // G [╔══ ][║   ][║ ╗ ][╚═╝ ][    ]
    {4, {"\xCB \xCB ", "\xCC\xCD\xB9 ", "\xBA \xBA ", "\xCA \xCA ", "    "}},  // H [╦ ╦ ][╠═╣ ][║ ║ ][╩ ╩ ][    ]
    {2, {"\xCB ", "\xBA ", "\xBA ", "\xCA ", "  "}},  // I [╦ ][║ ][║ ][╩ ][  ]
    {4, {"  \xCB ", "  \xBA ", "\xCB \xBA ", "\xC8\xCD\xBC ", "    "}},  // J [  ╦ ][  ║ ][╦ ║ ][╚═╝ ][    ]
    {4, {"\xCB\xC9\xB5 ", "\xCC\xB9  ", "\xBA\xC8\xBB ", "\xCA \xCA ", "    "}},  // K [╦╔╡ ][╠╣  ][║╚╗ ][╩ ╩ ][    ]
    {4, {"\xCB   ", "\xBA   ", "\xBA   ", "\xCA\xCD\xCD ", "    "}},  // L [╦   ][║   ][║   ][╩══ ][    ]
    {5, {"\xC9\xBB\xC9\xBB ", "\xBA\xC8\xBC\xBA ", "\xBA  \xBA ", "\xCA  \xCA ", "     "}},  // M [╔╗╔╗ ][║╚╝║ ][║  ║ ][╩  ╩ ][     ]
    {4, {"\xCB\xCD\xBB ", "\xBA \xBA ", "\xBA \xBA ", "\xCA \xCA ", "    "}},  // N [╦═╗ ][║ ║ ][║ ║ ][╩ ╩ ][    ]
    {4, {"\xC9\xCD\xBB ", "\xBA \xBA ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // O [╔═╗ ][║ ║ ][║ ║ ][╚═╝ ][    ]
    {4, {"\xCB\xCD\xBB ", "\xCC\xCD\xBC ", "\xBA   ", "\xCA   ", "    "}},  // P [╦═╗ ][╠═╝ ][║   ][╩   ][    ]
    {4, {"\xC9\xCD\xBB ", "\xBA \xBA ", "\xBA\xC9\xBC ", "\xC8\xBC\xFD ", "    "}},  // Q [╔═╗ ][║ ║ ][║╔╝ ][╚╝² ][    ]
    {4, {"\xCB\xCD\xBB ", "\xCC\xCB\xBC ", "\xBA\xC8\xBB ", "\xCA \xCA ", "    "}},  // R [╦═╗ ][╠╦╝ ][║╚╗ ][╩ ╩ ][    ]
    {4, {"\xC9\xCD\xCD ", "\xC8\xCD\xBB ", "  \xBA ", "\xCD\xCD\xBC ", "    "}},  // S [╔══ ][╚═╗ ][  ║ ][══╝ ][    ]
    {4, {"\xCD\xCB\xCD ", " \xBA  ", " \xBA  ", " \xCA  ", "    "}},  // T [═╦═ ][ ║  ][ ║  ][ ╩  ][    ]
    {4, {"\xCB \xCB ", "\xBA \xBA ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // U [╦ ╦ ][║ ║ ][║ ║ ][╚═╝ ][    ]
    {5, {"\xCB  \xCB ", "\xBA  \xBA ", "\xC8\xBB\xC9\xBC ", " \xC8\xBC  ", "     "}},  // V [╦  ╦ ][║  ║ ][╚╗╔╝ ][ ╚╝  ][     ]
    {5, {"\xCB  \xCB ", "\xBA  \xBA ", "\xBA\xC9\xBB\xBA ", "\xC8\xBC\xC8\xBC ", "     "}},  // W [╦  ╦ ][║  ║ ][║╔╗║ ][╚╝╚╝ ][     ]
    {4, {"\xCB \xCB ", "\xC8\xCB\xBC ", "\xC9\xCA\xBB ", "\xCA \xCA ", "    "}},  // X [╦ ╦ ][╚╦╝ ][╔╩╗ ][╩ ╩ ][    ]
    {4, {"\xCB \xCB ", "\xC8\xCB\xBC ", " \xBA  ", " \xCA  ", "    "}},  // Y [╦ ╦ ][╚╦╝ ][ ║  ][ ╩  ][    ]
    {4, {"\xCD\xCD\xBB ", " \xC9\xBC ", "\xC9\xBC  ", "\xC8\xCD\xCD ", "    "}},  // Z [══╗ ][ ╔╝ ][╔╝  ][╚══ ][    ]
    {4, {"    ", "\xD5\xCD\xBB ", "\xC9\xCD\xB9 ", "\xC8\xCD\xCA ", "    "}},  // a [    ][╒═╗ ][╔═╣ ][╚═╩ ][    ]
    {4, {"\xB7   ", "\xCC\xCD\xBB ", "\xBA \xBA ", "\xCA\xCD\xBC ", "    "}},  // b [╖   ][╠═╗ ][║ ║ ][╩═╝ ][    ]
    {4, {"    ", "\xC9\xCD\xB8 ", "\xBA   ", "\xC8\xCD\xBE ", "    "}},  // c [    ][╔═╕ ][║   ][╚═╛ ][    ]
    {4, {"  \xD6 ", "\xC9\xCD\xB9 ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // d [  ╓ ][╔═╣ ][║ ║ ][╚═╝ ][    ]
    {4, {"    ", "\xC9\xCD\xBB ", "\xCC\xCD\xBC ", "\xC8\xCD\xBE ", "    "}},  // e [    ][╔═╗ ][╠═╝ ][╚═╛ ][    ]
    {4, {"    ", "\xC9\xCD\xB8 ", "\xCC\xBE  ", "\xCA   ", "    "}},  // f [    ][╔═╕ ][╠╛  ][╩   ][    ]
    {4, {"    ", "\xC9\xCD\xCB ", "\xBA \xBA ", "\xC8\xCD\xB9 ", "\xD4\xCD\xBC "}},  // g [    ][╔═╦ ][║ ║ ][╚═╣ ][╘═╝ ]
    {4, {"\xB7   ", "\xCC\xCD\xBB ", "\xBA \xBA ", "\xCA \xCA ", "    "}},  // h [╖   ][╠═╗ ][║ ║ ][╩ ╩ ][    ]
    {2, {"\xF8 ", "\xCB ", "\xBA ", "\xCA ", "  "}},  // i [° ][╦ ][║ ][╩ ][  ]
    {3, {" \xF8 ", " \xB7 ", " \xBA ", "\xB7\xBA ", "\xC8\xBC "}},  // j [ ° ][ ╖ ][ ║ ][╖║ ][╚╝ ]
    {4, {"\xD2\xC9\xB8 ", "\xCC\xB9  ", "\xBA\xC8\xBB ", "\xCA \xCA ", "    "}},  // k [╥╔╕ ][╠╣  ][║╚╗ ][╩ ╩ ][    ]
    {2, {"\xB7 ", "\xBA ", "\xBA ", "\xCA ", "  "}},  // l [╖ ][║ ][║ ][╩ ][  ]
    {4, {"    ", "\xC9\xCB\xBB ", "\xBA \xBA ", "\xCA \xCA ", "    "}},  // m [    ][╔╦╗ ][║ ║ ][╩ ╩ ][    ]
    {4, {"    ", "\xCB\xCD\xBB ", "\xBA \xBA ", "\xCA \xCA ", "    "}},  // n [    ][╦═╗ ][║ ║ ][╩ ╩ ][    ]
    {4, {"    ", "\xC9\xCD\xBB ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // o [    ][╔═╗ ][║ ║ ][╚═╝ ][    ]
    {4, {"    ", "\xC9\xCD\xBB ", "\xBA \xBA ", "\xCC\xCD\xBC ", "\xCA   "}},  // p [    ][╔═╗ ][║ ║ ][╠═╝ ][╩   ]
    {4, {"    ", "\xC9\xCD\xBB ", "\xBA \xBA ", "\xC8\xCD\xB9 ", "  \xCA "}},  // q [    ][╔═╗ ][║ ║ ][╚═╣ ][  ╩ ]
    {4, {"    ", "\xC9\xCD\xB8 ", "\xBA   ", "\xCA   ", "    "}},  // r [    ][╔═╕ ][║   ][╩   ][    ]
    {4, {"    ", "\xC9\xCD\xB8 ", "\xC8\xCD\xBB ", "\xD4\xCD\xBC ", "    "}},  // s [    ][╔═╕ ][╚═╗ ][╘═╝ ][    ]
    {4, {"    ", "\xD5\xCB\xB8 ", " \xBA  ", " \xCA  ", "    "}},  // t [    ][╒╦╕ ][ ║  ][ ╩  ][    ]
    {4, {"    ", "\xB7 \xD6 ", "\xBA \xBA ", "\xC8\xCD\xBC ", "    "}},  // u [    ][╖ ╓ ][║ ║ ][╚═╝ ][    ]
    {4, {"    ", "\xB7 \xD6 ", "\xBA \xBA ", "\xC8\xCB\xBC ", "    "}},  // v [    ][╖ ╓ ][║ ║ ][╚╦╝ ][    ]
    {4, {"    ", "\xB7 \xD6 ", "\xBA\xD2\xBA ", "\xC8\xCA\xBC ", "    "}},  // w [    ][╖ ╓ ][║╥║ ][╚╩╝ ][    ]
    {4, {"    ", "\xB7 \xD6 ", "\xCC\xCE\xB9 ", "\xBD \xD3 ", "    "}},  // x [    ][╖ ╓ ][╠╬╣ ][╜ ╙ ][    ]
    {4, {"    ", "\xB7 \xD6 ", "\xC8\xCB\xBC ", " \xCA  ", "    "}},  // y [    ][╖ ╓ ][╚╦╝ ][ ╩  ][    ]
    {4, {"    ", "\xD5\xCD\xBB ", "\xC9\xCD\xBC ", "\xC8\xCD\xBE ", "    "}},  // z [    ][╒═╗ ][╔═╝ ][╚═╛ ][    ]
}};

}  // namespace

// Maps a character to its table entry by subtracting the start of its run. The parameter is
// unsigned so that codes from 80h up compare as large values and fall through to nullptr; a caller
// holding plain char must cast first, as WriteBigText does, because plain char may be signed. The
// pointer returned refers to static storage: it stays valid for the whole program, must not be
// freed, and is the same for every call with the same character. The order of the table entries is
// therefore part of this function's contract, and an entry inserted in the middle shifts all
// glyphs after it.
const BigGlyph* FindBigGlyph(unsigned char ch) {
  // The first run starts at index 0, so the offset from the blank is the index itself. "0" is 30h
  // and gives 16, "A" is 41h and gives 33, and "Z" is 5Ah and gives 58, the last index of this
  // run. All 59 codes of the range need an entry, even one that draws nothing: "&" is a single
  // column of blanks, which keeps the characters after it at their right index. Extending the run
  // beyond "Z" means adding entries directly after that glyph and raising the bound here and in
  // the lower-case offset together.
  if (ch >= 0x20 && ch <= 0x5A) return &kFont[ch - 0x20];
  // The lower-case run follows directly after "Z", so its base is the length of the first run: 5Ah
  // - 20h + 1 = 59. With that, "a" gives 0 + 59 = 59 and "z" gives 25 + 59 = 84, the last of the
  // 85 entries. The six codes between the runs, 5Bh to 60h, have no entries, and adding the base
  // instead of subtracting 20h is what closes that gap. Subtracting 20h here would give 65 for
  // "a", which is the glyph of "g", and would run past the end of the table for the last letters.
  if (ch >= 0x61 && ch <= 0x7A) return &kFont[ch - 0x61 + (0x5A - 0x20 + 1)];
  // Reached for control codes below 20h, for the brackets, backslash, caret, underscore and
  // backquote between the two letter runs, and for everything above "z", which includes the braces
  // and all codes from 80h up. A caller has to test for nullptr before it reads the width or the
  // rows. WriteBigText does so and moves on by one column without drawing, so an unknown character
  // leaves a narrow gap in the text and does not end it.
  return nullptr;
}

}  // namespace ventaro
