// CRecordset.cpp - dynamic, forward-moving record sets over ODBC's wide entry
// points.
#include "afxdb.h"

#include <memory>

IMPLEMENT_DYNAMIC(CRecordset, CObject)

CRecordset::CRecordset(CDatabase* pDatabase)
    : m_hstmt(SQL_NULL_HSTMT), m_pDatabase(pDatabase), m_nDefaultType(snapshot), m_bBOF(TRUE), m_bEOF(TRUE),
      m_lRecordCount(0), m_nResultCols(0), m_bOwnsDatabase(FALSE)
{
}

// Closing here means a record set that made its own database also deletes that database when it is
// destroyed.
CRecordset::~CRecordset()
{
    Close();
}

// Raises a database exception for the given return code, handing over both the database and the
// current statement handle.
void CRecordset::Throw(RETCODE nRetCode)
{
    AfxThrowDBException(nRetCode, m_pDatabase, m_hstmt);
}

BOOL CRecordset::Open(UINT nOpenType, LPCTSTR lpszSQL, DWORD dwOptions)
{
    // Closing first releases any earlier statement and any database this object created, so Open
    // can be called again on the same object.
    Close();
    // With no database given, one is opened from GetDefaultConnect and owned by this record set.
    // If it fails to open, Open returns FALSE without throwing, and the unique_ptr deletes it.
    if (m_pDatabase == nullptr) {
        auto pDatabase = std::make_unique<CDatabase>();
        if (!pDatabase->OpenEx(GetDefaultConnect(), 0))
            return FALSE;
        m_pDatabase = pDatabase.release();
        m_bOwnsDatabase = TRUE;
    }
    if (!m_pDatabase->IsOpen())
        AfxThrowDBException(SQL_INVALID_HANDLE, m_pDatabase, SQL_NULL_HSTMT);

    // A table name becomes a query for all its columns.
    CString strSQL = lpszSQL != nullptr ? CString(lpszSQL) : GetDefaultSQL();
    strSQL.TrimLeft();
    // Text starting with SELECT in any case, or with "{" as in an ODBC call escape, runs as it
    // stands. Anything else is taken as a table name, so "Orders" becomes "SELECT * FROM Orders".
    // Filter and sort are then appended in that order, giving for example "... WHERE Qty > 0 ORDER
    // BY Name".
    if (strSQL.Left(6).CompareNoCase(L"SELECT") != 0 && strSQL.Left(1) != L"{")
        strSQL = L"SELECT * FROM " + strSQL;
    if (!m_strFilter.IsEmpty())
        strSQL += L" WHERE " + m_strFilter;
    if (!m_strSort.IsEmpty())
        strSQL += L" ORDER BY " + m_strSort;
    m_strSQL = strSQL;

    // From here on the statement handle exists, so any database exception below closes the record
    // set before it is rethrown.
    m_pDatabase->ThrowIfFailed(::SQLAllocHandle(SQL_HANDLE_STMT, m_pDatabase->m_hdbc, &m_hstmt));
    try {
        m_pDatabase->OnSetOptions(m_hstmt);
        UINT nType = nOpenType == AFX_DB_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
        // snapshot maps to a static cursor, dynaset to keyset-driven, and any other type except
        // forwardOnly to dynamic.
        if (nType != forwardOnly) {
            // Drivers that cannot scroll answer "option value changed"; the
            // cursor then still moves forward, which is all this class does.
            ULONG_PTR nCursor = nType == snapshot ? SQL_CURSOR_STATIC
                                : nType == dynaset ? SQL_CURSOR_KEYSET_DRIVEN : SQL_CURSOR_DYNAMIC;
            ::SQLSetStmtAttrW(m_hstmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(nCursor), 0);
        }
        if (dwOptions & readOnly)
            ::SQLSetStmtAttrW(m_hstmt, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
        RETCODE rc = ::SQLExecDirectW(m_hstmt, reinterpret_cast<SQLWCHAR*>(const_cast<LPTSTR>((LPCTSTR)m_strSQL)), SQL_NTS);
        if (!CDatabase::Check(rc))
            Throw(rc);
        SQLSMALLINT nCols = 0;
        rc = ::SQLNumResultCols(m_hstmt, &nCols);
        if (!CDatabase::Check(rc))
            Throw(rc);
        m_nResultCols = nCols;
        m_lRecordCount = 0;
        // The flags are cleared before the first fetch, which sets BOF and EOF again if the result
        // has no rows.
        m_bBOF = m_bEOF = FALSE;
        // A statement that returns no result set, such as an update, leaves the record set at both
        // BOF and EOF.
        if (m_nResultCols > 0)
            Fetch();
        else
            m_bBOF = m_bEOF = TRUE;
    } catch (CDBException*) {
        Close();
        throw;
    }
    return TRUE;
}

void CRecordset::Close()
{
    if (m_hstmt != SQL_NULL_HSTMT) {
        ::SQLFreeHandle(SQL_HANDLE_STMT, m_hstmt);
        m_hstmt = SQL_NULL_HSTMT;
    }
    if (m_bOwnsDatabase) {
        delete m_pDatabase;
        m_pDatabase = nullptr;
        m_bOwnsDatabase = FALSE;
    }
    m_nResultCols = 0;
    m_bBOF = m_bEOF = TRUE;
}

void CRecordset::Fetch()
{
    // m_lRecordCount counts the rows fetched so far, not the size of the whole result.
    RETCODE rc = ::SQLFetch(m_hstmt);
    if (rc == SQL_NO_DATA) {
        // Running out of rows before any row was fetched means the result is empty, which is
        // marked by BOF as well as EOF.
        if (m_lRecordCount == 0)
            m_bBOF = TRUE;
        m_bEOF = TRUE;
        return;
    }
    if (!CDatabase::Check(rc))
        Throw(rc);
    m_bBOF = FALSE;
    ++m_lRecordCount;
}

void CRecordset::MoveNext()
{
    // Moving while closed or already past the last row throws instead of calling SQLFetch again.
    if (!IsOpen() || m_bEOF) {
        CDBException* e = new CDBException(SQL_NO_DATA);
        e->m_strError = L"Attempt to move past the end of the record set.\n";
        throw e;
    }
    Fetch();
}

void CRecordset::GetODBCFieldInfo(short nIndex, CODBCFieldInfo& fieldinfo)
{
    // Callers number columns from 0 and ODBC numbers them from 1, hence nIndex + 1 below.
    if (nIndex < 0 || nIndex >= m_nResultCols) {
        CDBException* e = new CDBException(SQL_ERROR);
        e->m_strError.Format(L"The record set has no column %d.\n", static_cast<int>(nIndex));
        throw e;
    }
    SQLWCHAR szName[256] = {};
    SQLSMALLINT nNameLength = 0, nType = 0, nScale = 0, nNullable = 0;
    SQLULEN nSize = 0;
    RETCODE rc = ::SQLDescribeColW(m_hstmt, static_cast<SQLUSMALLINT>(nIndex + 1), szName, _countof(szName),
                                   &nNameLength, &nType, &nSize, &nScale, &nNullable);
    if (!CDatabase::Check(rc))
        Throw(rc);
    fieldinfo.m_strName = reinterpret_cast<LPCWSTR>(szName);
    fieldinfo.m_nSQLType = nType;
    fieldinfo.m_nPrecision = static_cast<UDWORD>(nSize);
    fieldinfo.m_nScale = nScale;
    fieldinfo.m_nNullability = nNullable;
}

void CRecordset::GetODBCFieldInfo(LPCTSTR lpszName, CODBCFieldInfo& fieldinfo)
{
    GetODBCFieldInfo(FieldIndex(lpszName), fieldinfo);
}

short CRecordset::FieldIndex(LPCTSTR lpszName)
{
    // Names are compared case-insensitively in column order, so among duplicate names the first
    // one wins. Each call describes the columns afresh, and an unknown name throws.
    for (short nIndex = 0; nIndex < m_nResultCols; ++nIndex) {
        CODBCFieldInfo info;
        GetODBCFieldInfo(nIndex, info);
        if (info.m_strName.CompareNoCase(lpszName) == 0)
            return nIndex;
    }
    CDBException* e = new CDBException(SQL_ERROR);
    e->m_strError.Format(L"The record set has no column named '%s'.\n", lpszName);
    throw e;
}

void CRecordset::GetFieldValue(short nIndex, CString& strValue)
{
    // A value can only be read from a current row, so a closed record set or one at EOF throws.
    if (!IsOpen() || m_bEOF) {
        CDBException* e = new CDBException(SQL_NO_DATA);
        e->m_strError = L"The record set has no current row.\n";
        throw e;
    }
    strValue.Empty();
    // Long values arrive in pieces, each filling the buffer but for its terminator.
    SQLWCHAR szChunk[1024];
    for (;;) {
        SQLLEN nIndicator = 0;
        RETCODE rc = ::SQLGetData(m_hstmt, static_cast<SQLUSMALLINT>(nIndex + 1), SQL_C_WCHAR, szChunk,
                                  sizeof(szChunk), &nIndicator);
        // A NULL value, or SQL_NO_DATA on the first call, leaves the string empty because it was
        // emptied above.
        if (rc == SQL_NO_DATA || (CDatabase::Check(rc) && nIndicator == SQL_NULL_DATA))
            return;
        if (!CDatabase::Check(rc))
            Throw(rc);
        strValue += reinterpret_cast<LPCWSTR>(szChunk);
        // The indicator counts the bytes left before this piece. More follows when that count is
        // unknown or exceeds the 2046 bytes a piece can hold. For a 3000-character value (6000
        // bytes) the pieces carry 1023, 1023 and 954 characters.
        bool bMore = rc == SQL_SUCCESS_WITH_INFO &&
                     (nIndicator == SQL_NO_TOTAL || nIndicator > static_cast<SQLLEN>(sizeof(szChunk) - sizeof(SQLWCHAR)));
        if (!bMore)
            return;
    }
}

void CRecordset::GetFieldValue(LPCTSTR lpszName, CString& strValue)
{
    GetFieldValue(FieldIndex(lpszName), strValue);
}
