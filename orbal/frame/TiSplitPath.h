// TiSplitPath.h - splitting and joining paths: local, network-style and FTP URLs.
//
// Classes: CTiSplitPath.
#pragma once

#include <afx.h>
#include <afxcoll.h>

// The four parts of one path as the C runtime's _wsplitpath gives them: the
// directory keeps its trailing separator, the extension its leading dot. The
// static members work on a temporary split of their argument.
class AFX_EXT_CLASS CTiSplitPath
{
public:
// Constructors
    // Splits path; a null path leaves every part empty.
    explicit CTiSplitPath(LPCTSTR path = nullptr);
    virtual ~CTiSplitPath() = default;

// Attributes
    CString GetDrive() const { return m_szDrive; }
    CString GetDir() const { return m_szDir; }
    CString GetFileName() const { return m_szFileName; }
    CString GetExt() const { return m_szExt; }
    // Drive and directory.
    CString GetFullPath() const;
    // File name and extension.
    CString GetFullName() const;

// Operations
    // Splits path into the four parts; a null path empties them.
    void SplitPath(LPCTSTR path);

// Helpers on one path
    static CString GetDrive(LPCTSTR path);
    static CString GetDir(LPCTSTR path);
    static CString GetFileName(LPCTSTR path);
    static CString GetExt(LPCTSTR path);
    static CString GetFullPath(LPCTSTR path);
    static CString GetFullName(LPCTSTR path);

    // folder without its trailing "/" and then "\" characters, separator, file;
    // just file when folder is empty.
    static CString UnionPathFile(LPCTSTR folder, LPCTSTR file, LPCTSTR separator = _T("\\"));
    // Every "\" turned into "/".
    static CString WinPathToNetPath(LPCTSTR path);
    // Every "/" turned into "\".
    static CString NetPathToWinPath(LPCTSTR path);
    // Appends the growing folder prefixes of path, each starting and ending
    // with "/" (a/b/c gives /a/, /a/b/, /a/b/c/); returns the array's size.
    static int GetFolderList(LPCTSTR path, CStringArray& array);
    // The local file for a download: when fileName is empty it becomes the file
    // name and extension of url; returns UnionPathFile(folder, fileName, "\").
    static CString Url_GetFileName(LPCTSTR url, LPCTSTR folder, CString& fileName);
    // The path part of an FTP URL (host removed, "/" separators, no trailing "/").
    static CString Ftp_ParseUrl(LPCTSTR url);
    // Splits Ftp_ParseUrl(url) at its last "/": folder receives everything up
    // to and including it; returns the file name after it.
    static CString Ftp_ParseFolderAndFile(LPCTSTR url, CString& folder);

private:
    TCHAR m_szDrive[256];
    TCHAR m_szDir[MAX_PATH];
    TCHAR m_szFileName[MAX_PATH];
    TCHAR m_szExt[MAX_PATH];
};
