#pragma once
// A page laid out as a form of boxes rather than printed lines: the
// flow element form of one meter and the index of a document's meters.
// The sheet fills them in; the PDF destination draws them, text printers
// never get them.
#include <string>
#include <utility>
#include <vector>

namespace ventaro {

enum class SheetPaper { kA4, kLetter };

// One box of the form under its title bar: rows of cells. The cells share
// the width as widths says (fractions, one per cell); the last cell of a
// row with fewer runs on to the row's end. With heading, its cells head the columns.
struct FormBlock {
  enum class Place { kLeft, kRight, kFull };
  std::string title;
  Place place = Place::kFull;
  std::vector<double> widths;
  std::vector<std::string> heading;
  std::vector<std::vector<std::string>> rows;
};

struct FormRevision {
  std::string revision, date, by, checked, approved;
};

struct FormPage {
  SheetPaper paper = SheetPaper::kA4;
  std::string title;                   // the form's name, in the header block
  std::vector<std::string> publisher;  // the company and its address
  // The header's label and value pairs: project, client, unit, document, sheet.
  std::vector<std::pair<std::string, std::string>> header;
  std::vector<FormRevision> revisions;
  std::vector<FormBlock> blocks;   // the left and right columns first, then the full-width ones
  std::vector<std::string> notes;  // below the blocks
  std::string bookmark;            // the document outline's entry for the page
};

// The cover of a document of many meters: one row per meter, and the sheet
// number its flow element form is on.
struct IndexEntry {
  std::string tag, service, device, beta, bore, limits;
  int page = 0;
};

struct DocumentIndex {
  SheetPaper paper = SheetPaper::kA4;
  std::vector<std::string> heading;  // the lines above the table
  std::vector<IndexEntry> entries;
  int totalSheets = 0;  // of the whole document, the cover's included
};

}  // namespace ventaro
