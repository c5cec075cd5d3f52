// TiRegistry.h - a thin wrapper over one open registry key.
//
// Classes: CTiRegistry.
#pragma once

#include <afx.h>

// Holds one open key and the last system error code. Reads and writes return
// 1 on success and 0 on failure (also when no key is open); the optional error
// argument receives the system error code.
class AFX_EXT_CLASS CTiRegistry
{
public:
// Constructors
    CTiRegistry();
    // Opens subKey of root.
    CTiRegistry(HKEY root, LPCTSTR subKey);
    virtual ~CTiRegistry();
    CTiRegistry(const CTiRegistry&) = delete;
    CTiRegistry& operator=(const CTiRegistry&) = delete;

// Attributes
    BOOL IsOpen() const { return m_hKey != nullptr; }
    HKEY GetKey() const { return m_hKey; }
    // The system error code of the last call that failed.
    LONG GetLastError() const { return m_lError; }

// Opening and closing
    // Closes any open key and opens subKey with all access.
    BOOL Open(HKEY root, LPCTSTR subKey);
    // 1 when a key was open and closed cleanly.
    BOOL Close();

// Values of the open key
    BOOL ReadDWORD(LPCTSTR name, DWORD& value, LONG* error = nullptr);
    // Reads exactly size bytes into data.
    BOOL ReadByte(LPCTSTR name, BYTE* data, DWORD size, LONG* error = nullptr);
    // Reads a string of up to 8192 bytes; longer values fail with ERROR_MORE_DATA.
    BOOL ReadString(LPCTSTR name, CString& text, LONG* error = nullptr);
    // Reads a string and splits it at every ";" into a null-terminated array of
    // new strings (a trailing ";" makes no empty last item, an empty value no
    // item); null on failure. Free it with DeleteList.
    LPTSTR* ReadMultipleStrings(LPCTSTR name, LONG* error = nullptr);
    BOOL WriteDWORD(LPCTSTR name, DWORD value, LONG* error = nullptr);
    // Writes a string value with its terminator.
    BOOL WriteString(LPCTSTR name, LPCTSTR text, LONG* error = nullptr);
    // Whether the value exists, whatever its length.
    BOOL FindValue(LPCTSTR name);
    BOOL DeleteValue(LPCTSTR name);

// Helpers on any key
    static BOOL DeleteValue(HKEY key, LPCTSTR name);
    // Deletes subKey of key; it must have no subkeys.
    static BOOL DeleteKey(HKEY key, LPCTSTR subKey);
    // Creates (or opens) the key path + name of root and closes it again.
    static BOOL CreateKey(HKEY root, LPCTSTR path, LPCTSTR name);
    // Frees a list from ReadMultipleStrings.
    static void DeleteList(LPTSTR* list);

private:
    BOOL Result(LONG status, LONG* error);

    HKEY m_hKey;
    LONG m_lError;
};
