// SqlStatement.h - the SQL the test driver understands, which is the subset a
// spreadsheet driver is given by a program that treats sheets as tables:
//   SELECT * FROM table
//   DROP TABLE table
//   CREATE TABLE table (column type, ...)          type: Integer, Double, Text
//   INSERT INTO table [(column, ...)] VALUES (value, ...)
// A table is [Sheet], [Sheet$] or [Sheet$A1:IV65536]: every form names the
// sheet before the last '$'. Names may be bracketed or bare; values are
// quoted text ('' for a quote), numbers or NULL. Keywords ignore case.
#pragma once

#include "Workbook.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace testodbc {

// A statement the driver refuses, with its SQLSTATE.
struct SqlError : std::runtime_error
{
    SqlError(std::string sqlState, const std::string& message)
        : std::runtime_error(message), state(std::move(sqlState)) {}
    std::string state;
};

struct SqlStatement
{
    enum class Kind { Select, Drop, Create, Insert } kind = Kind::Select;
    std::string sheet;                  // the sheet the table names
    std::vector<Column> columns;        // CREATE: the new columns
    std::vector<std::string> names;     // INSERT: the named columns (empty: all)
    std::vector<Cell> values;           // INSERT: the values

    // Parses one statement; throws SqlError (42000) when it is not understood.
    static SqlStatement Parse(const std::string& sql);
};

} // namespace testodbc
