// TiHttpPostFile.h - uploads one local file as an HTTP POST with a
// multipart/form-data body, in the caller's thread.
//
// Classes: CTiHttpPostFile.
//
// The body carries the file in the field "upfile" (with its base name as the
// file name), a field "Upload" with the value "End", the fields returned by
// AddMyCustomData ("Company" = "Vantorel" by default) and the closing
// delimiter. Texts are sent in the system's ANSI code page.
#pragma once

#include <afxinet.h>

class AFX_EXT_CLASS CTiHttpPostFile
{
public:
    // The content type announced for the file is "application/x-zip-compressed".
    CTiHttpPostFile();
    CTiHttpPostFile(const CTiHttpPostFile& other) = default;
    CTiHttpPostFile& operator=(const CTiHttpPostFile& other) = default;
    virtual ~CTiHttpPostFile() = default;

    // Posts the file to the address and appends the server's answer to
    // strAnswer. A non-null content type replaces the stored one for this and
    // later uploads. 1 when the server answered below 400, else 0.
    BOOL PostFile(LPCTSTR pstrUrl, LPCTSTR pstrLocalFile, CString& strAnswer, LPCTSTR pstrContentType = nullptr);

    CString GetContentType() const { return m_strContentType; }

    // The boundary between the parts.
    static const TCHAR kBoundary[];

protected:
    // "Content-Type: multipart/form-data; boundary=..." and CRLF.
    CString MakeRequestHeaders(LPCTSTR pstrBoundary) const;
    // The text before the file's bytes: delimiter and the file part's headers.
    CString MakePrePostData(LPCTSTR pstrBoundary, LPCTSTR pstrFileName) const;
    // The text after the file's bytes: the "Upload" field, AddMyCustomData and
    // the closing delimiter.
    CString MakeEndPostData(LPCTSTR pstrBoundary);
    // More form fields after "Upload", each beginning with "--" boundary CRLF.
    virtual CString AddMyCustomData(LPCTSTR pstrBoundary);

protected:
    CString m_strContentType;
};
