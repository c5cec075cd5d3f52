// osversion_probe.cpp - prints what CTiOSVersionInfo says about the release
// this program runs on: platform, major, minor, then the release tests as a
// row of 0s and 1s in declaration order (the exact tests, then OrGreater).
#include <Orbal.h>

#include <cstdio>

int main()
{
    const CTiOSVersionInfo& v = *TiOSVersionInfo();
    const bool tests[] = {
        v.IsWin31(),          v.IsWin95(),          v.IsWin98(),           v.IsWinME(),
        v.IsWinNT4(),         v.IsWin2K(),          v.IsWinXP(),           v.IsWin2003(),
        v.IsWin2008(),        v.IsWin7(),           v.IsWin95OrGreater(),  v.IsWin98OrGreater(),
        v.IsWinMEOrGreater(), v.IsWinNT4OrGreater(), v.IsWin2KOrGreater(), v.IsWinXPOrGreater(),
        v.IsWin2003OrGreater(), v.IsWin2008OrGreater(), v.IsWin7OrGreater(),
    };
    std::printf("%lu %lu %lu ", v.dwPlatformId, v.dwMajorVersion, v.dwMinorVersion);
    for (bool t : tests)
        std::putchar(t ? '1' : '0');
    std::printf(" %lu\n", v.dwOSVersionInfoSize);
    return 0;
}
