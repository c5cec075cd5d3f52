// TiFileFunctions.cpp - the file and folder functions of TiFileFunctions.h.
//
// Sections: folders of the application and the shell, file status, lists,
// directory trees, recycle bin.
#include "TiFileFunctions.h"

#include "TiSplitPath.h"

#include <algorithm>

#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

namespace {

// Closes a find handle however the search ends.
class FindScope
{
public:
    FindScope(LPCTSTR pattern, WIN32_FIND_DATAW& data) : m_handle(::FindFirstFileW(pattern, &data)) {}
    ~FindScope()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::FindClose(m_handle);
    }
    FindScope(const FindScope&) = delete;
    FindScope& operator=(const FindScope&) = delete;
    bool IsOpen() const { return m_handle != INVALID_HANDLE_VALUE; }
    bool Next(WIN32_FIND_DATAW& data) { return ::FindNextFileW(m_handle, &data) != FALSE; }

private:
    HANDLE m_handle;
};

bool IsDotEntry(LPCTSTR name)
{
    return lstrcmpW(name, L".") == 0 || lstrcmpW(name, L"..") == 0;
}

// The folder without trailing "\" and then "/", with one "\" appended.
CString ListFolder(LPCTSTR folder)
{
    CString result(folder);
    result.TrimRight('\\');
    result.TrimRight('/');
    return result + L'\\';
}

// Runs the search over folder + pattern and appends what keep() accepts.
template <typename Keep>
int ListEntries(LPCTSTR folder, LPCTSTR pattern, std::vector<std::wstring>& list, Keep keep)
{
    CString base = ListFolder(folder);
    WIN32_FIND_DATAW data;
    FindScope find(base + pattern, data);
    if (find.IsOpen()) {
        do {
            if (!IsDotEntry(data.cFileName))
                keep(base, data);
        } while (find.Next(data));
    }
    std::sort(list.begin(), list.end());
    return int(list.size());
}

bool IsLink(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool IsFolder(LPCTSTR path)
{
    DWORD attributes = ::GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// True for a path that names a drive or share root in any spelling ("C:",
// "C:\/", "\\server\share\", "\") or nothing at all.
bool IsRootOrEmpty(const CString& path)
{
    CString trimmed(path);
    trimmed.TrimRight(_T("\\/"));
    if (trimmed.GetLength() < 3)
        return true;
    TCHAR full[MAX_PATH];
    DWORD n = ::GetFullPathNameW(trimmed + L'\\', MAX_PATH, full, nullptr);
    if (n == 0 || n >= MAX_PATH)
        return true;
    return ::PathIsRootW(full) != FALSE;
}

BOOL RemoveTree(const CString& folder, BOOL removeSelf)
{
    CString base = ListFolder(folder);
    WIN32_FIND_DATAW data;
    {
        FindScope find(base + _T("*.*"), data);
        if (find.IsOpen()) {
            do {
                if (IsDotEntry(data.cFileName))
                    continue;
                CString entry = base + data.cFileName;
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ::DeleteFileW(entry);
                else if (IsLink(data.dwFileAttributes))
                    ::RemoveDirectoryW(entry);   // the link only, not its target
                else
                    RemoveTree(entry, TRUE);
            } while (find.Next(data));
        }
    }
    if (!removeSelf)
        return TRUE;
    CString self(folder);
    self.TrimRight(_T("\\/"));
    return ::RemoveDirectoryW(self);
}

} // namespace

// --- folders of the application and the shell -----------------------------------------------

CString WINAPI tiGetAppPath(HINSTANCE instance)
{
    TCHAR path[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(instance != nullptr ? instance : AfxGetInstanceHandle(), path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return CString();
    return CTiSplitPath::GetFullPath(path);
}

CString WINAPI tiGetSpecialFolderLocation(int folderId, HWND owner)
{
    LPITEMIDLIST items = nullptr;
    if (FAILED(::SHGetSpecialFolderLocation(owner, folderId, &items)) || items == nullptr)
        return CString();
    TCHAR path[MAX_PATH] = {};
    BOOL ok = ::SHGetPathFromIDListW(items, path);
    ::CoTaskMemFree(items);
    return ok ? CString(path) : CString();
}

// --- file status ------------------------------------------------------------------------------------

BOOL WINAPI tiGetFileStatus(LPCTSTR path)
{
    CFileStatus status;
    return CFile::GetStatus(path, status);
}

ULONGLONG WINAPI tiGetFileSize(LPCTSTR path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return 0xFFFFFFFF;
    return status.m_size;
}

BOOL WINAPI tiSetFileTime(LPCTSTR path, const FILETIME& creation, const FILETIME& lastAccess,
                          const FILETIME& lastWrite)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return FALSE;
    status.m_ctime = CTime(creation);
    status.m_atime = CTime(lastAccess);
    status.m_mtime = CTime(lastWrite);
    try {
        CFile::SetStatus(path, status);
    } catch (CFileException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// --- lists ------------------------------------------------------------------------------------------------

int WINAPI tiGetFileList(LPCTSTR folder, LPCTSTR pattern, std::vector<std::wstring>& list)
{
    return ListEntries(folder, pattern, list, [&list](const CString& base, const WIN32_FIND_DATAW& data) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            list.emplace_back(static_cast<LPCTSTR>(base + data.cFileName));
    });
}

int WINAPI tiGetFolderList(LPCTSTR folder, LPCTSTR pattern, std::vector<std::wstring>& list)
{
    return ListEntries(folder, pattern, list, [&list](const CString&, const WIN32_FIND_DATAW& data) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            list.emplace_back(data.cFileName);
    });
}

// --- directory trees ------------------------------------------------------------------------------------

BOOL WINAPI tiCreateDirectory(LPCTSTR path)
{
    CString full = CTiSplitPath::WinPathToNetPath(path);
    full.TrimRight('/');
    if (full.IsEmpty())
        return FALSE;
    full += '/';
    // Every prefix ending before a "/" in turn. Drive names ("C:"), the empty
    // prefix of a rooted path and existing folders fail harmlessly; the first
    // folder of a relative path is made like the others.
    for (int slash = full.Find('/'); slash >= 0; slash = full.Find('/', slash + 1))
        ::CreateDirectoryW(full.Left(slash), nullptr);
    return IsFolder(full);
}

BOOL WINAPI tiRemoveDirectory(LPCTSTR path, BOOL removeSelf)
{
    if (path == nullptr || IsRootOrEmpty(path))
        return FALSE;
    // A link given by name is removed as a link; what it points at is never emptied.
    CString self(path);
    self.TrimRight(_T("\\/"));
    WIN32_FIND_DATAW data;
    FindScope entry(self, data);   // the entry itself, as its folder lists it
    if (entry.IsOpen() && IsLink(data.dwFileAttributes))
        return removeSelf ? ::RemoveDirectoryW(self) : FALSE;
    return RemoveTree(path, removeSelf);
}

// --- recycle bin ----------------------------------------------------------------------------------------

BOOL WINAPI tiRecycleFile(LPCTSTR path, BOOL permanently)
{
    if (path == nullptr || *path == 0)
        return FALSE;
    // The shell takes a list of names ended by an empty one.
    CString from(path);
    int length = from.GetLength();
    LPTSTR buffer = from.GetBufferSetLength(length + 1);
    buffer[length] = 0;

    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = buffer;
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    if (!permanently)
        op.fFlags |= FOF_ALLOWUNDO;
    BOOL ok = ::SHFileOperationW(&op) == 0 && !op.fAnyOperationsAborted;
    from.ReleaseBuffer(length);
    return ok;
}
