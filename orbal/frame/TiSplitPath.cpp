// TiSplitPath.cpp - CTiSplitPath.
#include "TiSplitPath.h"

#include <cstdlib>
#include <cwchar>

CTiSplitPath::CTiSplitPath(LPCTSTR path)
{
    SplitPath(path);
}

void CTiSplitPath::SplitPath(LPCTSTR path)
{
    // All four parts are cleared first, so a null path leaves every part empty rather than holding
    // the previous path's parts.
    wmemset(m_szDrive, 0, _countof(m_szDrive));
    wmemset(m_szDir, 0, _countof(m_szDir));
    wmemset(m_szFileName, 0, _countof(m_szFileName));
    wmemset(m_szExt, 0, _countof(m_szExt));
    if (path == nullptr)
        return;
    // _wsplitpath_s refuses a part that does not fit; a path that long has no
    // meaningful split, so its parts stay empty.
    if (_wsplitpath_s(path, m_szDrive, _countof(m_szDrive), m_szDir, _countof(m_szDir), m_szFileName,
                      _countof(m_szFileName), m_szExt, _countof(m_szExt)) != 0) {
        // A failed split may already have filled some parts, so every part is emptied again.
        m_szDrive[0] = m_szDir[0] = m_szFileName[0] = m_szExt[0] = 0;
    }
}

// For "C:\a\b.txt" this gives "C:\a\".
CString CTiSplitPath::GetFullPath() const { return CString(m_szDrive) + m_szDir; }

CString CTiSplitPath::GetFullName() const { return CString(m_szFileName) + m_szExt; }

CString CTiSplitPath::GetDrive(LPCTSTR path) { return CTiSplitPath(path).GetDrive(); }
CString CTiSplitPath::GetDir(LPCTSTR path) { return CTiSplitPath(path).GetDir(); }
CString CTiSplitPath::GetFileName(LPCTSTR path) { return CTiSplitPath(path).GetFileName(); }
CString CTiSplitPath::GetExt(LPCTSTR path) { return CTiSplitPath(path).GetExt(); }
CString CTiSplitPath::GetFullPath(LPCTSTR path) { return CTiSplitPath(path).GetFullPath(); }
CString CTiSplitPath::GetFullName(LPCTSTR path) { return CTiSplitPath(path).GetFullName(); }

CString CTiSplitPath::UnionPathFile(LPCTSTR folder, LPCTSTR file, LPCTSTR separator)
{
    CString path(folder);
    if (path.IsEmpty())
        return CString(file);
    // Trailing "/" and then "\" are trimmed before one separator is added: "C:\tmp\" with file "x"
    // and "\" gives "C:\tmp\x".
    path.TrimRight('/');
    path.TrimRight('\\');
    return path + separator + file;
}

CString CTiSplitPath::WinPathToNetPath(LPCTSTR path)
{
    CString result(path);
    result.Replace('\\', '/');
    return result;
}

CString CTiSplitPath::NetPathToWinPath(LPCTSTR path)
{
    CString result(path);
    result.Replace('/', '\\');
    return result;
}

int CTiSplitPath::GetFolderList(LPCTSTR path, CStringArray& array)
{
    CString rest = WinPathToNetPath(path);
    rest.Trim('/');
    // The added "/" lets the loop below find the end of the last segment.
    rest += '/';
    CString prefix(_T("/"));
    int start = 0;
    for (int slash = rest.Find('/'); slash >= 0; slash = rest.Find('/', start)) {
        // Empty segments from doubled separators are skipped: "a\\b" gives "/a/" and "/a/b/".
        // Items are appended to array, which is not cleared, and the total size is returned.
        if (slash > start) {
            prefix += rest.Mid(start, slash - start + 1);
            array.Add(prefix);
        }
        start = slash + 1;
    }
    return int(array.GetSize());
}

CString CTiSplitPath::Url_GetFileName(LPCTSTR url, LPCTSTR folder, CString& fileName)
{
    // A name the caller already has is kept; otherwise the url's name and extension are taken and
    // written back.
    if (fileName.IsEmpty())
        fileName = GetFullName(url);
    return UnionPathFile(folder, fileName, _T("\\"));
}

CString CTiSplitPath::Ftp_ParseUrl(LPCTSTR url)
{
    CString path(url);
    CString lower(path);
    lower.MakeLower();
    if (lower.Find(_T("ftp://")) >= 0)
        path = path.Mid(6);
    path.Replace('\\', '/');
    int slash = path.Find('/');
    if (slash > 0)
        path = path.Mid(slash);
    path.TrimRight('/');
    return path;
}

CString CTiSplitPath::Ftp_ParseFolderAndFile(LPCTSTR url, CString& folder)
{
    CString path = Ftp_ParseUrl(url);
    int slash = path.ReverseFind('/');
    // For "/dir/f.txt", folder is "/dir/" and "f.txt" is returned; with no "/" folder is empty and
    // the whole path is returned.
    folder = path.Left(slash + 1);
    return path.Mid(slash + 1);
}
