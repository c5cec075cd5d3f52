// FileDialog.cpp - CCommonDialog and CFileDialog over the system's Open and
// Save As dialogs.
#include "afxdlgs.h"

#include <cwchar>

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)
IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }

namespace {

// The folder and the names of a multiple selection: "folder\0name\0name\0\0".
bool IsMultipleSelection(const OPENFILENAME& ofn)
{
    LPCTSTR psz = ofn.lpstrFile;
    // The string after the first terminator is non-empty only when several names were chosen. For
    // "C:\dir", "a.txt", "b.txt" the first length is 6 and psz[7] is 'a'.
    return (ofn.Flags & OFN_ALLOWMULTISELECT) && psz != nullptr && *psz != 0 && psz[std::wcslen(psz) + 1] != 0;
}

CString Join(const CString& folder, LPCTSTR lpszName)
{
    // A separator is added unless the folder already ends in one. "C:\dir" with "a.txt" gives
    // "C:\dir\a.txt", while "C:\" gives "C:\a.txt". An empty folder returns just the name.
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != _T('\\'))
        return folder + _T('\\') + lpszName;
    return folder + lpszName;
}

} // namespace

// The last two parameters are ignored. lstrcpynW cuts a longer initial name to fit _MAX_PATH
// characters, terminator included.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt)
{
    m_szFileName[0] = 0;
    m_szFileTitle[0] = 0;
    if (lpszFileName != nullptr)
        lstrcpynW(m_szFileName, lpszFileName, _MAX_PATH);

    // The filter ends with two terminators however the caller ended it.
    if (lpszFilter != nullptr && *lpszFilter != 0) {
        const int nLength = lstrlenW(lpszFilter);
        LPTSTR psz = m_strFilter.GetBufferSetLength(nLength + 1);
        std::wmemcpy(psz, lpszFilter, static_cast<size_t>(nLength));
        psz[nLength] = 0;
        // Each '|' becomes a terminator, so "Text|*.txt" becomes "Text", "*.txt" plus the extra
        // zero. ReleaseBuffer with an explicit length keeps the embedded zeros inside the string's
        // length.
        for (int i = 0; i < nLength; ++i) {
            if (psz[i] == _T('|'))
                psz[i] = 0;
        }
        m_strFilter.ReleaseBuffer(nLength + 1);
    }

    m_ofn = {};
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hInstance = AfxGetInstanceHandle();
    // lpstrFilter and lpstrDefExt point into member strings, so those strings must not change
    // while m_ofn is in use. An empty filter passes null.
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strFilter);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = _MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = _MAX_FNAME + _MAX_EXT;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strDefExt);
    // OFN_EXPLORER is always added, so a multiple selection comes back as the nul-separated list
    // that IsMultipleSelection and GetNextPathName parse.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = GetSafeOwner_(m_pParentWnd->GetSafeHwnd(), nullptr);
    const BOOL bChosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // Any FALSE from the system call becomes IDCANCEL, whether the user cancelled or the call
    // failed.
    return bChosen ? IDOK : IDCANCEL;
}

// For a multiple selection this returns only the first string, which is the folder.
CString CFileDialog::GetPathName() const { return m_ofn.lpstrFile != nullptr ? CString(m_ofn.lpstrFile) : CString(); }

CString CFileDialog::GetFileName() const
{
    const CString path = GetPathName();
    // ReverseFind gives -1 when there is no backslash, so Mid(0) returns the whole path.
    return path.Mid(path.ReverseFind(_T('\\')) + 1);
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    const int nDot = name.ReverseFind(_T('.'));
    // Only the last dot counts: "archive.tar.gz" gives "gz", and a name with no dot gives an empty
    // string.
    return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int nDot = name.ReverseFind(_T('.'));
    // With the last dot as the cut, "archive.tar.gz" gives "archive.tar". A name with no dot comes
    // back whole.
    return nDot >= 0 ? name.Left(nDot) : name;
}

CString CFileDialog::GetFolderPath() const
{
    const CString path = GetPathName();
    if (IsMultipleSelection(m_ofn))
        return path;
    const int nSlash = path.ReverseFind(_T('\\'));
    // "C:\dir\a.txt" gives "C:\dir" and "C:\a.txt" gives "C:". A path with no backslash gives an
    // empty string.
    return nSlash >= 0 ? path.Left(nSlash) : CString();
}

POSITION CFileDialog::GetStartPosition() const
{
    LPTSTR psz = m_ofn.lpstrFile;
    // POSITION is a raw pointer into the file buffer. An empty buffer yields no starting position.
    return psz != nullptr && *psz != 0 ? reinterpret_cast<POSITION>(psz) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    auto psz = reinterpret_cast<LPCTSTR>(pos);
    if (psz == nullptr)
        return CString();
    if (!IsMultipleSelection(m_ofn)) {
        pos = nullptr;
        // A single selection is the whole path, and iteration ends after it.
        return psz;
    }
    const CString folder = m_ofn.lpstrFile;
    // Only the first call stands on the folder, so it skips past the folder to the first name.
    if (psz == m_ofn.lpstrFile)
        psz += folder.GetLength() + 1;
    const CString name = psz;
    LPCTSTR pszNext = psz + name.GetLength() + 1;
    // Trace with "C:\dir", "a.txt", "b.txt". The first call returns "C:\dir\a.txt" and leaves pos
    // at "b.txt". The second call returns "C:\dir\b.txt" and, reaching the closing empty string,
    // sets pos to null.
    pos = *pszNext != 0 ? reinterpret_cast<POSITION>(const_cast<LPTSTR>(pszNext)) : nullptr;
    return Join(folder, name);
}
