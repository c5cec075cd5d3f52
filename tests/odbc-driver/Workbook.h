// Workbook.h - the test driver's workbook: named sheets of typed columns and
// rows of optional text cells, kept as a small UTF-8 text file on disk.
//
// File format, one record per line, fields separated by tabs, each field with
// backslash, tab, CR and LF escaped as \\ \t \r \n and a null cell as \N:
//   ORBAL-TEST-WORKBOOK 1
//   SHEET  name
//   FIELD  type  name          (type: Integer, Double or Text)
//   ROW    cell  cell ...
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace testodbc {

enum class ColumnType { Integer, Double, Text };

struct Column
{
    std::string name;
    ColumnType type = ColumnType::Text;
};

using Cell = std::optional<std::string>;
using Row = std::vector<Cell>;

struct Sheet
{
    std::string name;
    std::vector<Column> columns;
    std::vector<Row> rows;

    // Index of the column named name (case-insensitive), or -1.
    int FindColumn(const std::string& name) const;
};

class Workbook
{
public:
    // Reads the file; false when it cannot be opened or is not a workbook.
    bool Load(const std::string& path);
    // Writes the file whole through a temporary beside it.
    bool Save(const std::string& path) const;

    // The sheet named name (case-insensitive), or null.
    Sheet* Find(const std::string& name);
    Sheet& Add(const std::string& name);
    void Remove(const std::string& name);

private:
    std::vector<Sheet> m_sheets;
};

// Case-insensitive comparison of ASCII names, as sheet and column names compare.
bool SameName(const std::string& a, const std::string& b);
const char* TypeName(ColumnType type);

} // namespace testodbc
