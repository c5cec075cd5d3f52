// SimpleExcelSheetTest.cpp - CTiSimpleExcel against the test spreadsheet
// driver, through Wine's odbc32 and the host's unixODBC: the SQL it sends,
// what comes back, the transaction, failures and the missing driver.
#include "ExcelFixture.h"

namespace {

using Excel = CTiSimpleExcel;
using Lines = std::vector<CString>;

// Three typed fields and two rows. Cells are always held as text, whatever the field type.
const SheetData kPeople = {
    {{Excel::Text, L"Name"}, {Excel::Integer, L"Age"}, {Excel::Double, L"Score"}},
    {{L"Ann", L"31", L"2.5"}, {L"Bob", L"47", L"-0.125"}},
};

class SimpleExcelSheet : public ExcelTest
{
protected:
    // Saves data as the sheet of a new workbook object.
    BOOL Save(LPCTSTR lpszBook, LPCTSTR lpszSheet, const SheetData& data)
    {
        // Save and Load each use a new object, so the workbook file is the only thing shared
        // between them.
        Excel excel(Path(lpszBook));
        Fill(excel, data);
        return excel.SaveSheet(lpszSheet);
    }

    // Loads the sheet with a new workbook object.
    SheetData Load(LPCTSTR lpszBook, LPCTSTR lpszSheet, BOOL* pbLoaded = nullptr)
    {
        Excel excel(Path(lpszBook));
        // Fields and rows are collected whatever LoadSheet returned, so a failed load shows what
        // the object still held.
        BOOL bLoaded = excel.LoadSheet(lpszSheet);
        if (pbLoaded != nullptr)
            *pbLoaded = bLoaded;
        SheetData data;
        excel.GetFields(data.fields);
        for (int r = 0; r < excel.GetTotalRows(); ++r) {
            data.rows.emplace_back();
            excel.ReadRow(data.rows.back(), r);
        }
        return data;
    }
};

void ExpectSameSheet(const SheetData& expected, const SheetData& actual)
{
    // An ASSERT in this void helper ends only the helper. Names and types are compared pairwise,
    // then all rows at once.
    ASSERT_EQ(expected.fields.size(), actual.fields.size());
    for (size_t i = 0; i < expected.fields.size(); ++i) {
        EXPECT_EQ(expected.fields[i].name, actual.fields[i].name);
        EXPECT_EQ(expected.fields[i].type, actual.fields[i].type) << (LPCTSTR)expected.fields[i].name;
    }
    EXPECT_EQ(expected.rows, actual.rows);
}

TEST_F(SimpleExcelSheet, FindsTheDriverAndBuildsTheConnectString)
{
    ExcelProbe excel(Path(L"book.xls"));
    CString expected;
    // The DSN is empty, the first row holds the field names, and both CREATE_DB and DBQ name the
    // workbook.
    expected.Format(L"DRIVER={%s};DSN='';FIRSTROWHASNAMES=1;READONLY=FALSE;CREATE_DB=\"%s\";DBQ=%s",
                    ORBAL_EXCEL_DRIVER_NAME, (LPCTSTR)Path(L"book.xls"), (LPCTSTR)Path(L"book.xls"));
    EXPECT_EQ(expected, excel.ConnectString());
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    Lines log = Log(L"book.xls");
    ASSERT_FALSE(log.empty());
    // The CONNECT entry proves the driver received the same string the object built.
    EXPECT_EQ(L"CONNECT " + expected, log[0]) << "the driver receives the string unchanged";
}

TEST_F(SimpleExcelSheet, SavingANewSheetSendsTheseStatementsInOneTransaction)
{
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    // A SELECT first probes for the sheet; 42S02 means the sheet is missing. CREATE TABLE runs
    // before AUTOCOMMIT OFF, so it is not part of the transaction. Only the inserts go between
    // AUTOCOMMIT OFF and COMMIT. Row i goes to range A1:IV(i+1).
    Lines expected = {
        L"EXEC SELECT * FROM [People$A1:IV65536]",
        L"ERROR 42S02",
        L"DISCONNECT",
        L"EXEC CREATE TABLE [People] ([Name] Text, [Age] Integer, [Score] Double)",
        L"AUTOCOMMIT OFF",
        L"EXEC INSERT INTO [People$A1:IV1] ([Name], [Age], [Score]) VALUES ('Ann', '31', '2.5')",
        L"EXEC INSERT INTO [People$A1:IV2] ([Name], [Age], [Score]) VALUES ('Bob', '47', '-0.125')",
        L"COMMIT",
        L"AUTOCOMMIT ON",
        L"DISCONNECT",
    };
    EXPECT_EQ(expected, Steps(L"book.xls"));
}

TEST_F(SimpleExcelSheet, SavingAgainReplacesTheSheet)
{
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    SheetData second = {{{Excel::Text, L"City"}}, {{L"Rome"}}};
    ClearLog(L"book.xls");
    ASSERT_TRUE(Save(L"book.xls", L"People", second));
    // The probe finds the sheet this time, so it is dropped and recreated. Both statements use the
    // range form, not the bare name.
    Lines expected = {
        L"SELECT * FROM [People$A1:IV65536]",
        L"DROP TABLE [People$A1:IV65536]",
        L"CREATE TABLE [People$A1:IV65536] ([City] Text)",
        L"INSERT INTO [People$A1:IV1] ([City]) VALUES ('Rome')",
    };
    EXPECT_EQ(expected, Statements(L"book.xls"));
    ExpectSameSheet(second, Load(L"book.xls", L"People"));
}

TEST_F(SimpleExcelSheet, FieldsTypesAndRowsRoundTrip)
{
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    // Saving a second sheet leaves People untouched. The last statement logged is the load's own
    // SELECT.
    ASSERT_TRUE(Save(L"book.xls", L"Other", {{{Excel::Text, L"X"}}, {{L"y"}}}));
    BOOL bLoaded = FALSE;
    SheetData loaded = Load(L"book.xls", L"People", &bLoaded);
    EXPECT_TRUE(bLoaded);
    ExpectSameSheet(kPeople, loaded);
    EXPECT_EQ(CString(L"SELECT * FROM [People$A1:IV65536]"), Statements(L"book.xls").back());
}

TEST_F(SimpleExcelSheet, CellTextsRoundTripAndNeverChangeTheStatement)
{
    // Each text is paired with the SQL literal it must become. Only single quotes are doubled:
    // "it's" becomes 'it''s'. Brackets, semicolons, backslashes, line breaks and percent signs
    // appear verbatim.
    struct Case { LPCTSTR text; LPCTSTR quoted; } cases[] = {
        {L"it's", L"'it''s'"},
        {L"''", L"''''''"},
        {L"x'); DROP TABLE [People$A1:IV65536]; --", L"'x''); DROP TABLE [People$A1:IV65536]; --'"},
        {L"中文 ünïcode", L"'中文 ünïcode'"},
        {L"tab\there\r\nnext line", L"'tab\there\r\nnext line'"},
        {L"C:\\path\\file", L"'C:\\path\\file'"},
        {L"100%s%d", L"'100%s%d'"},
    };
    SheetData data{{{Excel::Text, L"Cell"}, {Excel::Text, L"Case"}}, {}};
    for (const Case& c : cases)
        data.rows.push_back({c.text, CString(L"plain")});
    // A 3000-character cell checks that long text is sent and read back whole.
    data.rows.push_back({CString(L'\x263A', 3000), CString(L"long")});
    ASSERT_TRUE(Save(L"book.xls", L"Texts", data));

    Lines statements = Statements(L"book.xls");
    // The log holds the probe SELECT, the CREATE TABLE, then one INSERT per row, so inserts start
    // at index 2.
    ASSERT_EQ(2 + data.rows.size(), statements.size());
    for (size_t i = 0; i < std::size(cases); ++i) {
        CString expected;
        // The quoted text goes in as a %s argument, so its own percent signs are not read as
        // format codes.
        expected.Format(L"INSERT INTO [Texts$A1:IV%d] ([Cell], [Case]) VALUES (%s, 'plain')", static_cast<int>(i) + 1,
                        cases[i].quoted);
        EXPECT_EQ(expected, statements[2 + i]);
    }
    ExpectSameSheet(data, Load(L"book.xls", L"Texts"));
}

TEST_F(SimpleExcelSheet, NamesWithAClosingBracketAreRefused)
{
    Excel excel(Path(L"book.xls"));
    Fill(excel, kPeople);
    // Sheet names containing ']' are refused, as is an empty sheet name.
    EXPECT_FALSE(excel.SaveSheet(L"Peo]ple"));
    EXPECT_FALSE(excel.LoadSheet(L"x] ; DROP TABLE [People"));
    EXPECT_FALSE(excel.DeleteSheet(L"People]"));
    EXPECT_FALSE(excel.SaveSheet(L""));
    // A field name containing ']' also makes SaveSheet fail.
    excel.SetFields(std::vector<Excel::FieldCell>{{Excel::Text, L"Na]me"}});
    EXPECT_FALSE(excel.SaveSheet(L"People"));
    // All these refusals happen before any SQL is sent, and they leave the rows in memory alone.
    EXPECT_TRUE(Statements(L"book.xls").empty()) << "nothing reached the driver";
    EXPECT_EQ(2, excel.GetTotalRows()) << "the data in memory stays";
}

TEST_F(SimpleExcelSheet, RowsArePaddedOrCutToTheFields)
{
    SheetData data{{{Excel::Text, L"A"}, {Excel::Text, L"B"}, {Excel::Text, L"C"}},
                   {{L"short"}, {L"1", L"2", L"3", L"4", L"5"}, {}, {L"x", L"y", L"z"}}};
    ASSERT_TRUE(Save(L"book.xls", L"Sheet", data));
    Lines statements = Statements(L"book.xls");
    // 6 = the probe SELECT + CREATE TABLE + four INSERTs.
    ASSERT_EQ(6u, statements.size());
    EXPECT_EQ(CString(L"INSERT INTO [Sheet$A1:IV1] ([A], [B], [C]) VALUES ('short', '', '')"), statements[2]);
    EXPECT_EQ(CString(L"INSERT INTO [Sheet$A1:IV2] ([A], [B], [C]) VALUES ('1', '2', '3')"), statements[3]);
    EXPECT_EQ(CString(L"INSERT INTO [Sheet$A1:IV3] ([A], [B], [C]) VALUES ('', '', '')"), statements[4]);
    SheetData expected{data.fields, {{L"short", L"", L""}, {L"1", L"2", L"3"}, {L"x", L"y", L"z"}}};
    // The row of empty cells is skipped on loading.
    ExpectSameSheet(expected, Load(L"book.xls", L"Sheet"));
}

TEST_F(SimpleExcelSheet, AFailingInsertRollsBackAndSaveReportsIt)
{
    SheetData data{{{Excel::Integer, L"N"}}, {{L"1"}, {L"2"}, {L"not a number"}, {L"4"}}};
    EXPECT_FALSE(Save(L"book.xls", L"Numbers", data));
    Lines steps = Steps(L"book.xls");
    // The last 8 steps cover the transaction. The third insert fails with 22018, which rolls back
    // rows 1 and 2 as well.
    Lines tail(steps.end() - 8, steps.end());
    Lines expected = {
        L"AUTOCOMMIT OFF",
        L"EXEC INSERT INTO [Numbers$A1:IV1] ([N]) VALUES ('1')",
        L"EXEC INSERT INTO [Numbers$A1:IV2] ([N]) VALUES ('2')",
        L"EXEC INSERT INTO [Numbers$A1:IV3] ([N]) VALUES ('not a number')",
        L"ERROR 22018",
        L"ROLLBACK",
        L"AUTOCOMMIT ON",
        L"DISCONNECT",
    };
    EXPECT_EQ(expected, tail);
    BOOL bLoaded = FALSE;
    SheetData loaded = Load(L"book.xls", L"Numbers", &bLoaded);
    // The table was created outside the transaction, so the sheet exists with its fields but no
    // rows.
    EXPECT_TRUE(bLoaded) << "the sheet was created before the transaction";
    ExpectSameSheet({data.fields, {}}, loaded);
}

TEST_F(SimpleExcelSheet, SaveWithoutFieldsOrWithoutWorkbookFolderFails)
{
    // With no fields, SaveSheet fails before connecting, so the driver writes no log.
    Excel empty(Path(L"book.xls"));
    empty.AddRow({L"orphan"}, 0);
    EXPECT_FALSE(empty.SaveSheet(L"Sheet"));
    EXPECT_TRUE(Log(L"book.xls").empty());

    // The workbook's folder does not exist, so save, delete and load all fail.
    Excel nowhere(Path(L"missing-folder\\book.xls"));
    Fill(nowhere, kPeople);
    EXPECT_FALSE(nowhere.SaveSheet(L"People"));
    EXPECT_FALSE(nowhere.DeleteSheet(L"People"));
    EXPECT_FALSE(nowhere.LoadSheet(L"People"));
}

TEST_F(SimpleExcelSheet, LoadingAMissingSheetReturnsFalseAndKeepsTheData)
{
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    Excel excel(Path(L"book.xls"));
    excel.SetFields(std::vector<Excel::FieldCell>{{Excel::Text, L"Kept"}});
    excel.AddRow({L"row"}, 0);
    // A failed load leaves the fields and rows already in memory as they were.
    EXPECT_FALSE(excel.LoadSheet(L"Nobody"));
    std::vector<CString> names;
    ASSERT_TRUE(excel.GetFields(names));
    EXPECT_EQ(std::vector<CString>{L"Kept"}, names);
    EXPECT_EQ(1, excel.GetTotalRows());
}

TEST_F(SimpleExcelSheet, EmptyRowsAreSkippedOnLoading)
{
    // Rows of empty cells, and rows with no cells, are inserted as all '' but skipped on loading,
    // so no rows come back.
    SheetData data{{{Excel::Text, L"A"}, {Excel::Integer, L"B"}}, {{L"", L""}, {}, {L"", L""}}};
    ASSERT_TRUE(Save(L"book.xls", L"Blank", data));
    BOOL bLoaded = FALSE;
    SheetData loaded = Load(L"book.xls", L"Blank", &bLoaded);
    EXPECT_TRUE(bLoaded);
    ExpectSameSheet({data.fields, {}}, loaded);
}

TEST_F(SimpleExcelSheet, LoadingWithBackupCopiesTheSheet)
{
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    {
        Excel excel(Path(L"book.xls"));
        // With TRUE the loaded rows are copied to a backup sheet, named "ExcelBackup" unless a
        // third argument names it.
        ASSERT_TRUE(excel.LoadSheet(L"People", TRUE));
        ASSERT_TRUE(excel.LoadSheet(L"People", TRUE, L"Copy"));
    }
    ExpectSameSheet(kPeople, Load(L"book.xls", L"ExcelBackup"));
    ExpectSameSheet(kPeople, Load(L"book.xls", L"Copy"));

    ASSERT_TRUE(Save(L"book.xls", L"Empty", {{{Excel::Text, L"A"}}, {}}));
    ClearLog(L"book.xls");
    Excel excel(Path(L"book.xls"));
    // The sheet has no rows, so only the SELECT is sent and no backup sheet is written.
    ASSERT_TRUE(excel.LoadSheet(L"Empty", TRUE, L"EmptyCopy"));
    EXPECT_EQ(Lines{L"SELECT * FROM [Empty$A1:IV65536]"}, Statements(L"book.xls")) << "no rows: no backup";
}

TEST_F(SimpleExcelSheet, DeleteSheetDropsItAndEmptiesTheRows)
{
    ASSERT_TRUE(Save(L"book.xls", L"People", kPeople));
    ExcelProbe excel(Path(L"book.xls"));
    Fill(excel, kPeople);
    EXPECT_TRUE(excel.SheetIsExists(L"people")) << "sheet names ignore case";
    ClearLog(L"book.xls");
    EXPECT_TRUE(excel.DeleteSheet(L"People"));
    // Only a DROP TABLE in range form is sent. The rows in memory are cleared, but the three
    // fields stay.
    EXPECT_EQ(Lines{L"DROP TABLE [People$A1:IV65536]"}, Statements(L"book.xls"));
    EXPECT_EQ(0, excel.GetTotalRows());
    EXPECT_EQ(3, excel.GetTotalColumns());
    EXPECT_FALSE(excel.SheetIsExists(L"People"));
    EXPECT_FALSE(excel.LoadSheet(L"People"));

    excel.AddRow({L"kept"}, 0);
    // The sheet is already gone, so the driver's error makes DeleteSheet fail, and the rows added
    // afterwards are kept.
    EXPECT_FALSE(excel.DeleteSheet(L"People")) << "the driver reports the sheet missing";
    EXPECT_EQ(1, excel.GetTotalRows()) << "nothing was deleted, so the rows stay";
}

TEST_F(SimpleExcelSheet, WithoutADriverEveryOperationFails)
{
    // The drivers stay hidden until this object leaves scope at the end of the test.
    HiddenExcelDrivers hidden;
    ExcelProbe excel(Path(L"book.xls"));
    // With no driver found, the connect string starts with an empty DRIVER={}. Every operation
    // then fails, the rows in memory stay, and no workbook file is created.
    EXPECT_EQ(0, excel.ConnectString().Find(L"DRIVER={};DSN='';")) << (LPCTSTR)excel.ConnectString();
    Fill(excel, kPeople);
    EXPECT_FALSE(excel.SaveSheet(L"People"));
    EXPECT_FALSE(excel.LoadSheet(L"People"));
    EXPECT_FALSE(excel.DeleteSheet(L"People"));
    EXPECT_EQ(2, excel.GetTotalRows());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(Path(L"book.xls"))) << "no workbook was made";
}

} // namespace
