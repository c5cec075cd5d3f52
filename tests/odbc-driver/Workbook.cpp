// Workbook.cpp - the test driver's workbook model and its file format.
#include "Workbook.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace testodbc {

namespace {

const char kMagic[] = "ORBAL-TEST-WORKBOOK 1";

// A null cell is written as \N. A text cell that literally holds \N is escaped to \\N, so only a
// real null reads back as null.
std::string Escape(const Cell& cell)
{
    if (!cell)
        return "\\N";
    std::string out;
    for (char c : *cell) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

Cell Unescape(const std::string& field)
{
    if (field == "\\N")
        return std::nullopt;
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        switch (field[++i]) {
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        default: out += field[i];
        }
    }
    return out;
}

// Always returns at least one field, empty fields included: "ROW\ta\t" gives ROW, a and an empty
// string. On the last field the npos length is clamped by substr.
std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

bool SameName(const std::string& a, const std::string& b)
{
    // strncasecmp folds only ASCII letters. Sizes are compared first, so "Sheet" and "Sheet1"
    // differ.
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

const char* TypeName(ColumnType type)
{
    switch (type) {
    case ColumnType::Integer: return "Integer";
    case ColumnType::Double: return "Double";
    default: return "Text";
    }
}

int Sheet::FindColumn(const std::string& columnName) const
{
    for (size_t i = 0; i < columns.size(); ++i) {
        if (SameName(columns[i].name, columnName))
            return static_cast<int>(i);
    }
    return -1;
}

bool Workbook::Load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // The header is checked before anything is cleared, so a file that cannot be opened or has the
    // wrong first line leaves the loaded sheets as they were.
    if (!in || !std::getline(in, line) || line != kMagic)
        return false;
    // From here on, a rejected line returns false with the old sheets already gone and the new
    // ones only partly read.
    m_sheets.clear();
    while (std::getline(in, line)) {
        std::vector<std::string> fields = SplitTabs(line);
        // SplitTabs always yields at least one field, so fields[0] is safe even on an empty line.
        if (fields[0] == "SHEET" && fields.size() == 2) {
            m_sheets.push_back(Sheet{*Unescape(fields[1]), {}, {}});
        } else if (fields[0] == "FIELD" && fields.size() == 3 && !m_sheets.empty()) {
            // An unknown type name loads as Text.
            ColumnType type = fields[1] == "Integer" ? ColumnType::Integer
                              : fields[1] == "Double" ? ColumnType::Double : ColumnType::Text;
            m_sheets.back().columns.push_back(Column{*Unescape(fields[2]), type});
        } else if (fields[0] == "ROW" && !m_sheets.empty()) {
            Row row;
            for (size_t i = 1; i < fields.size(); ++i)
                row.push_back(Unescape(fields[i]));
            // Each row is padded with nulls, or cut, to the number of columns declared so far.
            // FIELD lines must therefore come before that sheet's ROW lines.
            row.resize(m_sheets.back().columns.size());
            m_sheets.back().rows.push_back(row);
        } else {
            return false;
        }
    }
    return true;
}

bool Workbook::Save(const std::string& path) const
{
    std::ostringstream out;
    out << kMagic << '\n';
    for (const Sheet& sheet : m_sheets) {
        out << "SHEET\t" << Escape(sheet.name) << '\n';
        for (const Column& column : sheet.columns)
            out << "FIELD\t" << TypeName(column.type) << '\t' << Escape(column.name) << '\n';
        for (const Row& row : sheet.rows) {
            out << "ROW";
            for (const Cell& cell : row)
                out << '\t' << Escape(cell);
            out << '\n';
        }
    }
    // The whole file is built in memory, written to path.tmp and then renamed over path. A failed
    // write leaves the previous file in place.
    std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!(file << out.str()) || !file.flush())
            return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

Sheet* Workbook::Find(const std::string& name)
{
    for (Sheet& sheet : m_sheets) {
        if (SameName(sheet.name, name))
            return &sheet;
    }
    return nullptr;
}

Sheet& Workbook::Add(const std::string& name)
{
    // No check is made for an existing sheet of the same name, and Find returns the first match.
    // The returned reference lasts only until m_sheets next grows or shrinks.
    m_sheets.push_back(Sheet{name, {}, {}});
    return m_sheets.back();
}

void Workbook::Remove(const std::string& name)
{
    // Only the first sheet that matches is removed. If none matches, nothing happens.
    for (auto it = m_sheets.begin(); it != m_sheets.end(); ++it) {
        if (SameName(it->name, name)) {
            m_sheets.erase(it);
            return;
        }
    }
}

} // namespace testodbc
