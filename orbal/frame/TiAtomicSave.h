// TiAtomicSave.h - saving a file so that it is always the old file or the new
// one, never an empty or cut one.
//
// Classes: CTiAtomicSave.
#pragma once

#include <afx.h>

// Writes the new contents to a temporary file beside the target (named after
// it: "<target>.~XXXXXXXX.tmp"), checks every write, flushes it, and then
// puts it in the target's place in one step, a rename that replaces with
// write-through. Until Commit succeeds the target is untouched; the temporary
// file is deleted on every failure, when the object is destroyed uncommitted
// and, if a killed save left it, by the next save of the same target. The
// new file takes over the hidden, system and archive attributes of the old
// one; a read-only or locked target makes Commit fail, as ReplaceFileW does.
//
//   CTiAtomicSave save(path);
//   bool ok = save.Open() && save.Write(bytes, size) && save.Commit();
class AFX_EXT_CLASS CTiAtomicSave
{
public:
    // Prepares a save of target; nothing is created before Open.
    explicit CTiAtomicSave(LPCTSTR target);
    // Deletes the temporary file unless Commit succeeded.
    ~CTiAtomicSave();
    CTiAtomicSave(const CTiAtomicSave&) = delete;
    CTiAtomicSave& operator=(const CTiAtomicSave&) = delete;

// Attributes
    const CString& GetTarget() const { return m_target; }
    // The temporary file's path, valid after Open until Commit or destruction.
    const CString& GetTempPath() const { return m_temp; }
    // The system error code of the first failure; 0 while none happened.
    DWORD GetError() const { return m_error; }
    // The system's text for GetError(), without a trailing line end.
    CString GetErrorText() const;

// Operations
    // Creates the temporary file, empty or, with keepContents, holding a copy
    // of the target's bytes (so that a writer can append to them).
    bool Open(bool keepContents = false);
    // Appends size bytes to the temporary file; false unless all were written.
    bool Write(const void* data, DWORD size);
    // Closes the temporary file so that a writer that opens files by name can
    // write GetTempPath(); Commit flushes what that writer left.
    bool Release();
    // Flushes and closes the temporary file and puts it in the target's
    // place; false, with the target untouched, when any step fails.
    bool Commit();

    // Saves size bytes as the whole of target; error, when given, receives
    // the system error code of a failure.
    static bool SaveFile(LPCTSTR target, const void* data, DWORD size, DWORD* error = nullptr);

private:
    bool Fail(DWORD error);
    bool CopyTarget();
    bool FlushTemp();
    bool PutInPlace();
    void Discard();

    CString m_target;
    CString m_temp;
    HANDLE m_file = INVALID_HANDLE_VALUE;
    DWORD m_error = 0;
    bool m_committed = false;
};
