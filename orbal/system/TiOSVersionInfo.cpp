// TiOSVersionInfo.cpp - CTiOSVersionInfo and its single instance.
#include "TiOSVersionInfo.h"

#include <cstring>

namespace {

// Short names for the platform ids that the queries compare dwPlatformId against.
constexpr DWORD kWin32s = VER_PLATFORM_WIN32s;
constexpr DWORD kWin9x = VER_PLATFORM_WIN32_WINDOWS;
constexpr DWORD kWinNT = VER_PLATFORM_WIN32_NT;

} // namespace

CTiOSVersionInfo::CTiOSVersionInfo()
{
    // Clears only the OSVERSIONINFOEXW base; the size set next asks GetVersionExW for the extended
    // record, so its service-pack, suite and product fields are filled as well.
    std::memset(static_cast<OSVERSIONINFOEXW*>(this), 0, sizeof(OSVERSIONINFOEXW));
    dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    ::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(static_cast<OSVERSIONINFOEXW*>(this)));
}

bool CTiOSVersionInfo::EqualTo(DWORD major, DWORD minor) const
{
    return dwMajorVersion == major && dwMinorVersion == minor;
}

bool CTiOSVersionInfo::GreaterThanEqualTo(DWORD major, DWORD minor) const
{
    // The major version decides first: against (6, 1), version 6.0 fails while 6.2 and 10.0 pass.
    return dwMajorVersion > major || (dwMajorVersion == major && dwMinorVersion >= minor);
}

bool CTiOSVersionInfo::IsWin31() const { return dwPlatformId == kWin32s; }
// Any 4.x below 4.10 on the 9x platform, since IsWin98 takes 4.10.
bool CTiOSVersionInfo::IsWin95() const { return dwPlatformId == kWin9x && dwMajorVersion == 4 && dwMinorVersion < 10; }
bool CTiOSVersionInfo::IsWin98() const { return dwPlatformId == kWin9x && EqualTo(4, 10); }
bool CTiOSVersionInfo::IsWinME() const { return dwPlatformId == kWin9x && EqualTo(4, 90); }
bool CTiOSVersionInfo::IsWinNT4() const { return dwPlatformId == kWinNT && EqualTo(4, 0); }
bool CTiOSVersionInfo::IsWin2K() const { return dwPlatformId == kWinNT && EqualTo(5, 0); }
bool CTiOSVersionInfo::IsWinXP() const { return dwPlatformId == kWinNT && EqualTo(5, 1); }
bool CTiOSVersionInfo::IsWin2003() const { return dwPlatformId == kWinNT && EqualTo(5, 2); }
bool CTiOSVersionInfo::IsWin2008() const { return dwPlatformId == kWinNT && EqualTo(6, 0); }
bool CTiOSVersionInfo::IsWin7() const { return dwPlatformId == kWinNT && EqualTo(6, 1); }

// The 9x family only: an NT platform never passes the 9x queries, whatever its version numbers.
bool CTiOSVersionInfo::IsWin95OrGreater() const { return dwPlatformId == kWin9x && dwMajorVersion >= 4; }
bool CTiOSVersionInfo::IsWin98OrGreater() const { return dwPlatformId == kWin9x && GreaterThanEqualTo(4, 10); }
bool CTiOSVersionInfo::IsWinMEOrGreater() const { return dwPlatformId == kWin9x && GreaterThanEqualTo(4, 90); }
// The NT queries accept any platform id from NT upward, and the NT4 and 2K ones look at the major
// version only, so 5.0 passes IsWin2KOrGreater and any 4.x passes IsWinNT4OrGreater.
bool CTiOSVersionInfo::IsWinNT4OrGreater() const { return dwPlatformId >= kWinNT && dwMajorVersion >= 4; }
bool CTiOSVersionInfo::IsWin2KOrGreater() const { return dwPlatformId >= kWinNT && dwMajorVersion >= 5; }
bool CTiOSVersionInfo::IsWinXPOrGreater() const { return dwPlatformId >= kWinNT && GreaterThanEqualTo(5, 1); }
bool CTiOSVersionInfo::IsWin2003OrGreater() const { return dwPlatformId >= kWinNT && GreaterThanEqualTo(5, 2); }
bool CTiOSVersionInfo::IsWin2008OrGreater() const { return dwPlatformId >= kWinNT && GreaterThanEqualTo(6, 0); }
bool CTiOSVersionInfo::IsWin7OrGreater() const { return dwPlatformId >= kWinNT && GreaterThanEqualTo(6, 1); }

// Builds the single instance; a class of its own so that only it may call the
// private constructor.
class CTiOSVersionInfoHolder
{
public:
    // The one CTiOSVersionInfo, filled by its constructor when the holder is built.
    CTiOSVersionInfo info;
};

namespace {

// Initialised before every other static object of the library, so that any
// static initialiser may already ask for the version.
__attribute__((init_priority(101))) CTiOSVersionInfoHolder g_osVersion;

} // namespace

// Always the same address, the holder's member; the record is read once, during static
// initialisation, and not refreshed.
CTiOSVersionInfo* WINAPI TiOSVersionInfo() { return &g_osVersion.info; }
