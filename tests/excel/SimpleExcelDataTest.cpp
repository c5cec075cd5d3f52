// SimpleExcelDataTest.cpp - the table CTiSimpleExcel keeps in memory: fields,
// rows and cells, and finding columns by name or by letters.
#include "ExcelFixture.h"

namespace {

using Excel = CTiSimpleExcel;

// Turns a literal list into the vector<CString> shape that the class takes and returns.
std::vector<CString> Row(std::initializer_list<LPCTSTR> cells)
{
    return std::vector<CString>(cells.begin(), cells.end());
}

TEST(SimpleExcelColumns, LettersCountFromAAsZero)
{
    ExcelProbe excel(L"unused.xls");
    // With TRUE the text is read as column letters, counting A as 0 in bijective base 26. For
    // example AB = 1·26 + 2 − 1 = 27, ZZ = 26·26 + 26 − 1 = 701, and AAA = 703 − 1 = 702.
    // Lowercase is accepted. Empty text, digits, spaces, non-ASCII letters, five letters and null
    // all give -1.
    struct Case { LPCTSTR letters; int column; } cases[] = {
        {L"A", 0}, {L"b", 1}, {L"Z", 25}, {L"AA", 26}, {L"AB", 27}, {L"ab", 27}, {L"AZ", 51},
        {L"BA", 52}, {L"IV", 255}, {L"ZZ", 701}, {L"AAA", 702},
        {L"", -1}, {L"A1", -1}, {L"1", -1}, {L"A B", -1}, {L"ÄB", -1}, {L"AAAAA", -1}, {nullptr, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.column, excel.CalculateColumnNumber(c.letters, TRUE)) << (c.letters ? c.letters : L"(null)");
}

TEST(SimpleExcelColumns, NamesMatchFieldsRegardlessOfCase)
{
    ExcelProbe excel(L"unused.xls");
    // With FALSE the text is matched against field names. With no fields this gives -1. With
    // fields, an unmatched name gives the field count, 3 here, and the first match wins, so "NAME"
    // gives 0 and not 2.
    EXPECT_EQ(-1, excel.CalculateColumnNumber(L"Name", FALSE)) << "no fields";
    excel.SetFields(Row({L"Name", L"Age", L"name"}));
    EXPECT_EQ(0, excel.CalculateColumnNumber(L"NAME", FALSE));
    EXPECT_EQ(1, excel.CalculateColumnNumber(L"age", FALSE));
    EXPECT_EQ(3, excel.CalculateColumnNumber(L"City", FALSE)) << "no match gives the field count";
}

TEST(SimpleExcelData, AddCellGrowsRowsAndCells)
{
    Excel excel(L"unused.xls");
    // Adding cell (5, 2) creates rows 0 to 4 with no cells and pads row 5 with two empty cells
    // before "x".
    excel.AddCell(L"x", 5, 2, Excel::Text);
    ASSERT_EQ(6, excel.GetTotalRows());
    for (int r = 0; r < 5; ++r) {
        std::vector<CString> cells;
        ASSERT_TRUE(excel.ReadRow(cells, r));
        EXPECT_TRUE(cells.empty()) << r;
    }
    std::vector<CString> cells;
    ASSERT_TRUE(excel.ReadRow(cells, 5));
    EXPECT_EQ(Row({L"", L"", L"x"}), cells);
    EXPECT_EQ(0, excel.GetTotalColumns()) << "cells add no fields";
}

TEST(SimpleExcelData, AddRowReplacesTheRowAndFillsTheGap)
{
    Excel excel(L"unused.xls");
    // The row at index 2 creates an empty row 1. The later row at index 0 replaces the first one
    // whole. Index -1 is ignored, so the total stays 3.
    excel.AddRow(Row({L"a", L"b"}), 0);
    excel.AddRow(Row({L"c"}), 2);
    excel.AddRow(Row({L"d", L"e", L"f"}), 0);
    excel.AddRow(Row({L"z"}), -1);
    ASSERT_EQ(3, excel.GetTotalRows());
    std::vector<CString> cells;
    ASSERT_TRUE(excel.ReadRow(cells, 0));
    EXPECT_EQ(Row({L"d", L"e", L"f"}), cells);
    ASSERT_TRUE(excel.ReadRow(cells, 1));
    EXPECT_TRUE(cells.empty());
    EXPECT_FALSE(excel.ReadRow(cells, 3));
    EXPECT_FALSE(excel.ReadRow(cells, -1));
}

TEST(SimpleExcelData, ReadCellKnowsRowAndColumnBounds)
{
    Excel excel(L"unused.xls");
    excel.SetFields(Row({L"Name", L"City"}));
    excel.AddRow(Row({L"Ann"}), 0);
    CString text;
    EXPECT_TRUE(excel.ReadCell(text, 0, 0));
    EXPECT_EQ(CString(L"Ann"), text);
    // A read fails past the row's own cells, even where a field exists for that column.
    EXPECT_FALSE(excel.ReadCell(text, 0, 1)) << "the row has one cell";
    EXPECT_FALSE(excel.ReadCell(text, 1, 0));
    EXPECT_FALSE(excel.ReadCell(text, 0, -1));
    EXPECT_TRUE(excel.ReadCell(text, 0, L"name"));
    EXPECT_TRUE(excel.ReadCell(text, 0, L"A", TRUE));
    EXPECT_FALSE(excel.ReadCell(text, 0, L"City"));
    EXPECT_FALSE(excel.ReadCell(text, 0, L"1", TRUE)) << "not a column";
}

TEST(SimpleExcelData, AddCellByColumnNameOrLetters)
{
    Excel excel(L"unused.xls");
    // With no fields the name resolves to no column, so nothing is added, not even a row.
    excel.AddCell(L"lost", 0, L"Name");
    EXPECT_EQ(0, excel.GetTotalRows()) << "no fields: no column";
    excel.SetFields(Row({L"Name", L"City"}));
    excel.AddCell(L"Ann", 0, L"A", TRUE);
    excel.AddCell(L"Rome", 0, L"city");
    excel.AddCell(L"Bob", 1, L"name");
    // "?" is not valid column letters, so this cell is dropped and row 1 keeps only "Bob".
    excel.AddCell(L"skipped", 1, L"?", TRUE);
    CString text;
    ASSERT_TRUE(excel.ReadCell(text, 0, 0));
    EXPECT_EQ(CString(L"Ann"), text);
    ASSERT_TRUE(excel.ReadCell(text, 0, 1));
    EXPECT_EQ(CString(L"Rome"), text);
    std::vector<CString> cells;
    ASSERT_TRUE(excel.ReadRow(cells, 1));
    EXPECT_EQ(Row({L"Bob"}), cells);
}

TEST(SimpleExcelData, NumbersAreFormattedAndSetTheColumnType)
{
    Excel excel(L"unused.xls");
    excel.SetFields(Row({L"Count", L"Price", L"Note"}));
    // A number is formatted as text and sets the field's type: an int gives Integer, a double
    // gives Double. Passing Text explicitly keeps Text even for an int. The cell in column 3 is
    // stored, but no field is created for it.
    excel.AddCell(42, 0, 0);
    excel.AddCell(2.5, 0, 1, L"%.2f");
    excel.AddCell(7, 0, L"Note", FALSE, L"#%03d", Excel::Text);
    excel.AddCell(0.25, 0, 3);
    std::vector<CString> cells;
    ASSERT_TRUE(excel.ReadRow(cells, 0));
    EXPECT_EQ(Row({L"42", L"2.50", L"#007", L"0.25"}), cells);
    std::vector<Excel::FieldCell> fields;
    ASSERT_TRUE(excel.GetFields(fields));
    ASSERT_EQ(3u, fields.size()) << "a cell beyond the fields adds no field";
    EXPECT_EQ(Excel::Integer, fields[0].type);
    EXPECT_EQ(Excel::Double, fields[1].type);
    EXPECT_EQ(Excel::Text, fields[2].type);
}

TEST(SimpleExcelData, FieldsAreSetCopiedAndDeleted)
{
    Excel excel(L"unused.xls");
    std::vector<CString> names;
    EXPECT_FALSE(excel.GetFields(names));
    // Fields can be given as type and name pairs, or as plain names. Plain names get the Text
    // type, as the next check shows.
    excel.SetFields({{Excel::Integer, L"Id"}, {Excel::Text, L"Name"}});
    ASSERT_TRUE(excel.GetFields(names));
    EXPECT_EQ(Row({L"Id", L"Name"}), names);
    excel.SetFields(Row({L"Only"}));
    std::vector<Excel::FieldCell> fields;
    ASSERT_TRUE(excel.GetFields(fields));
    ASSERT_EQ(1u, fields.size());
    EXPECT_EQ(Excel::Text, fields[0].type);
    excel.AddRow(Row({L"x"}), 0);
    // DeleteData clears the fields as well as the rows, so GetFields then reports none.
    excel.DeleteData();
    EXPECT_EQ(0, excel.GetTotalRows());
    EXPECT_EQ(0, excel.GetTotalColumns());
    EXPECT_FALSE(excel.GetFields(fields));
}

} // namespace
