// TiSimpleExcel.h - spreadsheet export: one worksheet of a workbook file read
// and written as a table through the system's ODBC spreadsheet driver.
//
// Classes: CTiSimpleExcel.
#pragma once

#include <afx.h>
#include <afxdb.h>

#include <memory>
#include <vector>

// Keeps one worksheet in memory as a row of typed column names (the fields)
// and rows of text cells. LoadSheet reads a sheet of the workbook, SaveSheet
// replaces a sheet with what is in memory, DeleteSheet drops one. The sheet's
// first row holds the field names. Row and column indexes count from 0.
//
// Sheet and field names are put into SQL between brackets, so names that
// contain ']' are refused: the operation returns FALSE without touching the
// workbook. Cell texts are quoted with their single quotes doubled.
class AFX_EXT_CLASS CTiSimpleExcel
{
public:
    // The type of a column as the driver stores it.
    enum eFieldType
    {
        Integer = 0,
        Double = 1,
        Text = 2,
    };

    // One column: its type and its name.
    struct FieldCell
    {
        eFieldType type;
        CString name;
    };

    // Finds the spreadsheet driver and prepares the connection to lpszFile,
    // which the driver creates on first use when it is missing.
    explicit CTiSimpleExcel(LPCTSTR lpszFile);
    virtual ~CTiSimpleExcel();

    CTiSimpleExcel(const CTiSimpleExcel&) = delete;
    CTiSimpleExcel& operator=(const CTiSimpleExcel&) = delete;

// Workbook operations
    // Reads the sheet into memory (Open). When that succeeds, bBackup is set
    // and rows were read, also saves them as the sheet lpszBackupSheet
    // ("ExcelBackup" when null). Returns the result of the read.
    BOOL LoadSheet(LPCTSTR lpszSheet, BOOL bBackup = FALSE, LPCTSTR lpszBackupSheet = nullptr);
    // Replaces the sheet (or creates it) with the fields and rows in memory;
    // each row is padded with empty cells or cut to the number of fields.
    // The rows are inserted in one transaction, rolled back when an insert
    // fails. FALSE when there are no fields, a name is refused or the
    // database fails.
    BOOL SaveSheet(LPCTSTR lpszSheet);
    // Drops the sheet from the workbook and empties the rows in memory (the
    // fields stay). FALSE, with the rows kept, when the database fails.
    BOOL DeleteSheet(LPCTSTR lpszSheet);

// Data in memory
    // Empties the fields and the rows.
    void DeleteData();
    // Replaces the fields.
    void SetFields(const std::vector<FieldCell>& fields);
    // Replaces the fields by Text columns with these names.
    void SetFields(const std::vector<CString>& names);
    // Copies the fields; TRUE when there is at least one.
    BOOL GetFields(std::vector<FieldCell>& fields) const;
    // Copies the field names; TRUE when there is at least one.
    BOOL GetFields(std::vector<CString>& names) const;
    // The number of rows.
    int GetTotalRows() const { return static_cast<int>(m_rows.size()); }
    // The number of fields.
    int GetTotalColumns() const { return static_cast<int>(m_fields.size()); }
    // Makes row nRow equal to cells, adding empty rows before it as needed.
    void AddRow(const std::vector<CString>& cells, int nRow);
    // Sets one cell, adding empty rows up to nRow and empty cells up to
    // nColumn as needed. type becomes the column's type when the column has
    // a field.
    void AddCell(LPCTSTR lpszText, int nRow, int nColumn, eFieldType type = Text);
    // Sets one cell to nValue formatted with lpszFormat.
    void AddCell(int nValue, int nRow, int nColumn, LPCTSTR lpszFormat = _T("%d"), eFieldType type = Integer);
    // Sets one cell to dValue formatted with lpszFormat.
    void AddCell(double dValue, int nRow, int nColumn, LPCTSTR lpszFormat = _T("%g"), eFieldType type = Double);
    // Sets the cell of the column named lpszColumn (a field name, or column
    // letters such as "B" when bByLetters); nothing when there is no such column.
    void AddCell(LPCTSTR lpszText, int nRow, LPCTSTR lpszColumn, BOOL bByLetters = FALSE, eFieldType type = Text);
    void AddCell(int nValue, int nRow, LPCTSTR lpszColumn, BOOL bByLetters = FALSE, LPCTSTR lpszFormat = _T("%d"),
                 eFieldType type = Integer);
    void AddCell(double dValue, int nRow, LPCTSTR lpszColumn, BOOL bByLetters = FALSE, LPCTSTR lpszFormat = _T("%g"),
                 eFieldType type = Double);
    // Copies row nRow; FALSE when there is no such row.
    BOOL ReadRow(std::vector<CString>& cells, int nRow) const;
    // Copies one cell; FALSE when the row, or the column within the row, does not exist.
    BOOL ReadCell(CString& strText, int nRow, int nColumn) const;
    // Copies the cell of the column named lpszColumn (or given by letters).
    BOOL ReadCell(CString& strText, int nRow, LPCTSTR lpszColumn, BOOL bByLetters = FALSE) const;

protected:
    // Reads the sheet's columns and its rows that have at least one non-empty
    // cell. FALSE when the database cannot be opened, the sheet is missing or
    // has no columns; the data in memory then stays as it was.
    BOOL Open(LPCTSTR lpszSheet);
    // The column index of lpszName: by name, the first field with that name
    // regardless of case (the number of fields when none has it, -1 when there
    // are no fields); by letters, the spreadsheet column ("A" 0, "B" 1, "AA" 26,
    // "IV" 255, "AAA" 702), -1 for anything but one to four letters.
    int CalculateColumnNumber(LPCTSTR lpszName, BOOL bByLetters) const;
    // The first installed ODBC driver whose name contains "Excel"; empty when none.
    static CString GetExcelDriver();
    // True when the sheet can be read (a database that cannot be opened has no sheets).
    BOOL SheetIsExists(LPCTSTR lpszSheet);
    // The field for a result column: Integer and Double for those SQL types, Text otherwise.
    static FieldCell ODBCFieldInfo2FieldCell(const CODBCFieldInfo& info);

    CString m_strConnect;                       // the connection string
    CString m_strDriver;                        // the spreadsheet driver's name
    CString m_strFile;                          // the workbook file
    CDatabase m_database;                       // open only during an operation
    std::unique_ptr<CRecordset> m_pRecordset;   // only during a load
    std::vector<FieldCell> m_fields;
    std::vector<std::vector<CString>> m_rows;

private:
    BOOL OpenDatabase();
    void SetCell(const CString& strText, int nRow, int nColumn, eFieldType type);
};
