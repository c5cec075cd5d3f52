// TiHttpPostFile.cpp - CTiHttpPostFile: the multipart body and its upload.
#include "net/TiHttpPostFile.h"

#include "net/TiHttpClient.h"

#include <memory>
#include <string>

namespace {

// Converts with the ANSI code page at the exact length and adds no terminator. An empty text gives
// an empty string.
std::string ToAnsi(const CString& text)
{
    int length = ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    std::string out(length > 0 ? length : 0, '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text, text.GetLength(), out.data(), length, nullptr, nullptr);
    return out;
}

// The base name of a local path: the server learns nothing of the folders.
CString BaseName(LPCTSTR path)
{
    CString name = path;
    int slash = std::max(name.ReverseFind(_T('\\')), name.ReverseFind(_T('/')));
    return name.Mid(slash + 1);
}

} // namespace

const TCHAR CTiHttpPostFile::kBoundary[] = _T("---------------------------7b4a6d158c9");

CTiHttpPostFile::CTiHttpPostFile() : m_strContentType(_T("application/x-zip-compressed")) {}

// The header names the boundary bare, while the body parts put "--" before it.
CString CTiHttpPostFile::MakeRequestHeaders(LPCTSTR pstrBoundary) const
{
    CString headers;
    headers.Format(_T("Content-Type: multipart/form-data; boundary=%s\r\n"), pstrBoundary);
    return headers;
}

// The blank line ends the part headers, and the file's raw bytes follow directly after it.
CString CTiHttpPostFile::MakePrePostData(LPCTSTR pstrBoundary, LPCTSTR pstrFileName) const
{
    CString text;
    text.Format(_T("--%s\r\nContent-Disposition: form-data; name=\"upfile\"; filename=\"%s\"\r\n")
                _T("Content-Type: %s\r\n\r\n"),
                pstrBoundary, pstrFileName, static_cast<LPCTSTR>(m_strContentType));
    return text;
}

// The leading CRLF ends the file's bytes. Then come the "Upload" field, the custom part and the
// closing "--boundary--".
CString CTiHttpPostFile::MakeEndPostData(LPCTSTR pstrBoundary)
{
    CString text;
    text.Format(_T("\r\n--%s\r\nContent-Disposition: form-data; name=\"Upload\"\r\n\r\nEnd\r\n"), pstrBoundary);
    text += AddMyCustomData(pstrBoundary);
    text += _T("--");
    text += pstrBoundary;
    text += _T("--\r\n");
    return text;
}

// An extra form field placed before the closing delimiter.
CString CTiHttpPostFile::AddMyCustomData(LPCTSTR pstrBoundary)
{
    CString text;
    text.Format(_T("--%s\r\nContent-Disposition: form-data; name=\"Company\"\r\n\r\nVantorel\r\n"), pstrBoundary);
    return text;
}

// Every step returns FALSE on failure, including any server status of 400 or more. The local file
// is closed by its guard on every path.
BOOL CTiHttpPostFile::PostFile(LPCTSTR pstrUrl, LPCTSTR pstrLocalFile, CString& strAnswer,
                               LPCTSTR pstrContentType)
{
    if (pstrContentType != nullptr)
        m_strContentType = pstrContentType;

    HANDLE hLocal = ::CreateFileW(pstrLocalFile, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hLocal == INVALID_HANDLE_VALUE)
        return FALSE;
    std::unique_ptr<void, decltype(&::CloseHandle)> localGuard(hLocal, &::CloseHandle);

    const std::string lead = ToAnsi(MakePrePostData(kBoundary, BaseName(pstrLocalFile)));
    const std::string trail = ToAnsi(MakeEndPostData(kBoundary));
    LARGE_INTEGER fileSize{};
    // SendRequestEx takes a 32-bit total, so a file whose body with its lead and trail would pass
    // 4 GiB is refused before connecting.
    if (!::GetFileSizeEx(hLocal, &fileSize) || static_cast<ULONGLONG>(fileSize.QuadPart) + lead.size() + trail.size() > 0xFFFFFFFFull)
        return FALSE;
    const DWORD total = static_cast<DWORD>(fileSize.QuadPart + lead.size() + trail.size());

    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(pstrUrl, service, server, object, port))
        return FALSE;

    try {
        // The upload uses its own session with the preconfigured access, not the engine's session.
        CInternetSession session(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS);
        std::unique_ptr<CHttpConnection> pConnection(session.GetHttpConnection(server, port));
        std::unique_ptr<CHttpFile> pFile(
            pConnection->OpenRequest(HTTP_VERB_POST, object, nullptr, 1, nullptr, nullptr,
                                     INTERNET_FLAG_EXISTING_CONNECT));
        if (!pFile->AddRequestHeaders(MakeRequestHeaders(kBoundary), HTTP_ADDREQ_FLAG_ADD_IF_NEW))
            return FALSE;
        // Announces the exact body length up front. The bytes written afterwards must add up to
        // total.
        pFile->SendRequestEx(total, HSR_SYNC | HSR_INITIATE);
        pFile->Write(lead.data(), static_cast<UINT>(lead.size()));
        BYTE buffer[4096];
        DWORD read = 0;
        // Ends at end of file, when read is 0, or when ReadFile fails.
        while (::ReadFile(hLocal, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            pFile->Write(buffer, read);
        pFile->Write(trail.data(), static_cast<UINT>(trail.size()));
        pFile->EndRequest(HSR_SYNC);

        DWORD status = 0;
        if (!pFile->QueryInfoStatusCode(status) || status >= 400)
            return FALSE;
        tiReadInternetAnswer(*pFile, strAnswer);
        return TRUE;
    } catch (CInternetException* e) {
        e->Delete();
        return FALSE;
    }
}
