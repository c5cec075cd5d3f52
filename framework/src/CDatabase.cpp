// CDatabase.cpp - ODBC connections, their transactions and the database
// exception, over the wide entry points of odbc32.
#include "afxdb.h"

#include <mutex>

// --- the shared environment -------------------------------------------------------

namespace {

// Guards g_henv and g_nConnections; every read or change of either goes through this lock,
// including AfxGetHENV.
std::mutex g_envLock;
HENV g_henv = SQL_NULL_HENV;
// Number of successful AcquireEnvironment calls not yet matched by ReleaseEnvironment; the
// environment exists exactly while it is above zero.
int g_nConnections = 0;

// Every connection holds a reference on the process's ODBC environment; the
// last one to close frees it.
HENV AcquireEnvironment()
{
    // Starts as success so that when the environment already exists the count is still taken.
    RETCODE rc = SQL_SUCCESS;
    {
        std::lock_guard<std::mutex> lock(g_envLock);
        if (g_henv == SQL_NULL_HENV) {
            // Only the first acquirer allocates the environment, and then sets ODBC 3 behaviour on
            // it before any connection handle is made from it.
            rc = ::SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &g_henv);
            if (SQL_SUCCEEDED(rc))
                ::SQLSetEnvAttr(g_henv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
            else
                g_henv = SQL_NULL_HENV;
        }
        // A failed allocation leaves the count unchanged, so the caller must not release.
        if (SQL_SUCCEEDED(rc)) {
            ++g_nConnections;
            return g_henv;
        }
    }
    // Outside the lock: building the exception reads the environment again.
    AfxThrowDBException(rc, nullptr, SQL_NULL_HSTMT);
}

// Each call must match one successful AcquireEnvironment; OpenEx calls it when allocating the
// connection fails, and Free calls it otherwise.
void ReleaseEnvironment()
{
    std::lock_guard<std::mutex> lock(g_envLock);
    // With two connections open the count is 2; closing one leaves 1 and keeps the handle, and
    // closing the other frees it.
    if (--g_nConnections == 0) {
        ::SQLFreeHandle(SQL_HANDLE_ENV, g_henv);
        g_henv = SQL_NULL_HENV;
    }
}

// Appends the diagnostic records of one handle to the exception's texts.
void AppendDiagnostics(CDBException& e, SQLSMALLINT nHandleType, SQLHANDLE handle)
{
    // Skips handles that do not exist, such as the statement when a connection-level call failed,
    // or the environment after its allocation failed.
    if (handle == SQL_NULL_HANDLE)
        return;
    // Records are numbered from 1, and the loop stops at the first number that yields no success,
    // normally the one past the last record.
    for (SQLSMALLINT nRecord = 1;; ++nRecord) {
        SQLWCHAR szState[SQL_SQLSTATE_SIZE + 1] = {};
        SQLWCHAR szMessage[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLINTEGER nNative = 0;
        SQLSMALLINT nLength = 0;
        RETCODE rc = ::SQLGetDiagRecW(nHandleType, handle, nRecord, szState, &nNative, szMessage,
                                      _countof(szMessage), &nLength);
        if (!SQL_SUCCEEDED(rc))
            return;
        CString strMessage(reinterpret_cast<LPCWSTR>(szMessage));
        // Drivers start their messages with their components in brackets.
        CString strOrigin;
        // For "[A][B] text" the last ']' is at index 5, so the origin becomes "[A][B]"; a message
        // not starting with '[' gets an empty origin.
        int nEnd = strMessage.ReverseFind(L']');
        if (strMessage.Left(1) == L"[" && nEnd > 0)
            strOrigin = strMessage.Left(nEnd + 1);
        e.m_strError += strMessage + L"\n";
        CString strRecord;
        strRecord.Format(L"State:%s,Native:%ld,Origin:%s\n", reinterpret_cast<LPCWSTR>(szState),
                         static_cast<long>(nNative), (LPCTSTR)strOrigin);
        e.m_strStateNativeOrigin += strRecord;
    }
}

} // namespace

// Returns null while no connection holds the environment.
HENV AFXAPI AfxGetHENV()
{
    std::lock_guard<std::mutex> lock(g_envLock);
    return g_henv;
}

// --- CDBException ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDBException, CException)

CDBException::CDBException(RETCODE nRetCode) : m_nRetCode(nRetCode) {}

// Copies at most nMaxError - 1 characters plus the terminator, and reports FALSE when there is no
// text even though it wrote an empty string.
BOOL CDBException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext)
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    lstrcpynW(lpszError, m_strError, static_cast<int>(nMaxError));
    return !m_strError.IsEmpty();
}

// Statement records come first, then connection, then environment; if none of the handles had
// records, the return code alone becomes the message.
void CDBException::BuildErrorString(CDatabase* pdb, HSTMT hstmt)
{
    AppendDiagnostics(*this, SQL_HANDLE_STMT, hstmt);
    if (pdb != nullptr)
        AppendDiagnostics(*this, SQL_HANDLE_DBC, pdb->m_hdbc);
    AppendDiagnostics(*this, SQL_HANDLE_ENV, AfxGetHENV());
    if (m_strError.IsEmpty())
        m_strError.Format(L"ODBC call failed with return code %d.\n", static_cast<int>(m_nRetCode));
}

// The exception is thrown as a pointer to a heap object, so whoever catches it has to free it.
void AFXAPI AfxThrowDBException(RETCODE nRetCode, CDatabase* pdb, HSTMT hstmt)
{
    CDBException* e = new CDBException(nRetCode);
    e->BuildErrorString(pdb, hstmt);
    throw e;
}

// --- CDatabase ------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDatabase, CObject)

CDatabase::CDatabase()
    : m_hdbc(SQL_NULL_HDBC), m_dwLoginTimeout(15), m_dwQueryTimeout(15), m_bUpdatable(FALSE),
      m_bTransactions(FALSE), m_bInTransaction(FALSE)
{
}

CDatabase::~CDatabase()
{
    Close();
}

// Returns an empty string both when closed and when the driver does not answer; the buffer length
// is in bytes.
CString CDatabase::GetDatabaseName() const
{
    SQLWCHAR szName[MAX_PATH] = {};
    SQLSMALLINT nLength = 0;
    if (!IsOpen() || !Check(::SQLGetInfoW(m_hdbc, SQL_DATABASE_NAME, szName, sizeof(szName), &nLength)))
        return CString();
    return CString(reinterpret_cast<LPCWSTR>(szName));
}

// With no connect string and DSN "Sales" this builds "ODBC;DSN=Sales;"; a null DSN adds nothing,
// and an empty one adds no DSN but turns on the dialog.
BOOL CDatabase::Open(LPCTSTR lpszDSN, BOOL bExclusive, BOOL bReadonly, LPCTSTR lpszConnect, BOOL bUseCursorLib)
{
    CString strConnect = lpszConnect == nullptr ? CString(L"ODBC;") : CString(lpszConnect);
    DWORD dwOptions = 0;
    if (lpszDSN != nullptr && *lpszDSN != 0) {
        if (!strConnect.IsEmpty() && strConnect.Right(1) != L";")
            strConnect += L";";
        strConnect += CString(L"DSN=") + lpszDSN + L";";
    } else if (lpszDSN != nullptr) {
        // An empty name asks the user to choose the data source.
        dwOptions |= forceOdbcDialog;
    }
    if (bExclusive)
        dwOptions |= openExclusive;
    if (bReadonly)
        dwOptions |= openReadOnly;
    if (bUseCursorLib)
        dwOptions |= useCursorLib;
    return OpenEx(strConnect, dwOptions);
}

// Any open connection is closed first, and a leading "ODBC;" in any case is stripped before the
// string reaches the driver.
BOOL CDatabase::OpenEx(LPCTSTR lpszConnectString, DWORD dwOptions)
{
    Close();
    CString strConnect = lpszConnectString == nullptr ? CString() : CString(lpszConnectString);
    if (strConnect.Left(5).CompareNoCase(L"ODBC;") == 0)
        strConnect = strConnect.Mid(5);

    HENV henv = AcquireEnvironment();
    RETCODE rc = ::SQLAllocHandle(SQL_HANDLE_DBC, henv, &m_hdbc);
    // Gives back the environment reference just taken, since no connection handle will release it.
    if (!Check(rc)) {
        m_hdbc = SQL_NULL_HDBC;
        ReleaseEnvironment();
        AfxThrowDBException(rc, nullptr, SQL_NULL_HSTMT);
    }
    ::SQLSetConnectAttrW(m_hdbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(m_dwLoginTimeout)), 0);
    if (dwOptions & useCursorLib)
        ::SQLSetConnectAttrW(m_hdbc, SQL_ATTR_ODBC_CURSORS, reinterpret_cast<SQLPOINTER>(SQL_CUR_USE_IF_NEEDED), 0);
    if (dwOptions & openReadOnly)
        ::SQLSetConnectAttrW(m_hdbc, SQL_ATTR_ACCESS_MODE, reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);

    // noOdbcDialog wins over forceOdbcDialog; with neither, the driver prompts only for what the
    // string lacks.
    SQLUSMALLINT nPrompt = (dwOptions & noOdbcDialog) ? SQL_DRIVER_NOPROMPT
                           : (dwOptions & forceOdbcDialog) ? SQL_DRIVER_PROMPT : SQL_DRIVER_COMPLETE;
    HWND hWndPrompt = nPrompt == SQL_DRIVER_NOPROMPT ? nullptr : ::GetDesktopWindow();
    SQLWCHAR szOut[1024] = {};
    SQLSMALLINT nOutLength = 0;
    rc = ::SQLDriverConnectW(m_hdbc, hWndPrompt, reinterpret_cast<SQLWCHAR*>(const_cast<LPTSTR>((LPCTSTR)strConnect)),
                             SQL_NTS, szOut, _countof(szOut), &nOutLength, nPrompt);
    // The driver returns SQL_NO_DATA when the user cancels the dialog, which gives FALSE instead
    // of an exception.
    if (rc == SQL_NO_DATA) {
        Free();
        return FALSE;
    }
    // The exception is built before Free so that the connection handle's diagnostics can still be
    // read.
    if (!Check(rc)) {
        CDBException* e = new CDBException(rc);
        e->BuildErrorString(this, SQL_NULL_HSTMT);
        Free();
        throw e;
    }
    m_strConnect = CString(L"ODBC;") + reinterpret_cast<LPCWSTR>(szOut);

    SQLUSMALLINT nTxnCapable = SQL_TC_NONE;
    // A driver that cannot answer is treated as having no transactions.
    if (!Check(::SQLGetInfoW(m_hdbc, SQL_TXN_CAPABLE, &nTxnCapable, sizeof(nTxnCapable), nullptr)))
        nTxnCapable = SQL_TC_NONE;
    m_bTransactions = nTxnCapable != SQL_TC_NONE;
    SQLWCHAR szReadOnly[4] = {};
    SQLSMALLINT nLength = 0;
    BOOL bSourceReadOnly = Check(::SQLGetInfoW(m_hdbc, SQL_DATA_SOURCE_READ_ONLY, szReadOnly, sizeof(szReadOnly), &nLength)) &&
                           szReadOnly[0] == L'Y';
    // Updatable only when neither the caller nor the data source asks for read-only.
    m_bUpdatable = !(dwOptions & openReadOnly) && !bSourceReadOnly;
    return TRUE;
}

// Repeat calls do nothing, which lets OpenEx and the destructor call it unconditionally.
void CDatabase::Close()
{
    if (!IsOpen())
        return;
    ::SQLDisconnect(m_hdbc);
    Free();
}

// Frees without disconnecting, for handles whose connect never succeeded, and resets every
// connection flag so a later OpenEx starts clean.
void CDatabase::Free()
{
    ::SQLFreeHandle(SQL_HANDLE_DBC, m_hdbc);
    m_hdbc = SQL_NULL_HDBC;
    ReleaseEnvironment();
    m_strConnect.Empty();
    m_bUpdatable = FALSE;
    m_bTransactions = FALSE;
    m_bInTransaction = FALSE;
}

void CDatabase::ThrowIfFailed(RETCODE nRetCode, HSTMT hstmt)
{
    if (!Check(nRetCode))
        AfxThrowDBException(nRetCode, this, hstmt);
}

// Applied to each statement ExecuteSQL allocates, so a later change to m_dwQueryTimeout affects
// later statements only.
void CDatabase::OnSetOptions(HSTMT hstmt)
{
    ::SQLSetStmtAttrW(hstmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<ULONG_PTR>(m_dwQueryTimeout)), 0);
}

void CDatabase::ExecuteSQL(LPCTSTR lpszSQL)
{
    if (!IsOpen())
        AfxThrowDBException(SQL_INVALID_HANDLE, this, SQL_NULL_HSTMT);
    HSTMT hstmt = SQL_NULL_HSTMT;
    ThrowIfFailed(::SQLAllocHandle(SQL_HANDLE_STMT, m_hdbc, &hstmt));
    OnSetOptions(hstmt);
    RETCODE rc = ::SQLExecDirectW(hstmt, reinterpret_cast<SQLWCHAR*>(const_cast<LPTSTR>(lpszSQL)), SQL_NTS);
    // SQL_NO_DATA, as from an update that matched no rows, is not an error; the handle is freed
    // only after the exception has read its diagnostics.
    if (!Check(rc) && rc != SQL_NO_DATA) {
        CDBException* e = new CDBException(rc);
        e->BuildErrorString(this, hstmt);
        ::SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
        throw e;
    }
    // Drain any further results so that the statement is done on the server.
    while (Check(::SQLMoreResults(hstmt))) {}
    ::SQLFreeHandle(SQL_HANDLE_STMT, hstmt);
}

// Gives FALSE without throwing when closed, when the source has no transactions, or when one is
// already running, since transactions do not nest.
BOOL CDatabase::BeginTrans()
{
    if (!IsOpen() || !m_bTransactions || m_bInTransaction)
        return FALSE;
    if (!Check(::SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        return FALSE;
    m_bInTransaction = TRUE;
    return TRUE;
}

BOOL CDatabase::CommitTrans()
{
    return EndTrans(SQL_COMMIT);
}

BOOL CDatabase::Rollback()
{
    return EndTrans(SQL_ROLLBACK);
}

BOOL CDatabase::EndTrans(SQLSMALLINT nCompletion)
{
    // Without a running transaction nothing is sent to the driver.
    if (!IsOpen() || !m_bInTransaction)
        return FALSE;
    BOOL bDone = Check(::SQLEndTran(SQL_HANDLE_DBC, m_hdbc, nCompletion));
    // Back to auto-commit even when the end failed, so that the connection
    // stays usable; the caller learns of the failure from the result.
    RETCODE rc = ::SQLSetConnectAttrW(m_hdbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    // Cleared before ThrowIfFailed so that a throw here does not leave the connection marked as in
    // a transaction.
    m_bInTransaction = FALSE;
    ThrowIfFailed(rc);
    return bDone;
}
