// TiRegistry.cpp - CTiRegistry.
#include "TiRegistry.h"

#include <cwchar>
#include <vector>

namespace {

// The largest string value ReadString accepts, in bytes (4096 UTF-16 units); a longer value fails
// with ERROR_MORE_DATA from the query.
const DWORD kMaxStringBytes = 8192;
// FindValue reads into a buffer of this size only to learn whether the value exists; what it reads
// is thrown away.
const DWORD kScratchBytes = 260;

} // namespace

CTiRegistry::CTiRegistry() : m_hKey(nullptr), m_lError(ERROR_SUCCESS) {}

CTiRegistry::CTiRegistry(HKEY root, LPCTSTR subKey) : m_hKey(nullptr), m_lError(ERROR_SUCCESS)
{
    Open(root, subKey);
}

CTiRegistry::~CTiRegistry()
{
    Close();
}

// Copies status to *error when the caller gave one, but into m_lError only on failure, so
// GetLastError keeps the last failing code even after later successes; returns 1 exactly for
// ERROR_SUCCESS.
BOOL CTiRegistry::Result(LONG status, LONG* error)
{
    if (error != nullptr)
        *error = status;
    if (status != ERROR_SUCCESS)
        m_lError = status;
    return status == ERROR_SUCCESS;
}

BOOL CTiRegistry::Open(HKEY root, LPCTSTR subKey)
{
    // Closing first means a reopened object does not hold two handles; if the new open fails, the
    // object is left with no key at all.
    Close();
    HKEY key = nullptr;
    // All access is requested, so a key the caller may only read does not open.
    LONG status = ::RegOpenKeyExW(root, subKey, 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_SUCCESS)
        return Result(status, nullptr);
    m_hKey = key;
    return TRUE;
}

BOOL CTiRegistry::Close()
{
    if (m_hKey == nullptr)
        return FALSE;
    LONG status = ::RegCloseKey(m_hKey);
    // The handle is cleared even when closing fails, so it is never closed a second time.
    m_hKey = nullptr;
    return Result(status, nullptr);
}

BOOL CTiRegistry::ReadDWORD(LPCTSTR name, DWORD& value, LONG* error)
{
    // The value is read as exactly four raw bytes; its registry type is not checked, so any
    // four-byte value reads and a value of another length fails.
    return ReadByte(name, reinterpret_cast<BYTE*>(&value), sizeof(DWORD), error);
}

BOOL CTiRegistry::ReadByte(LPCTSTR name, BYTE* data, DWORD size, LONG* error)
{
    if (m_hKey == nullptr)
        return Result(ERROR_INVALID_HANDLE, error);
    DWORD type = 0;
    DWORD length = size;
    LONG status = ::RegQueryValueExW(m_hKey, name, nullptr, &type, data, &length);
    // A value shorter than size still succeeds in the query, so the length check turns it into
    // ERROR_INVALID_DATA; a longer one already fails with ERROR_MORE_DATA.
    if (status == ERROR_SUCCESS && length != size)
        status = ERROR_INVALID_DATA;
    return Result(status, error);
}

BOOL CTiRegistry::ReadString(LPCTSTR name, CString& text, LONG* error)
{
    if (m_hKey == nullptr)
        return Result(ERROR_INVALID_HANDLE, error);
    // One character more than the value may fill, so that a value stored
    // without its terminator still ends inside the buffer.
    std::vector<WCHAR> buffer(kMaxStringBytes / sizeof(WCHAR) + 1, 0);
    DWORD type = 0;
    // The query may fill only 8192 bytes, one character less than the buffer, leaving room for the
    // terminator added below.
    DWORD length = kMaxStringBytes;
    LONG status = ::RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &length);
    if (status == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ)
        status = ERROR_INVALID_DATATYPE;
    if (status != ERROR_SUCCESS)
        return Result(status, error);
    // For a value "abcd" stored without terminator (8 bytes) this writes 0 at index 4; with its
    // terminator (10 bytes) at index 5, past the stored one.
    buffer[length / sizeof(WCHAR)] = 0;
    text = buffer.data();
    return Result(status, error);
}

LPTSTR* CTiRegistry::ReadMultipleStrings(LPCTSTR name, LONG* error)
{
    CString text;
    if (!ReadString(name, text, error))
        return nullptr;
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        count += text[i] == ';';
    if (!text.IsEmpty() && text[text.GetLength() - 1] != ';')
        ++count;

    // The extra slot holds the null that ends the list for DeleteList.
    LPTSTR* list = new LPTSTR[count + 1];
    int start = 0;
    for (int item = 0; item < count; ++item) {
        int end = text.Find(';', start);
        // The last item, with no ";" after it, runs to the end of the text.
        if (end < 0)
            end = text.GetLength();
        const int length = end - start;
        list[item] = new TCHAR[length + 1];
        wmemcpy(list[item], LPCTSTR(text) + start, size_t(length));
        list[item][length] = 0;
        start = end + 1;
    }
    list[count] = nullptr;
    return list;
}

BOOL CTiRegistry::WriteDWORD(LPCTSTR name, DWORD value, LONG* error)
{
    if (m_hKey == nullptr)
        return Result(ERROR_INVALID_HANDLE, error);
    return Result(::RegSetValueExW(m_hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)),
                  error);
}

BOOL CTiRegistry::WriteString(LPCTSTR name, LPCTSTR text, LONG* error)
{
    if (m_hKey == nullptr)
        return Result(ERROR_INVALID_HANDLE, error);
    if (text == nullptr)
        text = L"";
    // The byte count includes the terminator: "abc" stores 8 bytes.
    const DWORD bytes = DWORD((wcslen(text) + 1) * sizeof(WCHAR));
    return Result(::RegSetValueExW(m_hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes), error);
}

BOOL CTiRegistry::FindValue(LPCTSTR name)
{
    if (m_hKey == nullptr)
        return Result(ERROR_INVALID_HANDLE, nullptr);
    // Failure is recorded in m_lError through Result, but no error argument is offered.
    BYTE scratch[kScratchBytes];
    DWORD length = sizeof(scratch);
    LONG status = ::RegQueryValueExW(m_hKey, name, nullptr, nullptr, scratch, &length);
    // A value longer than the scratch buffer exists all the same.
    if (status == ERROR_MORE_DATA)
        return TRUE;
    return Result(status, nullptr);
}

BOOL CTiRegistry::DeleteValue(LPCTSTR name)
{
    if (m_hKey == nullptr)
        return Result(ERROR_INVALID_HANDLE, nullptr);
    return Result(::RegDeleteValueW(m_hKey, name), nullptr);
}

BOOL CTiRegistry::DeleteValue(HKEY key, LPCTSTR name)
{
    // The static helpers work on any key handle and leave m_lError untouched.
    return ::RegDeleteValueW(key, name) == ERROR_SUCCESS;
}

BOOL CTiRegistry::DeleteKey(HKEY key, LPCTSTR subKey)
{
    return ::RegDeleteKeyW(key, subKey) == ERROR_SUCCESS;
}

BOOL CTiRegistry::CreateKey(HKEY root, LPCTSTR path, LPCTSTR name)
{
    // The two parts are joined as they stand, so path must end with its own "\".
    CString full = CString(path) + name;
    HKEY key = nullptr;
    if (::RegCreateKeyExW(root, full, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return FALSE;
    ::RegCloseKey(key);
    return TRUE;
}

void CTiRegistry::DeleteList(LPTSTR* list)
{
    if (list == nullptr)
        return;
    // Walks to the null slot; each string and then the array were allocated with new[].
    for (LPTSTR* item = list; *item != nullptr; ++item)
        delete[] *item;
    delete[] list;
}
