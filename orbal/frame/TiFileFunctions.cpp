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

CString FullPath(const CString& path)
{
    const DWORD needed = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0)
        return CString();
    CString full;
    const DWORD n = ::GetFullPathNameW(path, needed, full.GetBuffer(static_cast<int>(needed)), nullptr);
    full.ReleaseBuffer(n < needed ? static_cast<int>(n) : 0);
    return full;
}

bool StartsWithNoCase(const CString& text, LPCTSTR prefix)
{
    const int length = lstrlenW(prefix);
    return text.GetLength() >= length && text.Left(length).CompareNoCase(prefix) == 0;
}

// The volume that holds path as the platform names it ("C:\", "C:\mnt" for
// a folder that is a mount point, "\\server\share" for a share), without
// trailing separators; empty when the platform cannot say.
CString VolumeOf(const CString& path)
{
    TCHAR volume[MAX_PATH + 1] = {};
    CString result;
    if (::GetVolumePathNameW(path, volume, MAX_PATH + 1))
        result = volume;
    else if (::PathIsUNCW(path)) {
        // Wine answers no share path: the share is the UNC root of the path.
        const int length = path.GetLength();
        CString root(path);
        ::PathStripToRootW(root.GetBuffer(length));
        root.ReleaseBuffer();
        result = root;
    }
    result.TrimRight(_T("\\/"));
    return result;
}

// The folder that tiRemoveDirectory may empty, in the form that was checked:
// the full Win32 path of an existing folder that is neither a volume root, a
// mount point nor a share root, in whatever spelling path gives it ("\\?\",
// "\\.\", "\\?\UNC\", "/", "." and ".." segments, trailing separators).
// A path given with a "\\?\" prefix keeps one, for long paths. Empty when
// the path is refused.
CString RemovableFolder(LPCTSTR path)
{
    CString full = FullPath(path);
    if (full.IsEmpty())
        return CString();
    // Device prefixes are taken off so that the platform resolves the rest
    // like any path; a device or volume name other than a drive is refused.
    bool longForm = false;
    CString plain = full;
    if (StartsWithNoCase(full, _T("\\\\?\\UNC\\")) || StartsWithNoCase(full, _T("\\\\.\\UNC\\"))) {
        plain = _T("\\\\") + full.Mid(8);
        longForm = full[2] == '?';
    }
    else if (StartsWithNoCase(full, _T("\\\\?\\")) || StartsWithNoCase(full, _T("\\\\.\\"))) {
        plain = full.Mid(4);
        if (plain.GetLength() < 2 || plain[1] != ':')
            return CString();
        if (plain.GetLength() == 2)
            plain += '\\';
        longForm = full[2] == '?';
    }
    plain = FullPath(plain);
    CString trimmed(plain);
    trimmed.TrimRight(_T("\\/"));
    if (plain.IsEmpty() || ::PathIsRootW(plain) || trimmed.GetLength() < 3)
        return CString();
    const CString volume = VolumeOf(plain);
    if (volume.IsEmpty() || volume.CompareNoCase(trimmed) == 0)
        return CString();
    if (!IsFolder(trimmed))
        return CString();   // missing, unreachable or a file
    if (!longForm)
        return trimmed;
    return ::PathIsUNCW(trimmed) ? _T("\\\\?\\UNC\\") + trimmed.Mid(2) : _T("\\\\?\\") + trimmed;
}

// Deletes what folder holds, and folder itself when removeSelf is set;
// whether everything went.
bool RemoveTree(const CString& folder, BOOL removeSelf)
{
    const CString base = ListFolder(folder);
    bool removed = true;
    WIN32_FIND_DATAW data;
    {
        FindScope find(base + _T("*.*"), data);
        if (find.IsOpen()) {
            do {
                if (IsDotEntry(data.cFileName))
                    continue;
                const CString entry = base + data.cFileName;
                bool ok;
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ok = ::DeleteFileW(entry) != FALSE;
                else if (IsLink(data.dwFileAttributes))
                    ok = ::RemoveDirectoryW(entry) != FALSE;   // the link or mount only, never its target
                else
                    ok = RemoveTree(entry, TRUE);
                removed = removed && ok;
            } while (find.Next(data));
        }
    }
    return removeSelf ? ::RemoveDirectoryW(folder) != FALSE : removed;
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
    // A relative folder is resolved first, so that every entry is a full path.
    const CString full = folder != nullptr && *folder != 0 ? FullPath(folder) : CString();
    return ListEntries(full.IsEmpty() ? folder : static_cast<LPCTSTR>(full), pattern, list, [&list](const CString& base, const WIN32_FIND_DATAW& data) {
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
    if (path == nullptr || *path == 0)
        return FALSE;
    const CString folder = RemovableFolder(path);
    if (folder.IsEmpty())
        return FALSE;
    // A link given by name is removed as a link; what it points at is never emptied.
    WIN32_FIND_DATAW data;
    FindScope entry(folder, data);   // the entry itself, as its folder lists it
    if (entry.IsOpen() && IsLink(data.dwFileAttributes))
        return removeSelf ? ::RemoveDirectoryW(folder) : FALSE;
    return RemoveTree(folder, removeSelf);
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
