// TiOSVersionInfo.h - CTiOSVersionInfo, which Windows release the program runs on.
#pragma once

#include <afx.h>

// The platform's extended version record, filled once when the library loads.
// Reached through TiOSVersionInfo(); there is no other instance.
class AFX_EXT_CLASS CTiOSVersionInfo : public OSVERSIONINFOEXW
{
public:
    CTiOSVersionInfo& operator=(const CTiOSVersionInfo&) = default;

    // Major and minor both equal.
    bool EqualTo(DWORD major, DWORD minor) const;
    // Major greater, or major equal and minor at least minor.
    bool GreaterThanEqualTo(DWORD major, DWORD minor) const;

// Exact releases
    bool IsWin31() const;
    bool IsWin95() const;
    bool IsWin98() const;
    bool IsWinME() const;
    bool IsWinNT4() const;
    bool IsWin2K() const;
    bool IsWinXP() const;
    bool IsWin2003() const;
    bool IsWin2008() const;
    bool IsWin7() const;

// This release or a later one of the same family
    bool IsWin95OrGreater() const;
    bool IsWin98OrGreater() const;
    bool IsWinMEOrGreater() const;
    bool IsWinNT4OrGreater() const;
    bool IsWin2KOrGreater() const;
    bool IsWinXPOrGreater() const;
    bool IsWin2003OrGreater() const;
    bool IsWin2008OrGreater() const;
    bool IsWin7OrGreater() const;

private:
    friend class CTiOSVersionInfoHolder;
    CTiOSVersionInfo();
    CTiOSVersionInfo(const CTiOSVersionInfo&) = default;
};

// The process's version record.
AFX_EXT_API CTiOSVersionInfo* WINAPI TiOSVersionInfo();
