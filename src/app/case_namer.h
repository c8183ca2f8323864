#pragma once
// The case file names of a meter list's rows, in the list's order: the step
// that sees the rows one after the other, before each is built on its own.
// A plant's list has as many names as rows, and a list of tens of millions of
// short rows has tens of millions of names, so the names are kept in tables
// that move to a temporary file beyond a fixed size (SpillTable).
#include <cstdint>
#include <string>

#include "platform/spill_table.h"

namespace ventaro {

class CaseNamer {
 public:
  // The case files already in dir, by their name without case, as Load case
  // finds them. Failures of the tables' file are thrown as TrapError.
  explicit CaseNamer(const std::string& dir, const SpillBudget& budget = {});

  struct Named {
    std::string name;      // the case's name
    std::string fileName;  // NAME.CAS, or the file there whose name differs only in case
    bool exists = false;   // fileName is in the directory already
    int renamedFrom = 0;   // the line of the earlier row whose name this row had, or 0
    std::string error;     // no name is left for the row: its error, and the fields above are not set
  };

  // Two rows of one name both keep their case: the later one becomes
  // NAME_2, NAME_3, ... Failures of the tables' file are thrown as TrapError;
  // the namer is not used again then.
  Named Name(const std::string& name, int line);

  // Some of the names are kept in a temporary file.
  bool inFile() const;

 private:
  // A name without case: the row that took it and the case file of that
  // name in the directory.
  struct Use {
    std::uint32_t line = 0;  // the row that took the name, 0 for none
    std::uint32_t file = 0;  // kInDirectory and the case of its letters, 0 for none
  };

  Use Lookup(const std::string& lower);
  void Store(const std::string& lower, const Use& use);
  // A name not yet taken by an earlier row for a name that is: false when none is left.
  bool FreeName(const std::string& name, const std::string& lower, std::string& free, std::string& freeLower, Use& use);

  SpillBudget budget_;
  // By the bytes of the name without case: up to 8, and up to 32 (8 characters).
  SpillTable shortNames_, longNames_;
  // The next suffix to try for a name that rows have shared.
  SpillTable shortSuffixes_, longSuffixes_;
};

}  // namespace ventaro
