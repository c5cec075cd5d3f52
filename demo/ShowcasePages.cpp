// ShowcasePages.cpp - the showcase's pages.
#include "ShowcasePages.h"

#include "DemoApp.h"
#include "resource.h"

#include <Orbal.h>

// ---------------------------------------------------------------------------
// Strings

UINT CStringsPage::GetTemplateId() const { return IDD_PAGE_STRINGS; }

void CStringsPage::DoDataExchange(CDataExchange* pDX)
{
    CShowcasePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STRING_LIST, m_list);
}

void CStringsPage::AddRow(LPCTSTR lpszFunction, const CString& result)
{
    const int nItem = m_list.InsertItem(m_list.GetItemCount(), lpszFunction);
    m_list.SetItemText(nItem, 1, result);
}

BOOL CStringsPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect rect;
    m_list.GetClientRect(&rect);
    const int nFirst = rect.Width() / 2;
    m_list.InsertColumn(0, _T("Call"), LVCFMT_LEFT, nFirst);
    m_list.InsertColumn(1, _T("Result"), LVCFMT_LEFT, rect.Width() - nFirst);

    CTiString text(_T("  Orbal, the dialog library  "));
    text.TrimLR();
    AddRow(_T("TrimLR(\"  Orbal, the dialog library  \")"), text);
    AddRow(_T("Fill(30, \".\", TRUE)"), CTiString(text).Fill(30, _T("."), TRUE));
    AddRow(_T("Count('l')"), CTiString(text.Count(_T('l'))));
    AddRow(_T("Algorism2Hex(0x12345, \"-\")"), CTiString::Algorism2Hex(0x12345, _T("-")));
    AddRow(_T("tiUrlEncode(\"a b&c\")"), tiUrlEncode(_T("a b&c")));
    AddRow(_T("tiGetCurrencyFormat(\"1234567\")"), tiGetCurrencyFormat(_T("1234567")));
    double scaled = 0;
    const int unit = tiCapabilityTransition(1572864, 0, scaled, 1024);
    AddRow(_T("tiGetCapabilityString(1572864 bytes)"), tiGetCapabilityString(scaled, unit, _T("%0.2f"), _T("Byte")));
    AddRow(_T("tiFormatString(\"%s has %d families\")"), tiFormatString(_T("%s has %d families"), _T("Orbal"), 8));
    AddRow(_T("tiGetGuidString()"), tiGetGuidString());
    return TRUE;
}

// ---------------------------------------------------------------------------
// Drawing

UINT CDrawingPage::GetTemplateId() const { return IDD_PAGE_DRAWING; }

void CDrawingPage::DoDataExchange(CDataExchange* pDX)
{
    CShowcasePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRAWING_PANEL, m_panel);
}

// ---------------------------------------------------------------------------
// System

UINT CSystemPage::GetTemplateId() const { return IDD_PAGE_SYSTEM; }

namespace {

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    *reinterpret_cast<bool*>(lParam) = true;
    return 0;
}

// The first installed face that has Chinese characters; Tahoma has none.
CString ChineseFaceName(CDC& dc)
{
    for (LPCTSTR lpszFace : {_T("Microsoft YaHei"), _T("SimSun"), _T("WenQuanYi Micro Hei")}) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpynW(lf.lfFaceName, lpszFace, LF_FACESIZE);
        bool bFound = false;
        ::EnumFontFamiliesExW(dc, &lf, &NoteFontFound, reinterpret_cast<LPARAM>(&bFound), 0);
        if (bFound)
            return lpszFace;
    }
    return _T("Tahoma");
}

} // namespace

void CSystemPage::DoDataExchange(CDataExchange* pDX)
{
    CShowcasePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_memoryLoad);
}

BOOL CSystemPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();

    const CTiOSVersionInfo* pInfo = TiOSVersionInfo();
    CString line;
    line.Format(_T("Windows %lu.%lu, build %lu, platform %lu"), pInfo->dwMajorVersion, pInfo->dwMinorVersion,
                pInfo->dwBuildNumber, pInfo->dwPlatformId);
    SetDlgItemText(IDC_OS_VERSION, line);
    line.Format(_T("IsWin7OrGreater: %s        IsWinXP: %s"), pInfo->IsWin7OrGreater() ? _T("yes") : _T("no"),
                pInfo->IsWinXP() ? _T("yes") : _T("no"));
    SetDlgItemText(IDC_OS_FLAGS, line);

    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof(memory);
    ::GlobalMemoryStatusEx(&memory);
    line.Format(_T("Memory in use: %lu%% of %I64u MB"), memory.dwMemoryLoad, memory.ullTotalPhys / (1024 * 1024));
    SetDlgItemText(IDC_MEMORY_LABEL, line);
    m_memoryLoad.SetRange(0, 100);
    m_memoryLoad.SetPos(static_cast<int>(memory.dwMemoryLoad));

    {
        CTiResourceScope scope;
        line.Format(_T("String 11018 of Orbal.dll: \"%s\""), (LPCTSTR)tiLoadString(11018));
    }
    SetDlgItemText(IDC_LIBRARY_TEXT, line);
    CClientDC dc(this);
    if (m_chineseFont.CreatePointFont(90, ChineseFaceName(dc), &dc))
        GetDlgItem(IDC_LIBRARY_TEXT)->SetFont(&m_chineseFont);

    CWinApp* pApp = AfxGetApp();
    line.Format(_T("The showcase has started %d time(s)."), static_cast<CDemoApp*>(pApp)->GetRunCount());
    SetDlgItemText(IDC_RUN_COUNT, line);
    line.Format(_T("Kept by WriteProfileInt under HKCU\\Software\\%s\\%s\\Showcase, value \"Runs\"."),
                pApp->m_pszRegistryKey, pApp->m_pszProfileName);
    SetDlgItemText(IDC_PROFILE_KEY, line);
    return TRUE;
}
