// main.cpp - the Orbal showcase: calls the library's families and prints
// what they return.
#include <Orbal.h>

#include <cstdio>

namespace {

// The label is left-aligned and padded to 34 characters, so the values line up in one column.
void Show(LPCWSTR label, const CString& value) { wprintf(L"  %-34ls %ls\n", label, static_cast<LPCWSTR>(value)); }

void ShowStrings()
{
    wprintf(L"Strings and conversions\n");
    CTiString text(_T("  Orbal, the dialog library  "));
    text.TrimLR();
    Show(L"TrimLR", text);
    Show(L"Fill to 30 with '.'", CTiString(text).Fill(30, _T("."), TRUE));
    Show(L"Count of 'l'", CTiString(text.Count(_T('l'))));
    Show(L"Algorism2Hex(0x12345, \"-\")", CTiString::Algorism2Hex(0x12345, _T("-")));
    Show(L"tiUrlEncode(\"a b\")", tiUrlEncode(_T("a b")));
    Show(L"tiGetCurrencyFormat(1234567)", tiGetCurrencyFormat(_T("1234567")));
    double scaled = 0;
    // 1572864 bytes is 1.5 times 1024 times 1024; the unit and the scaled value go on to
    // tiGetCapabilityString.
    const int unit = tiCapabilityTransition(1572864, 0, scaled, 1024);
    Show(L"1572864 bytes", tiGetCapabilityString(scaled, unit, _T("%0.2f"), _T("Byte")));
    Show(L"tiGetGuidString()", tiGetGuidString());
    Show(L"tiFormatString", tiFormatString(_T("%s has %d families"), _T("Orbal"), 8));
}

void ShowResources()
{
    wprintf(L"Library resources\n");
    // The scope object lasts to the end of the function and so covers the tiLoadString call.
    CTiResourceScope scope;
    Show(L"string 11018", tiLoadString(11018));
}

void ShowVersion()
{
    wprintf(L"Operating system\n");
    const CTiOSVersionInfo* info = TiOSVersionInfo();
    CString version;
    // Major and minor version, build and platform id, all printed as unsigned longs.
    version.Format(_T("%lu.%lu build %lu, platform %lu"), info->dwMajorVersion, info->dwMinorVersion,
                   info->dwBuildNumber, info->dwPlatformId);
    Show(L"version", version);
    Show(L"IsWin7OrGreater", info->IsWin7OrGreater() ? _T("yes") : _T("no"));
    Show(L"IsWinXP", info->IsWinXP() ? _T("yes") : _T("no"));
}

} // namespace

// The sections print in this order, each under its own heading line, and the program always
// returns 0.
int wmain()
{
    ShowStrings();
    ShowResources();
    ShowVersion();
    return 0;
}
