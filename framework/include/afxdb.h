// afxdb.h - the framework's ODBC database classes.
//
// Classes: CDBException, CDatabase, CODBCFieldInfo, CRecordset.
//
// The classes talk to the driver manager through ODBC's wide (...W) entry
// points only. A record set here is a dynamic one: it binds no member
// variables, and its columns are read by index or name with GetFieldValue
// and described with GetODBCFieldInfo. Cursors move forward only, with
// MoveNext, whatever cursor type is asked of the driver.
#pragma once

#include "afx.h"

#include <sql.h>
#include <sqlext.h>

class CDatabase;

// --- CDBException --------------------------------------------------------------

// An ODBC call failed. Thrown by pointer; the catcher calls Delete().
class AFX_FRAMEWORK_API CDBException : public CException
{
    DECLARE_DYNAMIC(CDBException)
public:
    explicit CDBException(RETCODE nRetCode = SQL_SUCCESS);

    // Copies m_strError into the caller's buffer; FALSE when it is empty.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;
    // Reads the diagnostic records of the statement, then of the connection,
    // then of the environment into m_strError and m_strStateNativeOrigin.
    void BuildErrorString(CDatabase* pdb, HSTMT hstmt);

    RETCODE m_nRetCode;                 // the failing call's return code
    CString m_strError;                 // the drivers' messages, one per line
    CString m_strStateNativeOrigin;     // "State:%s,Native:%ld,Origin:%s\n" per record
};

// Throws a CDBException describing the failure of the last call on hstmt (or on pdb).
[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt);
// The ODBC environment shared by every connection of the process, allocated on first use.
AFX_FRAMEWORK_API HENV AFXAPI AfxGetHENV();

// --- CDatabase -----------------------------------------------------------------

// One ODBC connection.
class AFX_FRAMEWORK_API CDatabase : public CObject
{
    DECLARE_DYNAMIC(CDatabase)
public:
    enum DbOpenOptions
    {
        openExclusive = 0x0001,     // ODBC has no exclusive connections: ignored
        openReadOnly = 0x0002,      // the connection is for reading
        useCursorLib = 0x0004,      // load the ODBC cursor library
        noOdbcDialog = 0x0008,      // never prompt, even when the connect string is incomplete
        forceOdbcDialog = 0x0010,   // always show the driver's connect dialog
    };

    CDatabase();
    ~CDatabase() override;

// Attributes
    HDBC m_hdbc;                    // the connection handle, null while closed

    // True between a successful Open and Close.
    BOOL IsOpen() const { return m_hdbc != SQL_NULL_HDBC; }
    // The connect string the driver completed, prefixed "ODBC;".
    const CString& GetConnect() const { return m_strConnect; }
    // The database (file) the driver reports for the connection.
    CString GetDatabaseName() const;
    // False for read-only connections and data sources.
    BOOL CanUpdate() const { return m_bUpdatable; }
    // True when the driver supports transactions.
    BOOL CanTransact() const { return m_bTransactions; }
    // Seconds allowed for connecting; applies to the next Open.
    void SetLoginTimeout(DWORD dwSeconds) { m_dwLoginTimeout = dwSeconds; }
    // Seconds allowed for each statement; applies to statements created afterwards.
    void SetQueryTimeout(DWORD dwSeconds) { m_dwQueryTimeout = dwSeconds; }

// Operations
    // Connects to a data source name, or with the connect string lpszConnect
    // ("ODBC;..."); FALSE when the user cancels a connect dialog. Throws
    // CDBException on failure.
    virtual BOOL Open(LPCTSTR lpszDSN, BOOL bExclusive = FALSE, BOOL bReadonly = FALSE,
                      LPCTSTR lpszConnect = _T("ODBC;"), BOOL bUseCursorLib = TRUE);
    // Connects with a full connect string and DbOpenOptions flags; as Open.
    virtual BOOL OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions = 0);
    // Disconnects; a transaction still open is rolled back by the driver.
    virtual void Close();
    // Runs one statement that returns no rows. Throws CDBException on failure.
    void ExecuteSQL(LPCTSTR lpszSQL);
    // Turns off auto-commit so that the following statements form one
    // transaction; FALSE when the driver cannot transact or one is open.
    BOOL BeginTrans();
    // Commits the open transaction and returns to auto-commit.
    BOOL CommitTrans();
    // Rolls the open transaction back and returns to auto-commit.
    BOOL Rollback();

// Overridables
    // Sets the statement options every new statement of the connection gets.
    virtual void OnSetOptions(HSTMT hstmt);

// Implementation
    // Throws CDBException unless nRetCode is a success; hstmt names the statement to report.
    void ThrowIfFailed(RETCODE nRetCode, HSTMT hstmt = SQL_NULL_HSTMT);
    // True when nRetCode is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
    static BOOL Check(RETCODE nRetCode) { return SQL_SUCCEEDED(nRetCode); }

protected:
    CString m_strConnect;
    DWORD m_dwLoginTimeout;
    DWORD m_dwQueryTimeout;
    BOOL m_bUpdatable;
    BOOL m_bTransactions;
    BOOL m_bInTransaction;

    BOOL EndTrans(SQLSMALLINT nCompletion);
    void Free();
};

// --- CODBCFieldInfo -----------------------------------------------------------------

// What the driver says about one column of a result set.
struct CODBCFieldInfo
{
    CString m_strName;          // the column name
    SWORD m_nSQLType;           // SQL_INTEGER, SQL_DOUBLE, SQL_VARCHAR, ...
    UDWORD m_nPrecision;        // the column size
    SWORD m_nScale;             // decimal digits
    SWORD m_nNullability;       // SQL_NO_NULLS, SQL_NULLABLE or SQL_NULLABLE_UNKNOWN
};

// --- CRecordset ----------------------------------------------------------------

#define AFX_DB_USE_DEFAULT_TYPE (0xFFFFFFFF)

// The rows of one query on a CDatabase.
class AFX_FRAMEWORK_API CRecordset : public CObject
{
    DECLARE_DYNAMIC(CRecordset)
public:
    enum OpenType { dynaset, snapshot, forwardOnly, dynamic };
    enum OpenOptions
    {
        none = 0x0,
        readOnly = 0x0004,          // asks the driver for a read-only cursor
        executeDirect = 0x2000,     // accepted: statements always run directly
    };

    // pDatabase may be null: Open then connects with GetDefaultConnect and owns that connection.
    explicit CRecordset(CDatabase* pDatabase = nullptr);
    ~CRecordset() override;

// Attributes
    HSTMT m_hstmt;              // the statement handle, null while closed
    CDatabase* m_pDatabase;     // the connection; owned only when Open made it
    CString m_strFilter;        // appended to the statement as " WHERE ..."
    CString m_strSort;          // appended as " ORDER BY ..."
    UINT m_nDefaultType;        // the cursor type for AFX_DB_USE_DEFAULT_TYPE

    // True between a successful Open and Close.
    BOOL IsOpen() const { return m_hstmt != SQL_NULL_HSTMT; }
    // True when the set has no rows (or is closed).
    BOOL IsBOF() const { return m_bBOF; }
    // True when the cursor stands after the last row.
    BOOL IsEOF() const { return m_bEOF; }
    // The number of rows the cursor has passed so far.
    long GetRecordCount() const { return m_lRecordCount; }
    // The statement Open ran.
    const CString& GetSQL() const { return m_strSQL; }
    // The number of columns of the result.
    short GetODBCFieldCount() const { return m_nResultCols; }
    // Describes column nIndex (from 0). Throws CDBException for an invalid index.
    void GetODBCFieldInfo(short nIndex, CODBCFieldInfo& fieldinfo);
    // Describes the column named lpszName. Throws CDBException when there is none.
    void GetODBCFieldInfo(LPCTSTR lpszName, CODBCFieldInfo& fieldinfo);
    // Reads column nIndex (from 0) of the current row as text; a null value
    // gives an empty string. Forward-only drivers let each column be read
    // once per row, in ascending order.
    void GetFieldValue(short nIndex, CString& strValue);
    // Reads the column named lpszName.
    void GetFieldValue(LPCTSTR lpszName, CString& strValue);

// Operations
    // Runs lpszSQL (a SELECT or CALL statement, or a table name; null: GetDefaultSQL)
    // and moves to the first row. FALSE when the user cancels the connect
    // dialog of a record set without database; throws CDBException on failure.
    virtual BOOL Open(UINT nOpenType = AFX_DB_USE_DEFAULT_TYPE, LPCTSTR lpszSQL = nullptr, DWORD dwOptions = none);
    // Frees the statement, and the connection when the record set made it.
    virtual void Close();
    // Moves to the next row; past the last one IsEOF turns true. Throws
    // CDBException on failure or when the cursor already stands after the end.
    void MoveNext();

// Overridables
    // The connect string used when the record set has no database of its own.
    virtual CString GetDefaultConnect() { return _T("ODBC;"); }
    // The statement used when Open is given none.
    virtual CString GetDefaultSQL() { return CString(); }

// Implementation
protected:
    BOOL m_bBOF;
    BOOL m_bEOF;
    long m_lRecordCount;
    short m_nResultCols;
    CString m_strSQL;
    BOOL m_bOwnsDatabase;

    void Fetch();
    [[noreturn]] void Throw(RETCODE nRetCode);
    short FieldIndex(LPCTSTR lpszName);
};
