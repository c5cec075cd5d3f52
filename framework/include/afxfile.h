// afxfile.h - files of the file system.
//
// Classes: CFileException, CFileStatus, CFile, CStdioFile.
//
// CFile is a thin wrapper over a Win32 file handle; its failures are thrown as
// CFileException pointers, which the catcher releases with Delete().
// CStdioFile adds reading and writing by lines over the same handle.
#pragma once

#include "afxobj.h"
#include "afxstr.h"
#include "afxtime.h"

// A failed file operation: a portable cause and the system's error code.
class AFX_FRAMEWORK_API CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none, generic, fileNotFound, badPath, tooManyOpenFiles, accessDenied, invalidFile,
        removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation, lockViolation,
        diskFull, endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCTSTR lpszArchiveName = nullptr);

    // Resets the cause and the error code for reuse.
    void Reset() { m_cause = none; m_lOsError = -1; m_strFileName.Empty(); }
    // The system's description of the error, with the file name where known.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;

    // The portable cause for a system error code.
    static int PASCAL OsErrorToException(LONG lOsError);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

[[noreturn]] AFX_FRAMEWORK_API void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1,
                                                                 LPCTSTR lpszFileName = nullptr);

// What CFile::GetStatus reports about a file or folder. The size is 64 bits
// wide so that files over 2 GiB read correctly.
struct CFileStatus
{
    CTime m_ctime;              // creation
    CTime m_mtime;              // last write
    CTime m_atime;              // last access
    ULONGLONG m_size;           // bytes
    BYTE m_attribute;           // CFile::Attribute bits
    BYTE _m_padding;
    TCHAR m_szFullName[_MAX_PATH];
};

class AFX_FRAMEWORK_API CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000, modeWrite = 0x0001, modeReadWrite = 0x0002,
        shareCompat = 0x0000, shareExclusive = 0x0010, shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030, shareDenyNone = 0x0040, modeNoInherit = 0x0080,
        modeCreate = 0x1000, modeNoTruncate = 0x2000, typeText = 0x4000, typeBinary = 0x8000,
        typeUnicode = 0x40000, typeUtf8 = 0x80000
    };
    enum Attribute {
        normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08,
        directory = 0x10, archive = 0x20
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

// Constructors
    CFile();
    explicit CFile(HANDLE hFile);
    // Opens the file; throws CFileException on failure.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CFile() override;

// Attributes
    ULONGLONG GetPosition() const;
    // The status of the open file.
    BOOL GetStatus(CFileStatus& rStatus) const;
    CString GetFileName() const;
    CString GetFilePath() const { return m_strFileName; }

// Operations
    // Opens the file; FALSE on failure, with the reason in pError when given.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // The status of a file or folder by name; FALSE when it cannot be read.
    static BOOL PASCAL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
    // Sets the three times (those that are not zero) and the attributes; throws
    // CFileException on failure.
    static void PASCAL SetStatus(LPCTSTR lpszFileName, const CFileStatus& status);
    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void PASCAL Remove(LPCTSTR lpszFileName);

    ULONGLONG SeekToEnd() { return Seek(0, end); }
    void SeekToBegin() { Seek(0, begin); }

// Overridables; all throw CFileException on failure
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    virtual void SetLength(ULONGLONG dwNewLen);
    virtual ULONGLONG GetLength() const;
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    HANDLE m_hFile;

protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

// A file read and written by lines of text. The lines are stored in the ANSI
// code page unless the file is opened with typeUnicode (UTF-16) or typeUtf8.
// In text mode (the default; typeBinary turns it off) "\n" is stored as
// "\r\n" and read back as "\n". A UTF-16 or UTF-8 file starts with its byte
// order mark: WriteString puts one into an empty file and reading skips it.
// Read and Write move bytes unchanged in every mode.
class AFX_FRAMEWORK_API CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
// Constructors
    CStdioFile();
    // Works on a handle the caller opened and closes; the text is in the ANSI code page.
    explicit CStdioFile(HANDLE hFile);
    // Opens the file; throws CFileException on failure.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);

// Operations
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    // Writes the text, each "\n" as "\r\n" in text mode. Characters the ANSI
    // code page lacks are written as its default character.
    virtual void WriteString(LPCTSTR lpsz);
    // Reads the next line, at most nMax - 1 characters of it, keeping its "\n";
    // the rest of a longer line is read next time. Null at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // Reads the next line without its line end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);

// Implementation
    enum TextEncoding { encodingAnsi, encodingUtf16, encodingUtf8 };

protected:
    TextEncoding m_encoding = encodingAnsi;
    BOOL m_bTextMode = TRUE;

    void SetTextMode(UINT nOpenFlags);
    // The next line as stored, line end included and nothing translated; FALSE
    // at the end of the file. The file is left just after the line.
    BOOL ReadLine(CString& line, UINT nMaxChars);
};
