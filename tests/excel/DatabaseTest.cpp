// DatabaseTest.cpp - the framework's CDatabase, CRecordset and CDBException
// over odbc32's wide entry points, against the test spreadsheet driver.
#include "ExcelFixture.h"

#include <afxdb.h>

namespace {

// True when call throws a CDBException, which it then frees.
template <class Call>
bool ThrowsDBException(Call call)
{
    // MFC throws CDBException by pointer, so this catch takes ownership of it. Any other exception
    // type passes through to the caller. A call that returns normally yields false.
    try {
        call();
    } catch (CDBException* e) {
        // MFC exceptions are freed with Delete(), not with the delete operator.
        e->Delete();
        return true;
    }
    return false;
}

class Database : public ExcelTest
{
protected:
    void SetUp() override
    {
        ExcelTest::SetUp();
        // CREATE_DB and DBQ both name db.xls in the test's own fresh folder, so each test starts
        // with its own workbook.
        m_strConnect.Format(L"ODBC;DRIVER={%s};READONLY=FALSE;CREATE_DB=\"%s\";DBQ=%s", ORBAL_EXCEL_DRIVER_NAME,
                            (LPCTSTR)Path(L"db.xls"), (LPCTSTR)Path(L"db.xls"));
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // closed database.
        ASSERT_TRUE(m_db.OpenEx(m_strConnect, CDatabase::noOdbcDialog));
        // The table is created by its bare name and then filled through row ranges. Row N of the
        // data goes to range A1:IV(N), the same shape CTiSimpleExcel sends.
        m_db.ExecuteSQL(L"CREATE TABLE [T] ([Name] Text, [Count] Integer)");
        m_db.ExecuteSQL(L"INSERT INTO [T$A1:IV1] ([Name], [Count]) VALUES ('one', '1')");
        // This row gives no Count, so that column is null in row two.
        // RecordSetReadsColumnsTypesAndNulls reads it back as empty text.
        m_db.ExecuteSQL(L"INSERT INTO [T$A1:IV2] ([Name]) VALUES ('no count')");
    }

    // The exception that running sql throws; null when it throws none.
    CDBException* FailureOf(LPCTSTR lpszSQL)
    {
        // The caller owns the returned exception and must Delete() it.
        try {
            m_db.ExecuteSQL(lpszSQL);
        } catch (CDBException* e) {
            return e;
        }
        return nullptr;
    }

    // The Name column of every row, read through a record set.
    std::vector<CString> Names()
    {
        // The record set borrows m_db. Open turns the bare name "T" into a SELECT. The lowercase
        // "name" still finds the Name column, because field lookup ignores case.
        CRecordset rs(&m_db);
        rs.Open(CRecordset::forwardOnly, L"T");
        std::vector<CString> names;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            names.emplace_back();
            rs.GetFieldValue(L"name", names.back());
        }
        return names;
    }

    // Kept so that tests can open second connections to the same workbook.
    CString m_strConnect;
    CDatabase m_db;
};

TEST_F(Database, OpenReportsTheCompletedConnectionAndItsAbilities)
{
    EXPECT_TRUE(m_db.IsOpen());
    // GetConnect returns the connection string as completed by the open, starting with the "ODBC;"
    // prefix.
    EXPECT_EQ(0, m_db.GetConnect().Find(L"ODBC;DRIVER={"));
    EXPECT_EQ(Path(L"db.xls"), m_db.GetDatabaseName());
    EXPECT_TRUE(m_db.CanTransact());
    EXPECT_TRUE(m_db.CanUpdate());
    m_db.Close();
    EXPECT_FALSE(m_db.IsOpen());
}

TEST_F(Database, OpenTakesAConnectStringOrADataSourceName)
{
    CDatabase db;
    // The arguments are: no DSN, not exclusive, read-only, the connect string, and no cursor
    // library. The read-only flag wins over READONLY=FALSE inside the string, so CanUpdate is
    // false.
    ASSERT_TRUE(db.Open(nullptr, FALSE, TRUE, m_strConnect, FALSE));
    EXPECT_FALSE(db.CanUpdate()) << "opened read-only";
    db.Close();
    try {
        // A plain string is taken as a data source name. IM002 is the ODBC state for a data source
        // that cannot be found.
        db.Open(L"Orbal No Such Source");
        ADD_FAILURE() << "no exception";
    } catch (CDBException* e) {
        EXPECT_NE(-1, e->m_strStateNativeOrigin.Find(L"State:IM002,")) << (LPCTSTR)e->m_strStateNativeOrigin;
        e->Delete();
    }
}

// A record set that names its own data and query.
class PeopleSet : public CRecordset
{
public:
    explicit PeopleSet(const CString& strConnect) : m_strConnect(strConnect) {}
    // Overriding both defaults lets Open run with no CDatabase passed in. The record set then
    // builds its own connection from this string.
    CString GetDefaultConnect() override { return m_strConnect; }
    CString GetDefaultSQL() override { return L"[T$A1:IV65536]"; }

private:
    CString m_strConnect;
};

TEST_F(Database, RecordSetWithoutDatabaseOpensItsOwn)
{
    PeopleSet rs(m_strConnect);
    ASSERT_TRUE(rs.Open(CRecordset::forwardOnly));
    ASSERT_NE(nullptr, rs.m_pDatabase);
    EXPECT_TRUE(rs.m_pDatabase->IsOpen());
    // GetSQL shows the default SQL with "SELECT * FROM" put in front.
    EXPECT_EQ(CString(L"SELECT * FROM [T$A1:IV65536]"), rs.GetSQL());
    CString name;
    rs.GetFieldValue(L"Name", name);
    EXPECT_EQ(CString(L"one"), name);
    rs.Close();
    // Closing a record set that opened its own database also frees that database and clears the
    // pointer.
    EXPECT_EQ(nullptr, rs.m_pDatabase) << "the record set's own connection goes with it";

    // The filter and sort are added as WHERE and ORDER BY. This driver rejects the result, so Open
    // throws. GetSQL still holds the built statement, and the set stays closed.
    rs.m_strFilter = L"[Count] = 1";
    rs.m_strSort = L"[Name]";
    EXPECT_TRUE(ThrowsDBException([&] { rs.Open(CRecordset::forwardOnly); })) << "the driver knows no WHERE";
    EXPECT_EQ(CString(L"SELECT * FROM [T$A1:IV65536] WHERE [Count] = 1 ORDER BY [Name]"), rs.GetSQL());
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(Database, RecordSetReadsColumnsTypesAndNulls)
{
    CRecordset rs(&m_db);
    ASSERT_TRUE(rs.Open(CRecordset::snapshot, L"[T]", CRecordset::readOnly));
    EXPECT_EQ(CString(L"SELECT * FROM [T]"), rs.GetSQL());
    ASSERT_EQ(2, rs.GetODBCFieldCount());
    CODBCFieldInfo info;
    rs.GetODBCFieldInfo(L"COUNT", info);
    EXPECT_EQ(CString(L"Count"), info.m_strName);
    EXPECT_EQ(SQL_INTEGER, info.m_nSQLType);
    // short(0) picks the index overload. A plain 0 could also convert to the pointer in the name
    // overload.
    rs.GetODBCFieldInfo(short(0), info);
    EXPECT_EQ(SQL_VARCHAR, info.m_nSQLType);

    CString name, count;
    ASSERT_FALSE(rs.IsEOF());
    rs.GetFieldValue(short(0), name);
    rs.GetFieldValue(short(1), count);
    EXPECT_EQ(CString(L"one"), name);
    EXPECT_EQ(CString(L"1"), count);
    rs.MoveNext();
    rs.GetFieldValue(short(0), name);
    // "stale" is loaded first so the test proves that a null overwrites the string rather than
    // leaving it untouched.
    count = L"stale";
    rs.GetFieldValue(short(1), count);
    EXPECT_EQ(CString(L"no count"), name);
    EXPECT_TRUE(count.IsEmpty()) << "a null reads as empty text";
    rs.MoveNext();
    EXPECT_TRUE(rs.IsEOF());
    // The count is checked only after EOF, once every row has been scrolled past: two rows give 2.
    EXPECT_EQ(2, rs.GetRecordCount());
    // Moving past EOF throws; it does not just stay at the end.
    EXPECT_TRUE(ThrowsDBException([&] { rs.MoveNext(); }));
    rs.Close();
    EXPECT_FALSE(rs.IsOpen());
}

TEST_F(Database, FailuresThrowTheDriversDiagnostics)
{
    // Each statement is paired with the SQLSTATE that must open m_strStateNativeOrigin. The states
    // are: missing table, existing table, unknown column, text in an integer column, and UPDATE,
    // which this driver rejects.
    struct Case { LPCTSTR sql; LPCTSTR state; } cases[] = {
        {L"SELECT * FROM [Missing$A1:IV65536]", L"State:42S02,"},
        {L"CREATE TABLE [T] ([X] Text)", L"State:42S01,"},
        {L"INSERT INTO [T] ([Nope]) VALUES ('1')", L"State:42S22,"},
        {L"INSERT INTO [T] ([Count]) VALUES ('x')", L"State:22018,"},
        {L"UPDATE [T] SET [Count] = 2", L"State:42000,"},
    };
    for (const Case& c : cases) {
        CDBException* e = FailureOf(c.sql);
        ASSERT_NE(nullptr, e) << c.sql;
        EXPECT_EQ(SQL_ERROR, e->m_nRetCode);
        // Find returning 0 means the state is the first thing in the string, for example
        // "State:42S02,".
        EXPECT_EQ(0, e->m_strStateNativeOrigin.Find(c.state)) << (LPCTSTR)e->m_strStateNativeOrigin;
        EXPECT_NE(-1, e->m_strStateNativeOrigin.Find(L"Origin:[")) << (LPCTSTR)e->m_strStateNativeOrigin;
        WCHAR szMessage[256];
        // The message text is expected to name the test driver, so the error is taken from the
        // driver's own diagnostics.
        EXPECT_TRUE(e->GetErrorMessage(szMessage, _countof(szMessage)));
        EXPECT_NE(nullptr, wcsstr(szMessage, L"Excel Test Driver")) << szMessage;
        e->Delete();
    }
}

TEST_F(Database, OpeningWithAnUnknownDriverThrows)
{
    CDatabase db;
    try {
        db.OpenEx(L"DRIVER={No Such Driver};DBQ=C:\\x.xls", CDatabase::noOdbcDialog);
        ADD_FAILURE() << "no exception";
    } catch (CDBException* e) {
        // unixODBC takes an unknown name for a library path and says it cannot load it.
        EXPECT_NE(-1, e->m_strError.Find(L"No Such Driver")) << (LPCTSTR)e->m_strError;
        // The origin shows that the driver manager raised this error, not any driver.
        EXPECT_NE(-1, e->m_strStateNativeOrigin.Find(L"Origin:[unixODBC][Driver Manager]"))
            << (LPCTSTR)e->m_strStateNativeOrigin;
        e->Delete();
    }
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(Database, TransactionsCommitOrRollBack)
{
    ASSERT_TRUE(m_db.BeginTrans());
    // Only one transaction may be open at a time: a second BeginTrans returns FALSE.
    EXPECT_FALSE(m_db.BeginTrans()) << "one at a time";
    m_db.ExecuteSQL(L"INSERT INTO [T] ([Name]) VALUES ('rolled back')");
    EXPECT_TRUE(m_db.Rollback());
    // Rollback with no transaction open returns FALSE.
    EXPECT_FALSE(m_db.Rollback()) << "none open";
    ASSERT_TRUE(m_db.BeginTrans());
    m_db.ExecuteSQL(L"INSERT INTO [T] ([Name]) VALUES ('committed')");
    EXPECT_TRUE(m_db.CommitTrans());
    // This insert runs after the commit, so it is committed automatically.
    m_db.ExecuteSQL(L"INSERT INTO [T] ([Name]) VALUES ('auto')");

    // A separate connection sees only committed rows: 'rolled back' is missing, and 'auto' follows
    // 'committed' in insert order.
    CDatabase other;
    ASSERT_TRUE(other.OpenEx(m_strConnect, CDatabase::noOdbcDialog));
    CRecordset rs(&other);
    rs.Open(CRecordset::forwardOnly, L"SELECT * FROM [T$A1:IV65536]");
    std::vector<CString> names;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        names.emplace_back();
        rs.GetFieldValue(short(0), names.back());
    }
    EXPECT_EQ((std::vector<CString>{L"one", L"no count", L"committed", L"auto"}), names);
    // Reading through the first connection gives the same list as reading through the second.
    EXPECT_EQ(names, Names());
}

} // namespace
