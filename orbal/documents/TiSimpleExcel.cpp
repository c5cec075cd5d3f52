// TiSimpleExcel.cpp - CTiSimpleExcel: the SQL it gives the spreadsheet driver,
// loading, saving and dropping sheets, and the table kept in memory.
//
// Sections: SQL text, construction and the driver, workbook operations, data
// in memory, column lookup.
#include "TiSimpleExcel.h"

#include <odbcinst.h>

// --- SQL text -----------------------------------------------------------------------

namespace {

// The sheet LoadSheet backs up to when the caller names none.
const LPCTSTR kDefaultBackupSheet = _T("ExcelBackup");

// Names go between brackets in SQL, where a ']' would end them early.
BOOL IsSafeName(LPCTSTR lpszName)
{
    // Every sheet and field name passes this check before it is placed between brackets in SQL.
    return lpszName != nullptr && *lpszName != 0 && wcschr(lpszName, L']') == nullptr;
}

CString SelectSql(LPCTSTR lpszSheet)
{
    CString sql;
    // The range A1:IV65536 spans 256 columns (IV is column 256 by CalculateColumnNumber) and 65536
    // rows; "Data" gives SELECT * FROM [Data$A1:IV65536].
    sql.Format(_T("SELECT * FROM [%s$A1:IV65536]"), lpszSheet);
    return sql;
}

CString DropSql(LPCTSTR lpszSheet)
{
    CString sql;
    // The drop names the same range as the select, so it applies to the region the class reads.
    sql.Format(_T("DROP TABLE [%s$A1:IV65536]"), lpszSheet);
    return sql;
}

// Replaces the ", " after the last list entry by the text that follows the list.
void CloseList(CString& sql, LPCTSTR lpszAfter)
{
    // Every list entry is written with a trailing ", ", so cutting two characters removes the last
    // one: "([a] Text, " with ")" becomes "([a] Text)"; the list must not be empty, which
    // SaveSheet ensures.
    sql = sql.Left(sql.GetLength() - 2) + lpszAfter;
}

CString CreateSql(LPCTSTR lpszSheet, BOOL bOverDropped, const std::vector<CTiSimpleExcel::FieldCell>& fields)
{
    CString sql;
    // The range form is used when an existing sheet was just dropped, the bare name for a new one:
    // fields Id Integer and Name Text on new sheet "S" give CREATE TABLE [S] ([Id] Integer, [Name]
    // Text).
    sql.Format(bOverDropped ? _T("CREATE TABLE [%s$A1:IV65536] (") : _T("CREATE TABLE [%s] ("), lpszSheet);
    for (const CTiSimpleExcel::FieldCell& field : fields) {
        sql += _T("[") + field.name + _T("]");
        // Any type other than Integer and Double is created as Text.
        sql += field.type == CTiSimpleExcel::Integer  ? _T(" Integer, ")
               : field.type == CTiSimpleExcel::Double ? _T(" Double, ")
                                                      : _T(" Text, ");
    }
    CloseList(sql, _T(")"));
    return sql;
}

// One insert per row, numbered from 1, with exactly one value per field.
CString InsertSql(LPCTSTR lpszSheet, int nRow, const std::vector<CTiSimpleExcel::FieldCell>& fields,
                  const std::vector<CString>& cells)
{
    CString sql, part;
    // Row n names the range A1:IVn, so the first row inserts into [S$A1:IV1].
    sql.Format(_T("INSERT INTO [%s$A1:IV%d] ("), lpszSheet, nRow);
    for (const CTiSimpleExcel::FieldCell& field : fields) {
        part.Format(_T("[%s], "), (LPCTSTR)field.name);
        sql += part;
    }
    CloseList(sql, _T(") VALUES ("));
    for (size_t i = 0; i < fields.size(); ++i) {
        // A row shorter than the field list is padded with empty values and extra cells are
        // ignored, so the value count always matches the column count.
        CString value = i < cells.size() ? cells[i] : CString();
        // Doubling quotes keeps a value inside its literal: O'Neil is sent as 'O''Neil'; every
        // value is sent as quoted text whatever the column type.
        value.Replace(_T("'"), _T("''"));
        part.Format(_T("'%s', "), (LPCTSTR)value);
        sql += part;
    }
    CloseList(sql, _T(")"));
    return sql;
}

// Runs one workbook operation and closes the database behind it, however the operation
// ends. A driver error (a missing sheet, a failing driver) is an operation that did not succeed.
template <class TOperation>
BOOL RunOnDatabase(CDatabase& database, TOperation operation)
{
    BOOL bDone = FALSE;
    try {
        // The database is closed after a TRUE result, a FALSE result or a caught driver exception
        // alike, so each operation opens its own connection.
        bDone = operation();
    } catch (CDBException* e) {
        e->Delete();
    }
    database.Close();
    return bDone;
}

} // namespace

// --- construction and the driver -----------------------------------------------

CTiSimpleExcel::CTiSimpleExcel(LPCTSTR lpszFile)
    : m_strDriver(GetExcelDriver()), m_strFile(lpszFile)
{
    // The file path is given both as CREATE_DB and as DBQ, and FIRSTROWHASNAMES=1 makes the first
    // sheet row hold the column names; an empty name from GetExcelDriver goes in as it is.
    m_strConnect.Format(_T("DRIVER={%s};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=\"%s\";DBQ=%s"),
                        (LPCTSTR)m_strDriver, (LPCTSTR)m_strFile, (LPCTSTR)m_strFile);
}

CTiSimpleExcel::~CTiSimpleExcel() = default;

CString CTiSimpleExcel::GetExcelDriver()
{
    WCHAR szDrivers[2000] = {};
    WORD cbOut = 0;
    // Passing one slot less than the buffer keeps its last character zero, so the list stays
    // terminated even when cut.
    if (!::SQLGetInstalledDriversW(szDrivers, _countof(szDrivers) - 1, &cbOut))
        return CString();
    // The list holds one name after another, each ended by a null, and ends with an empty name.
    for (LPCWSTR p = szDrivers; p < szDrivers + _countof(szDrivers) && *p != 0; p += wcslen(p) + 1) {
        // The first installed driver whose name contains "Excel", matched with case, is chosen;
        // none gives an empty name.
        if (wcsstr(p, L"Excel") != nullptr)
            return CString(p);
    }
    return CString();
}

BOOL CTiSimpleExcel::OpenDatabase()
{
    // noOdbcDialog keeps the driver manager from prompting when the connection string is
    // incomplete.
    return m_database.OpenEx(m_strConnect, CDatabase::noOdbcDialog);
}

CTiSimpleExcel::FieldCell CTiSimpleExcel::ODBCFieldInfo2FieldCell(const CODBCFieldInfo& info)
{
    // Only SQL_INTEGER and SQL_DOUBLE keep a numeric type; every other driver type is treated as
    // Text.
    eFieldType type = info.m_nSQLType == SQL_INTEGER ? Integer : info.m_nSQLType == SQL_DOUBLE ? Double : Text;
    return FieldCell{type, info.m_strName};
}

// --- workbook operations --------------------------------------------------------

BOOL CTiSimpleExcel::Open(LPCTSTR lpszSheet)
{
    if (!IsSafeName(lpszSheet))
        return FALSE;
    return RunOnDatabase(m_database, [&] {
        if (!OpenDatabase())
            return FALSE;
        // The recordset goes before the database closes, however the load ends.
        struct RecordsetRelease {
            std::unique_ptr<CRecordset>& pRecordset;
            ~RecordsetRelease() { pRecordset.reset(); }
        } release{m_pRecordset};
        m_pRecordset = std::make_unique<CRecordset>(&m_database);
        m_pRecordset->Open(CRecordset::forwardOnly, SelectSql(lpszSheet), CRecordset::readOnly);
        short nColumns = m_pRecordset->GetODBCFieldCount();
        if (nColumns > 0) {
            // Fields and rows are gathered in locals and moved into the members only after the
            // whole sheet was read, so a driver error midway leaves the previous table in memory.
            std::vector<FieldCell> fields;
            for (short i = 0; i < nColumns; ++i) {
                CODBCFieldInfo info;
                m_pRecordset->GetODBCFieldInfo(i, info);
                fields.push_back(ODBCFieldInfo2FieldCell(info));
            }
            std::vector<std::vector<CString>> rows;
            for (; !m_pRecordset->IsEOF(); m_pRecordset->MoveNext()) {
                std::vector<CString> row(nColumns);
                bool bAnyText = false;
                for (short i = 0; i < nColumns; ++i) {
                    m_pRecordset->GetFieldValue(i, row[i]);
                    bAnyText = bAnyText || !row[i].IsEmpty();
                }
                // Rows whose cells are all empty are dropped, so row indexes in memory can differ
                // from sheet rows once blank rows occur.
                if (bAnyText)
                    rows.push_back(std::move(row));
            }
            m_fields = std::move(fields);
            m_rows = std::move(rows);
        }
        // A sheet with no columns counts as a failure and leaves the table in memory unchanged.
        return nColumns > 0 ? TRUE : FALSE;
    });
}

BOOL CTiSimpleExcel::LoadSheet(LPCTSTR lpszSheet, BOOL bBackup, LPCTSTR lpszBackupSheet)
{
    BOOL bLoaded = Open(lpszSheet);
    // The backup copies the table just loaded into another sheet of the same workbook; it runs
    // only after a successful load with rows, and its result does not change the return value.
    if (bLoaded && bBackup && !m_rows.empty())
        SaveSheet(lpszBackupSheet != nullptr ? lpszBackupSheet : kDefaultBackupSheet);
    return bLoaded;
}

BOOL CTiSimpleExcel::SheetIsExists(LPCTSTR lpszSheet)
{
    if (!IsSafeName(lpszSheet))
        return FALSE;
    return RunOnDatabase(m_database, [&] {
        if (!OpenDatabase())
            return FALSE;
        // Opening the select is the test: a missing sheet makes the driver throw, which
        // RunOnDatabase turns into FALSE.
        CRecordset recordset(&m_database);
        recordset.Open(CRecordset::forwardOnly, SelectSql(lpszSheet), CRecordset::readOnly);
        recordset.Close();
        return TRUE;
    });
}

BOOL CTiSimpleExcel::SaveSheet(LPCTSTR lpszSheet)
{
    // Field names are checked too, because each goes between brackets in the create and insert
    // statements.
    if (!IsSafeName(lpszSheet) || m_fields.empty())
        return FALSE;
    for (const FieldCell& field : m_fields) {
        if (!IsSafeName(field.name))
            return FALSE;
    }
    // Asked before the operation below opens its own connection, since SheetIsExists closes the
    // database when it is done.
    BOOL bExists = SheetIsExists(lpszSheet);
    return RunOnDatabase(m_database, [&] {
        if (!OpenDatabase())
            return FALSE;
        // An existing sheet is dropped and recreated, so its previous contents are replaced rather
        // than merged.
        if (bExists)
            m_database.ExecuteSQL(DropSql(lpszSheet));
        m_database.ExecuteSQL(CreateSql(lpszSheet, bExists, m_fields));
        // BeginTrans may return FALSE, e.g. when the driver has no transactions, and the inserts
        // then run without one; the drop and create above are outside the transaction either way.
        BOOL bTransaction = m_database.BeginTrans();
        try {
            for (size_t i = 0; i < m_rows.size(); ++i)
                m_database.ExecuteSQL(InsertSql(lpszSheet, static_cast<int>(i) + 1, m_fields, m_rows[i]));
            // A failed commit gives FALSE without an exception.
            if (bTransaction && !m_database.CommitTrans())
                return FALSE;
        } catch (CDBException*) {
            // A rollback error is deleted here so the original insert error is the one rethrown to
            // RunOnDatabase, which deletes it and returns FALSE.
            if (bTransaction) {
                try {
                    m_database.Rollback();
                } catch (CDBException* eRollback) {
                    eRollback->Delete();
                }
            }
            throw;
        }
        return TRUE;
    });
}

BOOL CTiSimpleExcel::DeleteSheet(LPCTSTR lpszSheet)
{
    if (!IsSafeName(lpszSheet))
        return FALSE;
    BOOL bDropped = RunOnDatabase(m_database, [&] {
        if (!OpenDatabase())
            return FALSE;
        m_database.ExecuteSQL(DropSql(lpszSheet));
        return TRUE;
    });
    if (!bDropped)
        return FALSE;
    // Only the rows are cleared after a successful drop; the fields stay, so a later SaveSheet
    // recreates the sheet with the same columns and no rows.
    m_rows.clear();
    return TRUE;
}

// --- data in memory -------------------------------------------------------------

void CTiSimpleExcel::DeleteData()
{
    // Clears the table in memory only; the workbook is not touched.
    m_fields.clear();
    m_rows.clear();
}

void CTiSimpleExcel::SetFields(const std::vector<FieldCell>& fields)
{
    m_fields = fields;
}

void CTiSimpleExcel::SetFields(const std::vector<CString>& names)
{
    // Every field made from a bare name has type Text.
    m_fields.clear();
    for (const CString& name : names)
        m_fields.push_back(FieldCell{Text, name});
}

BOOL CTiSimpleExcel::GetFields(std::vector<FieldCell>& fields) const
{
    fields = m_fields;
    // TRUE means at least one field is defined.
    return !m_fields.empty();
}

BOOL CTiSimpleExcel::GetFields(std::vector<CString>& names) const
{
    names.clear();
    for (const FieldCell& field : m_fields)
        names.push_back(field.name);
    return !m_fields.empty();
}

void CTiSimpleExcel::AddRow(const std::vector<CString>& cells, int nRow)
{
    // Negative rows are ignored and missing rows are created empty: with 2 rows, AddRow(cells, 5)
    // makes 6, rows 2 to 4 empty, and the cells replace row 5 whole.
    if (nRow < 0)
        return;
    if (static_cast<size_t>(nRow) >= m_rows.size())
        m_rows.resize(nRow + 1);
    m_rows[nRow] = cells;
}

void CTiSimpleExcel::SetCell(const CString& strText, int nRow, int nColumn, eFieldType type)
{
    if (nRow < 0 || nColumn < 0)
        return;
    if (static_cast<size_t>(nRow) >= m_rows.size())
        m_rows.resize(nRow + 1);
    std::vector<CString>& row = m_rows[nRow];
    // On an empty table, row 3 and column 2 give 4 rows, row 3 holding 3 cells with the text in
    // the last.
    if (static_cast<size_t>(nColumn) >= row.size())
        row.resize(nColumn + 1);
    row[nColumn] = strText;
    // The type is applied only to a column that already has a field; SetCell never adds fields, so
    // cells beyond the field list are not written by SaveSheet.
    if (static_cast<size_t>(nColumn) < m_fields.size())
        m_fields[nColumn].type = type;
}

void CTiSimpleExcel::AddCell(LPCTSTR lpszText, int nRow, int nColumn, eFieldType type)
{
    // A null text is stored as an empty cell.
    SetCell(lpszText != nullptr ? CString(lpszText) : CString(), nRow, nColumn, type);
}

void CTiSimpleExcel::AddCell(int nValue, int nRow, int nColumn, LPCTSTR lpszFormat, eFieldType type)
{
    CString strText;
    // The caller's format must take one int, e.g. "%d"; the formatted text is stored, not the
    // number.
    strText.Format(lpszFormat, nValue);
    SetCell(strText, nRow, nColumn, type);
}

void CTiSimpleExcel::AddCell(double dValue, int nRow, int nColumn, LPCTSTR lpszFormat, eFieldType type)
{
    CString strText;
    strText.Format(lpszFormat, dValue);
    SetCell(strText, nRow, nColumn, type);
}

void CTiSimpleExcel::AddCell(LPCTSTR lpszText, int nRow, LPCTSTR lpszColumn, BOOL bByLetters, eFieldType type)
{
    // A column that cannot be resolved (-1) leaves the table unchanged.
    int nColumn = CalculateColumnNumber(lpszColumn, bByLetters);
    if (nColumn >= 0)
        AddCell(lpszText, nRow, nColumn, type);
}

void CTiSimpleExcel::AddCell(int nValue, int nRow, LPCTSTR lpszColumn, BOOL bByLetters, LPCTSTR lpszFormat,
                             eFieldType type)
{
    int nColumn = CalculateColumnNumber(lpszColumn, bByLetters);
    if (nColumn >= 0)
        AddCell(nValue, nRow, nColumn, lpszFormat, type);
}

void CTiSimpleExcel::AddCell(double dValue, int nRow, LPCTSTR lpszColumn, BOOL bByLetters, LPCTSTR lpszFormat,
                             eFieldType type)
{
    int nColumn = CalculateColumnNumber(lpszColumn, bByLetters);
    if (nColumn >= 0)
        AddCell(dValue, nRow, nColumn, lpszFormat, type);
}

BOOL CTiSimpleExcel::ReadRow(std::vector<CString>& cells, int nRow) const
{
    // A row outside the table gives FALSE and leaves cells unchanged.
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_rows.size())
        return FALSE;
    cells = m_rows[nRow];
    return TRUE;
}

BOOL CTiSimpleExcel::ReadCell(CString& strText, int nRow, int nColumn) const
{
    // Rows can differ in length, so the column is checked against this row's own size.
    if (nRow < 0 || static_cast<size_t>(nRow) >= m_rows.size() || nColumn < 0 ||
        static_cast<size_t>(nColumn) >= m_rows[nRow].size())
        return FALSE;
    strText = m_rows[nRow][nColumn];
    return TRUE;
}

BOOL CTiSimpleExcel::ReadCell(CString& strText, int nRow, LPCTSTR lpszColumn, BOOL bByLetters) const
{
    int nColumn = CalculateColumnNumber(lpszColumn, bByLetters);
    // An unresolved column reads nothing and gives FALSE.
    return nColumn >= 0 && ReadCell(strText, nRow, nColumn);
}

// --- column lookup --------------------------------------------------------------

int CTiSimpleExcel::CalculateColumnNumber(LPCTSTR lpszName, BOOL bByLetters) const
{
    if (lpszName == nullptr)
        return -1;
    if (!bByLetters) {
        if (m_fields.empty())
            return -1;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            // Field names match without regard to case.
            if (m_fields[i].name.CompareNoCase(lpszName) == 0)
                return static_cast<int>(i);
        }
        // An unknown name gives the index just after the last field, so by-name AddCell writes a
        // new column there without a field, and ReadCell reads it when the row is long enough.
        return static_cast<int>(m_fields.size());
    }
    // Letters count in base 26 with digits A to Z standing for 1 to 26:
    // "B" is 2, "AB" is 1 * 26 + 2 = 28, each one more than the index.
    CString letters(lpszName);
    letters.MakeUpper();
    // More than four letters is refused; "IV" gives 9 × 26 + 22 = 256, returned as index 255.
    if (letters.IsEmpty() || letters.GetLength() > 4)
        return -1;
    int nNumber = 0;
    for (int i = 0; i < letters.GetLength(); ++i) {
        TCHAR ch = letters[i];
        // Any character outside A to Z, digits included, makes the name invalid.
        if (ch < _T('A') || ch > _T('Z'))
            return -1;
        nNumber = nNumber * 26 + (ch - _T('A') + 1);
    }
    return nNumber - 1;
}
