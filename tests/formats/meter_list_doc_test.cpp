// doc/meter-list.md against the one table of the meter list's columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "formats/meter_list.h"

namespace ventaro {
namespace {

// A column as a table of the "The columns" section names it.
struct DocColumn {
  std::string section;
  std::string name;
  std::string alias;  // "(or `...`)"
  std::string unit;   // the unit cell; empty when the table has no unit column
  std::string field;  // the case field, where the table names it: "Revision code (15)"
  bool hasUnit = false;
};

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '|') {
      const std::size_t first = cell.find_first_not_of(' ');
      cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
      cell.clear();
    } else {
      cell += line[i];
    }
  }
  return cells;
}

std::vector<std::string> Quoted(const std::string& cell) {
  std::vector<std::string> out;
  for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    out.push_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return out;
}

std::vector<DocColumn> DocumentedColumns() {
  const auto path = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "doc" / "meter-list.md";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<DocColumn> out;
  std::string line, section;
  bool inColumns = false, hasUnit = false, hasField = false;
  while (std::getline(in, line)) {
    if (line.starts_with("## ")) inColumns = line == "## The columns";
    if (!inColumns) continue;
    if (line.starts_with("### ")) section = line.substr(4);
    if (!line.starts_with("|") || line.starts_with("|-")) continue;
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 2) continue;
    if (cells[0] == "column") {
      hasUnit = cells[1] == "unit";
      hasField = cells[1] == "case field";
      continue;
    }
    const std::vector<std::string> names = Quoted(cells[0]);
    const bool alias = cells[0].find("(or `") != std::string::npos;
    for (std::size_t i = 0; i < names.size(); ++i) {
      DocColumn c{section, names[i], "", hasUnit ? cells[1] : "", hasField ? cells[1] : "", hasUnit};
      // A gas component is written with its unit: "CH4 [%]".
      if (const std::size_t bracket = c.name.find(" ["); bracket != std::string::npos) c.name.resize(bracket);
      if (alias) c.alias = names.at(++i);
      out.push_back(c);
    }
  }
  return out;
}

const char* SectionOf(ListGroup group) {
  switch (group) {
    case ListGroup::kDescription:
      return "Description";
    case ListGroup::kUnits:
      return "Units";
    case ListGroup::kFluid:
      return "Fluid";
    case ListGroup::kComposition:
      return "Gas composition";
    case ListGroup::kPipe:
      return "Pipe";
    case ListGroup::kDevice:
      return "Device";
    case ListGroup::kCalculation:
      return "Main calculation";
  }
  return "";
}

// The words of the unit cell for a column's quantity.
const char* QuantityWords(QuantityKind kind) {
  switch (kind) {
    case QuantityKind::kFlow:
      return "flow";
    case QuantityKind::kPressure:
      return "pressure";
    case QuantityKind::kDiffPressure:
      return "differential pressure";
    case QuantityKind::kLength:
      return "length";
    case QuantityKind::kDensity:
      return "density";
    case QuantityKind::kViscosity:
      return "viscosity";
    case QuantityKind::kTemperature:
      return "temperature";
    default:
      return "?";
  }
}

// Whether a unit cell describes the column's cells as the table reads them.
bool UnitCellFits(const ListColumn& def, const std::string& unit) {
  switch (def.cell) {
    case CellKind::kText:
      return unit == "-";
    case CellKind::kPercent:
    case CellKind::kRatio:
      return unit == (def.group == ListGroup::kComposition ? "mol %" : "%");
    case CellKind::kDifference:
      return unit.starts_with("temperature difference");
    case CellKind::kNumber:
      if (def.kind != QuantityKind::kNone) return unit == QuantityWords(def.kind);
      return def.fixedUnit ? unit.starts_with(std::string("none (") + def.fixedUnit) : unit == "none";
  }
  return false;
}

TEST(MeterListDoc, TheColumnsDocumentedAreTheTable) {
  const std::vector<DocColumn> doc = DocumentedColumns();
  std::vector<int> seen(static_cast<std::size_t>(ListField::kCount));
  const ListColumn* previous = nullptr;
  for (const DocColumn& d : doc) {
    const ListColumn* def = nullptr;
    for (const ListColumn& c : ListColumns())
      if (d.name == c.name) def = &c;
    if (!def) {
      ADD_FAILURE() << "'" << d.name << "' (" << d.section << ") is documented but not a column";
      continue;
    }
    ++seen[static_cast<std::size_t>(def->field)];
    EXPECT_EQ(d.section, SectionOf(def->group)) << d.name;
    EXPECT_EQ(d.alias, def->alias ? def->alias : "") << d.name;
    if (d.hasUnit) {
      EXPECT_TRUE(UnitCellFits(*def, d.unit)) << d.name << ": unit cell '" << d.unit << "'";
    } else {
      EXPECT_EQ(def->cell, CellKind::kText) << d.name << " is documented without a unit";
    }
    // The case field's length, where the table says it: "Revision code (15)".
    const std::size_t open = d.field.rfind('(');
    if (open != std::string::npos && d.field.ends_with(")")) {
      EXPECT_EQ(d.field.substr(open + 1, d.field.size() - open - 2), std::to_string(def->length)) << d.name;
    } else if (!d.field.empty()) {
      EXPECT_EQ(def->length, 0u) << d.name;
    }
    // In each section the order --list writes, the sections in the table's order.
    if (previous && previous->group == def->group) {
      EXPECT_LT(previous->field, def->field) << d.name << " is documented out of order";
    } else if (previous) {
      EXPECT_LT(previous->group, def->group) << d.section << " is documented out of order";
    }
    previous = def;
  }
  for (const ListColumn& c : ListColumns())
    EXPECT_EQ(seen[static_cast<std::size_t>(c.field)], 1) << "how often '" << c.name << "' is documented";
}

}  // namespace
}  // namespace ventaro
