// ExcelFixture.h - what the spreadsheet tests share: a fresh folder per test
// for its workbooks, the statement log the test driver keeps beside each
// workbook, and a guard that hides the spreadsheet driver from the installer.
#pragma once

#include <Orbal.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Gives each test its own empty folder under the temporary folder.
class ExcelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A file in the test's folder.
    CString Path(LPCTSTR lpszName) const;
    // Every entry the driver logged for the workbook, oldest first; empty when none.
    std::vector<CString> Log(LPCTSTR lpszWorkbook) const;
    // The statements the driver received for the workbook ("EXEC " entries, without the prefix).
    std::vector<CString> Statements(LPCTSTR lpszWorkbook) const;
    // The log without its CONNECT entries, whose text depends on the folder.
    std::vector<CString> Steps(LPCTSTR lpszWorkbook) const;
    // Forgets what the driver logged so far for the workbook.
    void ClearLog(LPCTSTR lpszWorkbook) const;

    CString m_strDir;
};

// Exposes the protected members the tests look at.
class ExcelProbe : public CTiSimpleExcel
{
public:
    using CTiSimpleExcel::CTiSimpleExcel;
    using CTiSimpleExcel::CalculateColumnNumber;
    using CTiSimpleExcel::SheetIsExists;
    const CString& ConnectString() const { return m_strConnect; }
};

// Removes every driver whose name contains "Excel" from the Wine registry's
// installed-driver list for its lifetime, and puts them back at the end.
class HiddenExcelDrivers
{
public:
    HiddenExcelDrivers();
    ~HiddenExcelDrivers();

private:
    std::vector<std::wstring> m_names;
};

// The fields and rows of a sheet as tests write them.
struct SheetData
{
    std::vector<CTiSimpleExcel::FieldCell> fields;
    std::vector<std::vector<CString>> rows;
};

// Fills an in-memory sheet.
void Fill(CTiSimpleExcel& excel, const SheetData& data);
