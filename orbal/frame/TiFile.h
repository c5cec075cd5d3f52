// TiFile.h - a binary file stream that starts with the library's 184-byte header.
//
// Classes: CTiFile (with its header record CTiFile::_TIFILEHEAD).
#pragma once

#include <afx.h>

#include <cstddef>
#include <fstream>

// A narrow file stream (input and output on one file) with a fixed header:
// a flag naming the kind of file, two reserved texts, a version and a hold
// size the application reserves after the header. Failures show in the
// stream state.
class AFX_EXT_CLASS CTiFile : public std::fstream
{
public:
    // The header exactly as stored: 184 bytes, little-endian numbers, wide
    // texts zero-padded and always terminated inside their fields.
    struct _TIFILEHEAD
    {
        WCHAR szFlag[21];        // offset 0: up to 20 characters
        WCHAR szText1[33];       // offset 42: up to 32 characters
        WCHAR szText2[34];       // offset 108: up to 33 characters
        DWORD dwVersion;         // offset 176
        DWORD dwHoldSize;        // offset 180
    };

    static const int HeadSize = 184;

// Constructors
    CTiFile();
    // Opens path with the standard stream's open mode.
    CTiFile(const char* path, std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out |
                                                              std::ios_base::binary);
    CTiFile(LPCWSTR path, std::ios_base::openmode mode = std::ios_base::in | std::ios_base::out |
                                                         std::ios_base::binary);
    virtual ~CTiFile() = default;

// Header in memory
    // Zero-fills the header and stores the fields; texts longer than their
    // fields are cut. A null text leaves its field empty.
    void SetHeadInfo(LPCWSTR flag, DWORD version, DWORD holdSize, LPCWSTR text1 = nullptr,
                     LPCWSTR text2 = nullptr);
    _TIFILEHEAD GetHeadInfo() const { return m_head; }
    CString GetFlag() const { return m_head.szFlag; }
    DWORD GetVersion() const { return m_head.dwVersion; }
    DWORD GetHoldSize() const { return m_head.dwHoldSize; }
    // 184 + hold size: where the application's data starts.
    ULONGLONG GetHeadEndPos() const { return HeadSize + ULONGLONG(m_head.dwHoldSize); }
    // Exact comparisons with the header's fields.
    BOOL CheckFlag(LPCWSTR flag) const;
    BOOL CheckVersion(DWORD version) const { return m_head.dwVersion == version; }

// Header on disk
    // Reads the 184 header bytes at the current position. 0 when they cannot
    // be read, or when flag is given and differs from the stored flag; the
    // file is then closed and the stream left failed.
    BOOL ReadHeadInfo(LPCWSTR flag = nullptr);
    // Writes the 184 header bytes at the current position; 0 when the stream failed.
    BOOL WriteHeadInfo();

// Wide text in the data
    // Reads count bytes and makes them a wide string (count / 2 characters);
    // returns the bytes read, 0 when the stream failed or reached its end.
    int ReadPro(CString& text, int count);
    // Writes the first count characters of text (2 x count bytes, zero-padded
    // when the text is shorter); returns the bytes written, 0 on failure.
    int WritePro(LPCWSTR text, int count);

    // The length of the file in bytes; -1 when it cannot be opened.
    static LONGLONG GetFileSize(LPCTSTR path);

private:
    _TIFILEHEAD m_head;
};

static_assert(sizeof(CTiFile::_TIFILEHEAD) == CTiFile::HeadSize, "the header is 184 bytes on disk");
static_assert(offsetof(CTiFile::_TIFILEHEAD, szText1) == 42 && offsetof(CTiFile::_TIFILEHEAD, szText2) == 108 &&
                  offsetof(CTiFile::_TIFILEHEAD, dwVersion) == 176 && offsetof(CTiFile::_TIFILEHEAD, dwHoldSize) == 180,
              "header field offsets are part of the file format");
