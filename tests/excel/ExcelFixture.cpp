// ExcelFixture.cpp - folders, the driver's statement log and the driver guard.
#include "ExcelFixture.h"

#include <cstdio>

namespace {

// Each value under this key names one installed ODBC driver.
const WCHAR kDriversKey[] = L"Software\\ODBC\\ODBCINST.INI\\ODBC Drivers";

CString FromUtf8(const std::string& text)
{
    // The first call only measures the length in UTF-16 units; the second writes into the buffer.
    // Empty text gives n == 0 and an empty CString.
    int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    CString out;
    if (n > 0) {
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.GetBuffer(n), n);
        out.ReleaseBuffer(n);
    }
    return out;
}

// The log escapes backslashes and line breaks so that each entry is one line.
std::string Unescape(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        char c = line[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Deletes every file directly in dir and then the folder itself. Failures are ignored, including
// when the folder does not exist.
void RemoveTree(const CString& dir)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(dir + L"\\*", &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            ::DeleteFileW(dir + L"\\" + data.cFileName);
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(dir);
}

} // namespace

void ExcelTest::SetUp()
{
    // The process id together with this counter gives each test in a run its own name, e.g.
    // orbal-excel-1234-3. RemoveTree first clears a leftover of that name so that CreateDirectory
    // can succeed.
    static int s_nFolder = 0;
    WCHAR szTemp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, szTemp);
    m_strDir.Format(L"%sorbal-excel-%lu-%d", szTemp, ::GetCurrentProcessId(), ++s_nFolder);
    RemoveTree(m_strDir);
    ASSERT_TRUE(::CreateDirectoryW(m_strDir, nullptr));
}

void ExcelTest::TearDown()
{
    RemoveTree(m_strDir);
}

CString ExcelTest::Path(LPCTSTR lpszName) const
{
    return m_strDir + L"\\" + lpszName;
}

std::vector<CString> ExcelTest::Log(LPCTSTR lpszWorkbook) const
{
    std::vector<CString> entries;
    // The driver keeps its log in a file named after the workbook plus ".log". A missing file
    // simply gives no entries.
    FILE* f = _wfopen(Path(lpszWorkbook) + L".log", L"rb");
    if (f == nullptr)
        return entries;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    fclose(f);
    // Splits on '\n'. A final newline adds no empty entry. Example: "A\nB\n" gives "A" (start 0,
    // end 1), then "B" (start 2, end 3), then start 4 equals the size and the loop stops.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        entries.push_back(FromUtf8(Unescape(text.substr(start, end - start))));
        start = end + 1;
    }
    return entries;
}

std::vector<CString> ExcelTest::Statements(LPCTSTR lpszWorkbook) const
{
    std::vector<CString> statements;
    for (const CString& entry : Log(lpszWorkbook)) {
        // "EXEC " is 5 characters, so Mid(5) leaves only the SQL text.
        if (entry.Left(5) == L"EXEC ")
            statements.push_back(entry.Mid(5));
    }
    return statements;
}

std::vector<CString> ExcelTest::Steps(LPCTSTR lpszWorkbook) const
{
    std::vector<CString> steps;
    for (const CString& entry : Log(lpszWorkbook)) {
        // The CONNECT entries are dropped because they contain the per-test folder path.
        if (entry.Left(8) != L"CONNECT ")
            steps.push_back(entry);
    }
    return steps;
}

void ExcelTest::ClearLog(LPCTSTR lpszWorkbook) const
{
    ::DeleteFileW(Path(lpszWorkbook) + L".log");
}

HiddenExcelDrivers::HiddenExcelDrivers()
{
    HKEY key;
    // If the key cannot be opened, m_names stays empty and the destructor puts nothing back.
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDriversKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    WCHAR szName[256];
    for (DWORD i = 0;; ++i) {
        DWORD cchName = _countof(szName);
        if (::RegEnumValueW(key, i, szName, &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        if (wcsstr(szName, L"Excel") != nullptr)
            m_names.push_back(szName);
    }
    // Values are deleted only after enumeration ends, because deleting during RegEnumValueW would
    // shift the indexes still to be read.
    for (const std::wstring& name : m_names)
        ::RegDeleteValueW(key, name.c_str());
    ::RegCloseKey(key);
}

HiddenExcelDrivers::~HiddenExcelDrivers()
{
    HKEY key;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDriversKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return;
    // Every hidden driver is written back with the text "Installed". The size includes the
    // terminating null, as REG_SZ data requires.
    static const WCHAR kInstalled[] = L"Installed";
    for (const std::wstring& name : m_names)
        ::RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kInstalled), sizeof(kInstalled));
    ::RegCloseKey(key);
}

void Fill(CTiSimpleExcel& excel, const SheetData& data)
{
    // Clears earlier fields and rows first, so the object holds exactly data. Row i goes to index
    // i.
    excel.DeleteData();
    excel.SetFields(data.fields);
    for (size_t i = 0; i < data.rows.size(); ++i)
        excel.AddRow(data.rows[i], static_cast<int>(i));
}
