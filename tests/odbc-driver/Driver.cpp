// Driver.cpp - the ODBC entry points of the test spreadsheet driver, loaded by
// unixODBC on behalf of Wine's odbc32. Each workbook named by DBQ is a file of
// the format in Workbook.h; every connection, statement and transaction step
// is appended to the workbook's log, the file named DBQ plus ".log".
//
// Sections: text conversion, handles and diagnostics, the statement log,
// connection, statements, results, attributes and information, the exported
// entry points (narrow text is UTF-8, wide text UTF-16).
#include "OdbcAbi.h"
#include "SqlStatement.h"
#include "Workbook.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace testodbc;

namespace {

// --- text conversion ----------------------------------------------------------

std::string Utf8FromWide(const SQLWCHAR* text, SQLINTEGER length)
{
    // SQL_NTS means the length is counted up to the terminator. A high surrogate followed by a low
    // one is combined: 0xD83D 0xDE00 gives 0x1F600, written as the four bytes F0 9F 98 80. A
    // surrogate without a partner is encoded on its own in three bytes.
    std::string out;
    if (text == nullptr)
        return out;
    if (length == SQL_NTS)
        for (length = 0; text[length] != 0; ++length) {}
    for (SQLINTEGER i = 0; i < length; ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The lead byte decides how many continuation bytes follow, and any lead that is not ASCII,
// 110xxxxx or 1110xxxx is read as a four-byte lead. Code points at or above 0x10000 become
// surrogate pairs: 0x1F600 gives 0xD83D 0xDE00.
std::u16string WideFromUtf8(const std::string& text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = text[i];
        uint32_t c;
        int extra;
        if (b < 0x80) { c = b; extra = 0; }
        else if ((b & 0xE0) == 0xC0) { c = b & 0x1F; extra = 1; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; extra = 2; }
        else { c = b & 0x07; extra = 3; }
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf8FromNarrow(const SQLCHAR* text, SQLINTEGER length)
{
    if (text == nullptr)
        return {};
    const char* p = reinterpret_cast<const char*>(text);
    // Narrow text is already UTF-8 and passes through unchanged. SQL_NTS reads to the terminator;
    // otherwise exactly length bytes are taken.
    return length == SQL_NTS ? std::string(p) : std::string(p, length);
}

// Copies text into a caller's buffer of capacity units (a terminator
// included), stores the full length in units, and says whether it was cut.
SQLRETURN PutText(const std::string& text, bool wide, SQLPOINTER buffer, SQLLEN capacity, SQLLEN* length,
                  bool lengthInBytes)
{
    // length always receives the full text length, not what was copied. At most capacity - 1 units
    // are copied and then terminated. "hello" into capacity 4 copies "hel", reports 5 and returns
    // SQL_SUCCESS_WITH_INFO. With lengthInBytes, the wide count doubles, so "hello" reports 10.
    SQLLEN units;
    bool cut;
    if (wide) {
        std::u16string w = WideFromUtf8(text);
        units = static_cast<SQLLEN>(w.size());
        SQLLEN fits = capacity > 0 ? std::min<SQLLEN>(units, capacity - 1) : 0;
        if (buffer != nullptr && capacity > 0) {
            std::memcpy(buffer, w.data(), fits * sizeof(SQLWCHAR));
            static_cast<SQLWCHAR*>(buffer)[fits] = 0;
        }
        cut = fits < units;
        if (lengthInBytes)
            units *= sizeof(SQLWCHAR);
    } else {
        units = static_cast<SQLLEN>(text.size());
        SQLLEN fits = capacity > 0 ? std::min<SQLLEN>(units, capacity - 1) : 0;
        if (buffer != nullptr && capacity > 0) {
            std::memcpy(buffer, text.data(), fits);
            static_cast<char*>(buffer)[fits] = 0;
        }
        cut = fits < units;
    }
    if (length != nullptr)
        *length = units;
    return cut ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// Same as PutText with 16-bit capacity and length; the full length is narrowed to SQLSMALLINT.
SQLRETURN PutText16(const std::string& text, bool wide, SQLPOINTER buffer, SQLSMALLINT capacity,
                    SQLSMALLINT* length, bool lengthInBytes)
{
    SQLLEN full = 0;
    SQLRETURN rc = PutText(text, wide, buffer, capacity, &full, lengthInBytes);
    if (length != nullptr)
        *length = static_cast<SQLSMALLINT>(full);
    return rc;
}

// --- handles and diagnostics --------------------------------------------------

struct DiagRecord
{
    std::string state;
    std::string message;
};

// Every driver handle starts with this tagged base, which As relies on. diag accumulates records
// until Begin clears them at the next entry point. Fail and Info prefix the message and return the
// matching code.
struct Handle
{
    explicit Handle(SQLSMALLINT t) : type(t) {}
    SQLSMALLINT type;
    std::vector<DiagRecord> diag;

    SQLRETURN Fail(const std::string& state, const std::string& message)
    {
        diag.push_back({state, "[Orbal][Excel Test Driver] " + message});
        return SQL_ERROR;
    }
    SQLRETURN Info(const std::string& state, const std::string& message)
    {
        diag.push_back({state, "[Orbal][Excel Test Driver] " + message});
        return SQL_SUCCESS_WITH_INFO;
    }
};

struct Env : Handle
{
    Env() : Handle(SQL_HANDLE_ENV) {}
    // ODBC version 3 until SQLSetEnvAttr replaces it.
    SQLINTEGER version = 3;
};

struct Conn : Handle
{
    // book is the connection's in-memory copy of the workbook, and it is saved only by Commit.
    // path is cleared on disconnect, which also turns Log into a no-op.
    explicit Conn(Env* e) : Handle(SQL_HANDLE_DBC), env(e) {}
    Env* env;
    bool connected = false;
    std::string dbq;        // the workbook as the program named it
    std::string path;       // the same file on the host
    bool readOnly = true;
    bool autocommit = true;
    bool pending = false;   // changes since the last commit
    Workbook book;
};

struct Stmt : Handle
{
    // result is a copy of the sheet taken when the SELECT ran. dataColumn, dataOffset and dataDone
    // carry SQLGetData's piecewise reads from one call to the next.
    explicit Stmt(Conn* c) : Handle(SQL_HANDLE_STMT), conn(c) {}
    Conn* conn;
    bool hasResult = false;
    Sheet result;
    long cursor = -1;       // the current row, -1 before the first
    SQLLEN rowCount = -1;
    int dataColumn = 0;     // the column SQLGetData last read, 1-based
    size_t dataOffset = 0;  // units of that column already returned
    bool dataDone = false;
};

// The type tag rejects handles of the wrong kind or null. The static_cast assumes the pointer came
// from this driver's SQLAllocHandle.
template <class T>
T* As(SQLHANDLE handle, SQLSMALLINT type)
{
    Handle* h = static_cast<Handle*>(handle);
    return h != nullptr && h->type == type ? static_cast<T*>(h) : nullptr;
}

// --- the statement log --------------------------------------------------------

void Log(const Conn& conn, const std::string& entry)
{
    if (conn.path.empty())
        return;
    std::string line;
    for (char c : entry) {
        if (c == '\\') line += "\\\\";
        else if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else line += c;
    }
    line += '\n';
    if (FILE* f = std::fopen((conn.path + ".log").c_str(), "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

// --- connection ---------------------------------------------------------------

// The keywords of a connection string, upper-cased, with braces and quotes
// taken off their values.
std::map<std::string, std::string> ParseConnectString(const std::string& text)
{
    // Keys are upper-cased with leading spaces removed. A value opening with a brace or quote runs
    // to the matching closer and may contain ';'; otherwise it runs to the next ';'.
    // "Driver={X;Y};DBQ=c:\a.xls;ReadOnly=0" gives DRIVER "X;Y", DBQ "c:\a.xls" and READONLY "0".
    // Repeated keys keep the last value, and trailing text without '=' is ignored.
    std::map<std::string, std::string> keys;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t eq = text.find('=', pos);
        if (eq == std::string::npos)
            break;
        std::string key = text.substr(pos, eq - pos);
        for (char& c : key)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        while (!key.empty() && key.front() == ' ') key.erase(0, 1);
        std::string value;
        pos = eq + 1;
        char open = pos < text.size() ? text[pos] : 0;
        char close = open == '{' ? '}' : open == '"' ? '"' : open == '\'' ? '\'' : 0;
        if (close != 0) {
            size_t end = text.find(close, pos + 1);
            if (end == std::string::npos)
                end = text.size();
            value = text.substr(pos + 1, end - pos - 1);
            pos = text.find(';', end);
        } else {
            size_t end = text.find(';', pos);
            value = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            pos = end;
        }
        keys[key] = value;
        if (pos == std::string::npos)
            break;
        ++pos;
    }
    return keys;
}

// A program under Wine names files by drive letter; the driver runs on the
// host, where each drive is a link in the prefix's dosdevices folder.
std::string HostPath(const std::string& path)
{
    // Only "X:\" and "X:/" forms are rewritten; every other path is returned unchanged. With
    // WINEPREFIX unset and HOME=/home/u, "C:\data\b.xls" becomes
    // "/home/u/.wine/dosdevices/c:/data/b.xls".
    if (path.size() < 3 || !std::isalpha(static_cast<unsigned char>(path[0])) || path[1] != ':' ||
        (path[2] != '\\' && path[2] != '/'))
        return path;
    std::string prefix;
    if (const char* env = std::getenv("WINEPREFIX"))
        prefix = env;
    else if (const char* home = std::getenv("HOME"))
        prefix = std::string(home) + "/.wine";
    std::string host = prefix + "/dosdevices/" +
                       static_cast<char>(std::tolower(static_cast<unsigned char>(path[0]))) + ":";
    for (size_t i = 2; i < path.size(); ++i)
        host += path[i] == '\\' ? '/' : path[i];
    return host;
}

bool IsTrue(const std::string& value)
{
    return value == "1" || SameName(value, "TRUE") || SameName(value, "YES");
}

SQLRETURN Connect(Conn& conn, const std::string& text, std::string& completed)
{
    // The order of checks matters. A second connect is refused, DBQ is required, and a missing
    // file is created only when CREATE_DB is present with any value. The file is then loaded.
    if (conn.connected)
        return conn.Fail("08002", "Connection name in use.");
    std::map<std::string, std::string> keys = ParseConnectString(text);
    auto dbq = keys.find("DBQ");
    if (dbq == keys.end() || dbq->second.empty())
        return conn.Fail("HY000", "No workbook named: the connection string has no DBQ.");
    std::string path = HostPath(dbq->second);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        if (keys.find("CREATE_DB") == keys.end())
            return conn.Fail("HY000", "Could not find the workbook '" + dbq->second + "'.");
        if (!Workbook().Save(path))
            return conn.Fail("HY000", "Could not create the workbook '" + dbq->second + "'.");
    }
    if (!conn.book.Load(path))
        return conn.Fail("HY000", "'" + dbq->second + "' is not a workbook.");
    conn.dbq = dbq->second;
    conn.path = path;
    auto readOnly = keys.find("READONLY");
    // READONLY defaults to true when absent, so a connection can write only when READONLY is given
    // a value that IsTrue rejects, such as 0.
    conn.readOnly = readOnly == keys.end() || IsTrue(readOnly->second);
    conn.autocommit = true;
    conn.pending = false;
    conn.connected = true;
    completed = text;
    Log(conn, "CONNECT " + text);
    return SQL_SUCCESS;
}

SQLRETURN Commit(Conn& conn)
{
    // The workbook is written only when changes are pending. A failed save leaves pending set, so
    // a later commit tries again.
    if (conn.pending && !conn.book.Save(conn.path))
        return conn.Fail("HY000", "Could not write the workbook '" + conn.dbq + "'.");
    conn.pending = false;
    return SQL_SUCCESS;
}

void Rollback(Conn& conn)
{
    // Discards in-memory changes by reloading the file from disk.
    conn.book.Load(conn.path);
    conn.pending = false;
}

// --- statements ---------------------------------------------------------------

Cell Convert(const Cell& value, const Column& column)
{
    // An absent or empty value becomes NULL. Integers and doubles are parsed and re-formatted, so
    // "007" is stored as "7" and "1.50" as "1.5". Trailing characters or an out-of-range value
    // fall through to the 22018 error. Text is stored unchanged.
    if (!value || value->empty())
        return std::nullopt;
    const char* text = value->c_str();
    char* end = nullptr;
    char buffer[64];
    errno = 0;
    switch (column.type) {
    case ColumnType::Integer: {
        long long n = std::strtoll(text, &end, 10);
        if (*end != 0 || errno != 0)
            break;
        std::snprintf(buffer, sizeof buffer, "%lld", n);
        return std::string(buffer);
    }
    case ColumnType::Double: {
        double d = std::strtod(text, &end);
        if (*end != 0 || errno != 0)
            break;
        std::snprintf(buffer, sizeof buffer, "%.15g", d);
        return std::string(buffer);
    }
    case ColumnType::Text:
        return value;
    }
    throw SqlError("22018", "Data type mismatch: '" + *value + "' in column '" + column.name + "' of type " +
                                TypeName(column.type) + ".");
}

void Run(Stmt& stmt, const SqlStatement& st)
{
    Conn& conn = *stmt.conn;
    Sheet* sheet = conn.book.Find(st.sheet);
    // The read-only check comes before the sheet lookup, so a write on a read-only workbook
    // reports HY000 even when the sheet is missing.
    if (st.kind != SqlStatement::Kind::Select && conn.readOnly)
        throw SqlError("HY000", "Operation must use an updateable query: the workbook is read-only.");
    if (sheet == nullptr && st.kind != SqlStatement::Kind::Create)
        throw SqlError("42S02", "The sheet '" + st.sheet + "' does not exist.");
    switch (st.kind) {
    case SqlStatement::Kind::Select:
        // The result is a copy, so later inserts or drops leave an open cursor unchanged. SELECT
        // returns before pending is set, so it never triggers a commit.
        stmt.result = *sheet;
        stmt.hasResult = true;
        stmt.cursor = -1;
        stmt.dataColumn = 0;
        return;
    case SqlStatement::Kind::Drop:
        conn.book.Remove(st.sheet);
        break;
    case SqlStatement::Kind::Create:
        if (sheet != nullptr)
            throw SqlError("42S01", "The sheet '" + st.sheet + "' already exists.");
        for (size_t i = 0; i < st.columns.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (SameName(st.columns[i].name, st.columns[j].name))
                    throw SqlError("42S21", "The column '" + st.columns[i].name + "' is named twice.");
            }
        }
        conn.book.Add(st.sheet).columns = st.columns;
        break;
    case SqlStatement::Kind::Insert: {
        std::vector<int> targets;
        for (const std::string& name : st.names) {
            int index = sheet->FindColumn(name);
            if (index < 0)
                throw SqlError("42S22", "The column '" + name + "' does not exist in '" + st.sheet + "'.");
            targets.push_back(index);
        }
        // Without a column list, values map to every column in sheet order.
        if (st.names.empty()) {
            for (size_t i = 0; i < sheet->columns.size(); ++i)
                targets.push_back(static_cast<int>(i));
        }
        if (targets.size() != st.values.size())
            throw SqlError("21S01", "The number of values does not match the number of columns.");
        // Cells not named by the statement keep their default value, which GetData reports as
        // NULL.
        Row row(sheet->columns.size());
        for (size_t i = 0; i < targets.size(); ++i)
            row[targets[i]] = Convert(st.values[i], sheet->columns[targets[i]]);
        sheet->rows.push_back(row);
        stmt.rowCount = 1;
        break;
    }
    }
    // Every kind except SELECT marks the workbook as changed.
    conn.pending = true;
}

void CloseCursor(Stmt& stmt)
{
    stmt.hasResult = false;
    // Also frees the result copy. rowCount is left as it was.
    stmt.result = Sheet();
    stmt.cursor = -1;
    stmt.dataColumn = 0;
}

SQLRETURN ExecDirect(Stmt& stmt, const std::string& sql)
{
    Conn& conn = *stmt.conn;
    CloseCursor(stmt);
    stmt.rowCount = -1;
    // The statement is logged before parsing, so a failing statement appears too, followed by
    // "ERROR <state>".
    Log(conn, "EXEC " + sql);
    // Outside a transaction, start from what is on disk: another connection
    // may have changed the workbook since this one read it.
    if (!conn.pending)
        conn.book.Load(conn.path);
    try {
        Run(stmt, SqlStatement::Parse(sql));
    } catch (const SqlError& e) {
        Log(conn, "ERROR " + e.state);
        return stmt.Fail(e.state, e.what());
    }
    // With autocommit, each successful change is saved at once. A failed save adds its own record
    // to the connection, and the statement gets a separate one.
    if (conn.autocommit && conn.pending) {
        SQLRETURN rc = Commit(conn);
        if (rc != SQL_SUCCESS)
            return stmt.Fail("HY000", "Could not write the workbook '" + conn.dbq + "'.");
    }
    return SQL_SUCCESS;
}

// --- results ------------------------------------------------------------------

SQLSMALLINT SqlType(const Column& column)
{
    switch (column.type) {
    case ColumnType::Integer: return SQL_INTEGER;
    case ColumnType::Double: return SQL_DOUBLE;
    default: return SQL_VARCHAR;
    }
}

SQLRETURN DescribeCol(Stmt& stmt, SQLUSMALLINT column, bool wide, SQLPOINTER name, SQLSMALLINT capacity,
                      SQLSMALLINT* nameLength, SQLSMALLINT* type, SQLULEN* size, SQLSMALLINT* digits,
                      SQLSMALLINT* nullable)
{
    if (!stmt.hasResult)
        return stmt.Fail("07005", "The statement did not return a result set.");
    if (column < 1 || column > stmt.result.columns.size())
        return stmt.Fail("07009", "Invalid descriptor index.");
    const Column& c = stmt.result.columns[column - 1];
    if (type != nullptr) *type = SqlType(c);
    // Reported sizes are fixed per type rather than measured from the data.
    if (size != nullptr) *size = c.type == ColumnType::Integer ? 10 : c.type == ColumnType::Double ? 15 : 255;
    if (digits != nullptr) *digits = 0;
    if (nullable != nullptr) *nullable = SQL_NULLABLE;
    SQLRETURN rc = PutText16(c.name, wide, name, capacity, nameLength, false);
    // A truncated name still reports its full length in nameLength and adds a 01004 record.
    return rc == SQL_SUCCESS ? rc : stmt.Info("01004", "String data, right truncated.");
}

SQLRETURN Fetch(Stmt& stmt)
{
    if (!stmt.hasResult)
        return stmt.Fail("24000", "Invalid cursor state.");
    // Resetting dataColumn makes the first SQLGetData on the new row start from the beginning of
    // the column.
    stmt.dataColumn = 0;
    // With 2 rows the cursor moves -1 to 0 to 1, and the third call returns SQL_NO_DATA. The
    // cursor then parks at rows.size(), so later GetData calls fail with 24000 and further fetches
    // keep returning SQL_NO_DATA.
    if (stmt.cursor + 1 >= static_cast<long>(stmt.result.rows.size())) {
        stmt.cursor = static_cast<long>(stmt.result.rows.size());
        return SQL_NO_DATA;
    }
    ++stmt.cursor;
    return SQL_SUCCESS;
}

SQLRETURN GetData(Stmt& stmt, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer, SQLLEN capacity,
                  SQLLEN* indicator)
{
    if (!stmt.hasResult || stmt.cursor < 0 || stmt.cursor >= static_cast<long>(stmt.result.rows.size()))
        return stmt.Fail("24000", "Invalid cursor state.");
    if (column < 1 || column > stmt.result.columns.size())
        return stmt.Fail("07009", "Invalid descriptor index.");
    // Repeated calls on the same column continue where the last one stopped. Naming another column
    // restarts from its first unit.
    if (column != stmt.dataColumn) {
        stmt.dataColumn = column;
        stmt.dataOffset = 0;
        stmt.dataDone = false;
    }
    if (stmt.dataDone)
        return SQL_NO_DATA;
    const Cell& cell = stmt.result.rows[stmt.cursor][column - 1];
    const Column& c = stmt.result.columns[column - 1];
    // A NULL cell needs an indicator to report SQL_NULL_DATA; without one the call fails with
    // 22002.
    if (!cell) {
        stmt.dataDone = true;
        if (indicator == nullptr)
            return stmt.Fail("22002", "Indicator variable required but not supplied.");
        *indicator = SQL_NULL_DATA;
        return SQL_SUCCESS;
    }
    // SQL_C_DEFAULT maps to the C type matching the column's type.
    if (cType == SQL_C_DEFAULT)
        cType = c.type == ColumnType::Integer ? SQL_C_SLONG : c.type == ColumnType::Double ? SQL_C_DOUBLE : SQL_C_CHAR;
    switch (cType) {
    // Numeric types are parsed from the stored text and returned whole in one call.
    case SQL_C_SLONG:
    case SQL_C_LONG:
        *static_cast<int32_t*>(buffer) = static_cast<int32_t>(std::strtol(cell->c_str(), nullptr, 10));
        if (indicator != nullptr) *indicator = sizeof(int32_t);
        stmt.dataDone = true;
        return SQL_SUCCESS;
    case SQL_C_DOUBLE:
        *static_cast<double*>(buffer) = std::strtod(cell->c_str(), nullptr);
        if (indicator != nullptr) *indicator = sizeof(double);
        stmt.dataDone = true;
        return SQL_SUCCESS;
    case SQL_C_CHAR:
    case SQL_C_WCHAR: {
        bool wide = cType == SQL_C_WCHAR;
        size_t unit = wide ? sizeof(SQLWCHAR) : 1;
        // The remaining text is returned in pieces that fit the buffer,
        // each cut on a whole unit, until the column is exhausted.
        std::string rest;
        if (wide) {
            std::u16string w = WideFromUtf8(*cell).substr(stmt.dataOffset);
            rest = Utf8FromWide(reinterpret_cast<const SQLWCHAR*>(w.data()), static_cast<SQLINTEGER>(w.size()));
        } else {
            rest = cell->substr(stmt.dataOffset);
        }
        SQLLEN full = 0;
        SQLRETURN rc = PutText(rest, wide, buffer, capacity / static_cast<SQLLEN>(unit), &full, false);
        // The indicator gives the bytes still remaining before this piece, not the column's total
        // length.
        if (indicator != nullptr)
            *indicator = full * static_cast<SQLLEN>(unit);
        if (rc == SQL_SUCCESS) {
            stmt.dataDone = true;
            return SQL_SUCCESS;
        }
        SQLLEN fits = capacity / static_cast<SQLLEN>(unit);
        stmt.dataOffset += fits > 0 ? fits - 1 : 0;
        return stmt.Info("01004", "String data, right truncated.");
    }
    default:
        return stmt.Fail("HY003", "Program type out of range.");
    }
}

// --- attributes and information -----------------------------------------------

SQLRETURN GetInfo(Conn& conn, SQLUSMALLINT item, bool wide, SQLPOINTER value, SQLSMALLINT capacity,
                  SQLSMALLINT* length)
{
    // For wide text, capacity arrives in bytes and is halved to units, and length is reported in
    // bytes. Numeric items are written at their fixed width whatever the capacity, and unknown
    // items fail with HY096.
    auto text = [&](const std::string& s) { return PutText16(s, wide, value, wide ? capacity / 2 : capacity, length, wide); };
    auto number16 = [&](SQLUSMALLINT n) {
        if (value != nullptr) *static_cast<SQLUSMALLINT*>(value) = n;
        if (length != nullptr) *length = sizeof n;
        return SQL_SUCCESS;
    };
    auto number32 = [&](SQLUINTEGER n) {
        if (value != nullptr) *static_cast<SQLUINTEGER*>(value) = n;
        if (length != nullptr) *length = sizeof n;
        return SQL_SUCCESS;
    };
    switch (item) {
    case SQL_DRIVER_NAME: return text("liborbalexcelodbc.so");
    case SQL_DRIVER_VER: return text("01.00.0000");
    case SQL_DRIVER_ODBC_VER: return text("03.00");
    case SQL_DBMS_NAME: return text("EXCEL");
    case SQL_DBMS_VER: return text("08.00.0000");
    case SQL_DATABASE_NAME: return text(conn.dbq);
    case SQL_DATA_SOURCE_READ_ONLY: return text(conn.readOnly ? "Y" : "N");
    case SQL_IDENTIFIER_QUOTE_CHAR: return text("`");
    case SQL_TXN_CAPABLE: return number16(SQL_TC_ALL);
    case SQL_CURSOR_COMMIT_BEHAVIOR:
    case SQL_CURSOR_ROLLBACK_BEHAVIOR: return number16(SQL_CB_CLOSE);
    case SQL_MAX_CONCURRENT_ACTIVITIES: return number16(0);
    case SQL_GETDATA_EXTENSIONS: return number32(0);
    default: return conn.Fail("HY096", "Information type out of range.");
    }
}

SQLRETURN SetConnectAttr(Conn& conn, SQLINTEGER attribute, SQLPOINTER value)
{
    // Only autocommit is handled; every other attribute is accepted and ignored.
    if (attribute != SQL_ATTR_AUTOCOMMIT)
        return SQL_SUCCESS;
    bool on = reinterpret_cast<SQLULEN>(value) == SQL_AUTOCOMMIT_ON;
    if (on == conn.autocommit)
        return SQL_SUCCESS;
    // Turning autocommit on first commits pending changes. If that save fails, autocommit stays
    // off.
    if (on && conn.connected && Commit(conn) != SQL_SUCCESS)
        return SQL_ERROR;
    conn.autocommit = on;
    Log(conn, on ? "AUTOCOMMIT ON" : "AUTOCOMMIT OFF");
    return SQL_SUCCESS;
}

SQLRETURN GetConnectAttr(Conn& conn, SQLINTEGER attribute, SQLPOINTER value)
{
    SQLULEN result = 0;
    // Access mode and login timeout are accepted and always read back as 0.
    if (attribute == SQL_ATTR_AUTOCOMMIT)
        result = conn.autocommit ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    else if (attribute != SQL_ATTR_ACCESS_MODE && attribute != SQL_ATTR_LOGIN_TIMEOUT)
        return conn.Fail("HY092", "Invalid attribute identifier.");
    if (value != nullptr)
        *static_cast<SQLUINTEGER*>(value) = static_cast<SQLUINTEGER>(result);
    return SQL_SUCCESS;
}

SQLRETURN SetStmtAttr(Stmt& stmt, SQLINTEGER attribute, SQLPOINTER value)
{
    SQLULEN v = reinterpret_cast<SQLULEN>(value);
    // Values are never stored. Asking for anything other than forward-only, read-only cursors is
    // answered with 01S02.
    if (attribute == SQL_ATTR_CURSOR_TYPE && v != SQL_CURSOR_FORWARD_ONLY)
        return stmt.Info("01S02", "Option value changed: cursors are forward-only.");
    if (attribute == SQL_ATTR_CONCURRENCY && v != SQL_CONCUR_READ_ONLY)
        return stmt.Info("01S02", "Option value changed: cursors are read-only.");
    return SQL_SUCCESS;
}

SQLRETURN GetStmtAttr(Stmt& stmt, SQLINTEGER attribute, SQLPOINTER value)
{
    SQLULEN result;
    switch (attribute) {
    case SQL_ATTR_CURSOR_TYPE: result = SQL_CURSOR_FORWARD_ONLY; break;
    case SQL_ATTR_CONCURRENCY: result = SQL_CONCUR_READ_ONLY; break;
    case SQL_ATTR_QUERY_TIMEOUT: result = 0; break;
    default: return stmt.Fail("HY092", "Invalid attribute identifier.");
    }
    if (value != nullptr)
        *static_cast<SQLULEN*>(value) = result;
    return SQL_SUCCESS;
}

SQLRETURN GetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, bool wide, SQLPOINTER state,
                     SQLINTEGER* native, SQLPOINTER message, SQLSMALLINT capacity, SQLSMALLINT* length)
{
    Handle* h = As<Handle>(handle, type);
    if (h == nullptr)
        return SQL_INVALID_HANDLE;
    // Record numbers start at 1, and any number outside 1 to the record count returns SQL_NO_DATA.
    if (number < 1 || number > static_cast<SQLSMALLINT>(h->diag.size()))
        return SQL_NO_DATA;
    const DiagRecord& record = h->diag[number - 1];
    if (state != nullptr)
        PutText(record.state, wide, state, 6, nullptr, false);
    if (native != nullptr)
        *native = -1;
    // A truncated message returns SQL_SUCCESS_WITH_INFO without adding a record, so the
    // diagnostics being read stay unchanged.
    return PutText16(record.message, wide, message, capacity, length, false);
}

SQLRETURN GetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLSMALLINT field, bool wide,
                       SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length)
{
    Handle* h = As<Handle>(handle, type);
    if (h == nullptr)
        return SQL_INVALID_HANDLE;
    // The header fields are answered before the record number is checked. The return code is
    // SQL_ERROR whenever any record exists, including info-only ones.
    if (field == SQL_DIAG_NUMBER) {
        *static_cast<SQLINTEGER*>(value) = static_cast<SQLINTEGER>(h->diag.size());
        return SQL_SUCCESS;
    }
    if (field == SQL_DIAG_ROW_COUNT) {
        // Only statement handles have a row count; every other handle reports 0.
        Stmt* stmt = As<Stmt>(handle, SQL_HANDLE_STMT);
        *static_cast<SQLLEN*>(value) = stmt != nullptr ? stmt->rowCount : 0;
        return SQL_SUCCESS;
    }
    if (field == SQL_DIAG_RETURNCODE) {
        *static_cast<SQLRETURN*>(value) = h->diag.empty() ? SQL_SUCCESS : SQL_ERROR;
        return SQL_SUCCESS;
    }
    if (number < 1 || number > static_cast<SQLSMALLINT>(h->diag.size()))
        return SQL_NO_DATA;
    const DiagRecord& record = h->diag[number - 1];
    switch (field) {
    case SQL_DIAG_SQLSTATE:
        // As in GetInfo, wide capacity arrives in bytes and the length goes back in bytes.
        return PutText16(record.state, wide, value, wide ? capacity / 2 : capacity, length, wide);
    case SQL_DIAG_MESSAGE_TEXT:
        return PutText16(record.message, wide, value, wide ? capacity / 2 : capacity, length, wide);
    case SQL_DIAG_NATIVE:
        *static_cast<SQLINTEGER*>(value) = -1;
        return SQL_SUCCESS;
    default:
        return SQL_ERROR;
    }
}

SQLRETURN DriverConnect(SQLHANDLE hdbc, const std::string& in, bool wide, SQLPOINTER out, SQLSMALLINT capacity,
                        SQLSMALLINT* length)
{
    Conn* conn = As<Conn>(hdbc, SQL_HANDLE_DBC);
    if (conn == nullptr)
        return SQL_INVALID_HANDLE;
    // diag is cleared here because this path does not go through Begin.
    conn->diag.clear();
    std::string completed;
    SQLRETURN rc = Connect(*conn, in, completed);
    if (rc != SQL_SUCCESS)
        return rc;
    // A completed string that is cut adds a 01004 record, but the connection stays open.
    if (out != nullptr && PutText16(completed, wide, out, capacity, length, false) != SQL_SUCCESS)
        return conn->Info("01004", "String data, right truncated.");
    return SQL_SUCCESS;
}

template <class T>
T* Begin(SQLHANDLE handle, SQLSMALLINT type)
{
    // Clearing diag on each entry makes the records describe only the latest call. The diagnostic
    // readers, SQLCancel and SQLMoreResults use As instead, so they keep existing records.
    T* h = As<T>(handle, type);
    if (h != nullptr)
        h->diag.clear();
    return h;
}

} // namespace

// --- exported entry points ----------------------------------------------------

#define ODBC_EXPORT extern "C" __attribute__((visibility("default")))

ODBC_EXPORT SQLRETURN SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
    if (output == nullptr)
        return SQL_ERROR;
    switch (type) {
    case SQL_HANDLE_ENV:
        *output = new Env;
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        if (Env* env = As<Env>(input, SQL_HANDLE_ENV)) {
            *output = new Conn(env);
            return SQL_SUCCESS;
        }
        return SQL_INVALID_HANDLE;
    case SQL_HANDLE_STMT:
        if (Conn* conn = As<Conn>(input, SQL_HANDLE_DBC)) {
            // A statement needs an open connection. On a closed one, the 08003 record goes on the
            // connection handle.
            if (!conn->connected)
                return conn->Fail("08003", "Connection not open.");
            *output = new Stmt(conn);
            return SQL_SUCCESS;
        }
        return SQL_INVALID_HANDLE;
    default:
        return SQL_ERROR;
    }
}

ODBC_EXPORT SQLRETURN SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    switch (type) {
    // A handle of another kind makes As return null, and deleting null does nothing, so the call
    // still returns SQL_SUCCESS.
    case SQL_HANDLE_ENV: delete As<Env>(handle, type); return SQL_SUCCESS;
    case SQL_HANDLE_DBC: delete As<Conn>(handle, type); return SQL_SUCCESS;
    case SQL_HANDLE_STMT: delete As<Stmt>(handle, type); return SQL_SUCCESS;
    default: return SQL_ERROR;
    }
}

ODBC_EXPORT SQLRETURN SQLSetEnvAttr(SQLHANDLE henv, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    Env* env = Begin<Env>(henv, SQL_HANDLE_ENV);
    if (env == nullptr)
        return SQL_INVALID_HANDLE;
    // Only the ODBC version is stored; every other attribute is accepted and ignored.
    if (attribute == SQL_ATTR_ODBC_VERSION)
        env->version = static_cast<SQLINTEGER>(reinterpret_cast<SQLULEN>(value));
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLGetEnvAttr(SQLHANDLE henv, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                    SQLINTEGER*)
{
    Env* env = Begin<Env>(henv, SQL_HANDLE_ENV);
    if (env == nullptr)
        return SQL_INVALID_HANDLE;
    if (attribute != SQL_ATTR_ODBC_VERSION)
        return env->Fail("HY092", "Invalid attribute identifier.");
    *static_cast<SQLINTEGER*>(value) = env->version;
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLDriverConnectW(SQLHANDLE hdbc, SQLHWND, SQLWCHAR* in, SQLSMALLINT inLength, SQLWCHAR* out,
                                        SQLSMALLINT capacity, SQLSMALLINT* length, SQLUSMALLINT)
{
    // UTF-16 input is converted to UTF-8 for parsing, and the completed string goes back as UTF-16
    // with capacity and length counted in units.
    return DriverConnect(hdbc, Utf8FromWide(in, inLength), true, out, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLDriverConnect(SQLHANDLE hdbc, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                                       SQLSMALLINT capacity, SQLSMALLINT* length, SQLUSMALLINT)
{
    return DriverConnect(hdbc, Utf8FromNarrow(in, inLength), false, out, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLDisconnect(SQLHANDLE hdbc)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    if (conn == nullptr)
        return SQL_INVALID_HANDLE;
    if (!conn->connected)
        return conn->Fail("08003", "Connection not open.");
    // Uncommitted changes are rolled back and logged before DISCONNECT. path is cleared only after
    // logging, so both entries reach the log. Clearing connected lets the handle connect again.
    if (conn->pending) {
        Rollback(*conn);
        Log(*conn, "ROLLBACK");
    }
    Log(*conn, "DISCONNECT");
    conn->connected = false;
    conn->path.clear();
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLEndTran(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT completion)
{
    // An environment-level end of transaction is accepted and does nothing.
    if (type == SQL_HANDLE_ENV)
        return SQL_SUCCESS;
    Conn* conn = Begin<Conn>(handle, SQL_HANDLE_DBC);
    if (conn == nullptr || type != SQL_HANDLE_DBC)
        return SQL_INVALID_HANDLE;
    // Rollback reloads the workbook from disk.
    if (completion == SQL_ROLLBACK) {
        Rollback(*conn);
        Log(*conn, "ROLLBACK");
        return SQL_SUCCESS;
    }
    // COMMIT is logged before the save is attempted, even when nothing is pending.
    Log(*conn, "COMMIT");
    return Commit(*conn);
}

ODBC_EXPORT SQLRETURN SQLSetConnectAttrW(SQLHANDLE hdbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    return conn == nullptr ? SQL_INVALID_HANDLE : SetConnectAttr(*conn, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLSetConnectAttr(SQLHANDLE hdbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    return conn == nullptr ? SQL_INVALID_HANDLE : SetConnectAttr(*conn, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLGetConnectAttrW(SQLHANDLE hdbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                         SQLINTEGER*)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    return conn == nullptr ? SQL_INVALID_HANDLE : GetConnectAttr(*conn, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLGetConnectAttr(SQLHANDLE hdbc, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                        SQLINTEGER*)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    return conn == nullptr ? SQL_INVALID_HANDLE : GetConnectAttr(*conn, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLGetInfoW(SQLHANDLE hdbc, SQLUSMALLINT item, SQLPOINTER value, SQLSMALLINT capacity,
                                  SQLSMALLINT* length)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    return conn == nullptr ? SQL_INVALID_HANDLE : GetInfo(*conn, item, true, value, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLGetInfo(SQLHANDLE hdbc, SQLUSMALLINT item, SQLPOINTER value, SQLSMALLINT capacity,
                                 SQLSMALLINT* length)
{
    Conn* conn = Begin<Conn>(hdbc, SQL_HANDLE_DBC);
    return conn == nullptr ? SQL_INVALID_HANDLE : GetInfo(*conn, item, false, value, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLExecDirectW(SQLHANDLE hstmt, SQLWCHAR* text, SQLINTEGER length)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : ExecDirect(*stmt, Utf8FromWide(text, length));
}

ODBC_EXPORT SQLRETURN SQLExecDirect(SQLHANDLE hstmt, SQLCHAR* text, SQLINTEGER length)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : ExecDirect(*stmt, Utf8FromNarrow(text, length));
}

ODBC_EXPORT SQLRETURN SQLNumResultCols(SQLHANDLE hstmt, SQLSMALLINT* count)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    if (stmt == nullptr)
        return SQL_INVALID_HANDLE;
    *count = stmt->hasResult ? static_cast<SQLSMALLINT>(stmt->result.columns.size()) : 0;
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLRowCount(SQLHANDLE hstmt, SQLLEN* count)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    if (stmt == nullptr)
        return SQL_INVALID_HANDLE;
    *count = stmt->rowCount;
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLDescribeColW(SQLHANDLE hstmt, SQLUSMALLINT column, SQLWCHAR* name, SQLSMALLINT capacity,
                                      SQLSMALLINT* nameLength, SQLSMALLINT* type, SQLULEN* size,
                                      SQLSMALLINT* digits, SQLSMALLINT* nullable)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE
                           : DescribeCol(*stmt, column, true, name, capacity, nameLength, type, size, digits, nullable);
}

ODBC_EXPORT SQLRETURN SQLDescribeCol(SQLHANDLE hstmt, SQLUSMALLINT column, SQLCHAR* name, SQLSMALLINT capacity,
                                     SQLSMALLINT* nameLength, SQLSMALLINT* type, SQLULEN* size,
                                     SQLSMALLINT* digits, SQLSMALLINT* nullable)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE
                           : DescribeCol(*stmt, column, false, name, capacity, nameLength, type, size, digits, nullable);
}

ODBC_EXPORT SQLRETURN SQLFetch(SQLHANDLE hstmt)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : Fetch(*stmt);
}

ODBC_EXPORT SQLRETURN SQLFetchScroll(SQLHANDLE hstmt, SQLSMALLINT orientation, SQLLEN)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    if (stmt == nullptr)
        return SQL_INVALID_HANDLE;
    // Only SQL_FETCH_NEXT is supported, and the offset argument is ignored.
    if (orientation != SQL_FETCH_NEXT)
        return stmt->Fail("HY106", "Fetch type out of range: cursors are forward-only.");
    return Fetch(*stmt);
}

ODBC_EXPORT SQLRETURN SQLGetData(SQLHANDLE hstmt, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER buffer,
                                 SQLLEN capacity, SQLLEN* indicator)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : GetData(*stmt, column, cType, buffer, capacity, indicator);
}

ODBC_EXPORT SQLRETURN SQLFreeStmt(SQLHANDLE hstmt, SQLUSMALLINT option)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    if (stmt == nullptr)
        return SQL_INVALID_HANDLE;
    // SQL_DROP frees the statement and SQL_CLOSE discards its cursor. Every other option is
    // accepted and ignored.
    if (option == SQL_DROP)
        delete stmt;
    else if (option == SQL_CLOSE)
        CloseCursor(*stmt);
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLCloseCursor(SQLHANDLE hstmt)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    if (stmt == nullptr)
        return SQL_INVALID_HANDLE;
    // Unlike SQLFreeStmt with SQL_CLOSE, this fails with 24000 when no cursor is open.
    if (!stmt->hasResult)
        return stmt->Fail("24000", "Invalid cursor state.");
    CloseCursor(*stmt);
    return SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLCancel(SQLHANDLE hstmt)
{
    // Nothing runs asynchronously, so a valid handle gets SQL_SUCCESS and its records are left
    // untouched.
    return As<Stmt>(hstmt, SQL_HANDLE_STMT) == nullptr ? SQL_INVALID_HANDLE : SQL_SUCCESS;
}

ODBC_EXPORT SQLRETURN SQLMoreResults(SQLHANDLE hstmt)
{
    // Each statement yields at most one result set, so a valid handle always gets SQL_NO_DATA.
    return As<Stmt>(hstmt, SQL_HANDLE_STMT) == nullptr ? SQL_INVALID_HANDLE : SQL_NO_DATA;
}

ODBC_EXPORT SQLRETURN SQLSetStmtAttrW(SQLHANDLE hstmt, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    // The wide and narrow forms share one path because the handled attribute values are integers,
    // not text.
    return stmt == nullptr ? SQL_INVALID_HANDLE : SetStmtAttr(*stmt, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLSetStmtAttr(SQLHANDLE hstmt, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : SetStmtAttr(*stmt, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLGetStmtAttrW(SQLHANDLE hstmt, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                      SQLINTEGER*)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : GetStmtAttr(*stmt, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLGetStmtAttr(SQLHANDLE hstmt, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                     SQLINTEGER*)
{
    Stmt* stmt = Begin<Stmt>(hstmt, SQL_HANDLE_STMT);
    return stmt == nullptr ? SQL_INVALID_HANDLE : GetStmtAttr(*stmt, attribute, value);
}

ODBC_EXPORT SQLRETURN SQLGetDiagRecW(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLWCHAR* state,
                                     SQLINTEGER* native, SQLWCHAR* message, SQLSMALLINT capacity,
                                     SQLSMALLINT* length)
{
    // The wide flag is the only difference between the two forms; both read the same records.
    return GetDiagRec(type, handle, number, true, state, native, message, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLCHAR* state,
                                    SQLINTEGER* native, SQLCHAR* message, SQLSMALLINT capacity, SQLSMALLINT* length)
{
    return GetDiagRec(type, handle, number, false, state, native, message, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLGetDiagFieldW(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLSMALLINT field,
                                       SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length)
{
    return GetDiagField(type, handle, number, field, true, value, capacity, length);
}

ODBC_EXPORT SQLRETURN SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number, SQLSMALLINT field,
                                      SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length)
{
    return GetDiagField(type, handle, number, field, false, value, capacity, length);
}
