// ShowcasePages.cpp - the showcase's pages.
#include "ShowcasePages.h"

#include "DemoApp.h"
#include "resource.h"

#include <Orbal.h>

// ---------------------------------------------------------------------------
// Pages of results

UINT CListPage::GetTemplateId() const { return IDD_PAGE_LIST; }

// Binds m_list to the template's list control; the base OnInitDialog runs this exchange, which is
// why OnInitDialog calls it before it touches m_list.
void CListPage::DoDataExchange(CDataExchange* pDX)
{
    CShowcasePage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESULT_LIST, m_list);
}

void CListPage::AddRow(LPCTSTR lpszCall, const CString& result)
{
    // Inserting at the current count appends, so rows keep the order of the AddRow calls; the
    // returned index places the result in column 1.
    const int nItem = m_list.InsertItem(m_list.GetItemCount(), lpszCall);
    m_list.SetItemText(nItem, 1, result);
}

BOOL CListPage::OnInitDialog()
{
    CShowcasePage::OnInitDialog();
    SetDlgItemText(IDC_PAGE_TITLE, GetHeading());
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect rect;
    m_list.GetClientRect(&rect);
    // The call column takes half the client width and the result column the rest, so an odd width
    // such as 401 gives 200 and 201 and leaves no gap.
    const int nFirst = rect.Width() / 2;
    m_list.InsertColumn(0, _T("Call"), LVCFMT_LEFT, nFirst);
    m_list.InsertColumn(1, _T("Result"), LVCFMT_LEFT, rect.Width() - nFirst);
    FillRows();
    return TRUE;
}

// ---------------------------------------------------------------------------
// Strings

void CStringsPage::FillRows()
{
    CTiString text(_T("  Orbal, the dialog library  "));
    text.TrimLR();
    AddRow(_T("TrimLR(\"  Orbal, the dialog library  \")"), text);
    // Fill works on a temporary built from text, not on text itself, so the Count row below still
    // counts in the trimmed text.
    AddRow(_T("Fill(30, \".\", TRUE)"), CTiString(text).Fill(30, _T("."), TRUE));
    AddRow(_T("Count('l')"), CTiString(text.Count(_T('l'))));
    AddRow(_T("Algorism2Hex(0x12345, \"-\")"), CTiString::Algorism2Hex(0x12345, _T("-")));
    AddRow(_T("tiUrlEncode(\"a b&c\")"), tiUrlEncode(_T("a b&c")));
    AddRow(_T("tiGetCurrencyFormat(\"1234567\")"), tiGetCurrencyFormat(_T("1234567")));
    double scaled = 0;
    // 1572864 is 1.5 times 1024 times 1024; scaled and the returned unit are both handed on to
    // tiGetCapabilityString to format.
    const int unit = tiCapabilityTransition(1572864, 0, scaled, 1024);
    AddRow(_T("tiGetCapabilityString(1572864 bytes)"), tiGetCapabilityString(scaled, unit, _T("%0.2f"), _T("Byte")));
    AddRow(_T("tiFormatString(\"%s has %d families\")"), tiFormatString(_T("%s has %d families"), _T("Orbal"), 8));
    AddRow(_T("tiGetGuidString()"), tiGetGuidString());
}

// ---------------------------------------------------------------------------
// Documents

void CDocumentsPage::FillRows()
{
    CTiXmlDocEx catalog(_T("<catalog><item id=\"1\">Tea</item><item id=\"2\" price=\"4\">Milk</item></catalog>"));
    catalog.IntoElemPro(_T("catalog"));
    CString names;
    int priced = 0;
    // FindElem walks the item children of the catalog element that IntoElemPro entered; the
    // separator goes before every name but the first, so two names get one ", " between them.
    while (catalog.FindElem(_T("item"))) {
        names += (names.IsEmpty() ? _T("") : _T(", ")) + catalog.GetData();
        int price = 0;
        // Only the second item has a price attribute; each item whose lookup succeeds adds one to
        // priced.
        priced += catalog.GetAttribPro(_T("price"), price, 0) ? 1 : 0;
    }
    CString line;
    line.Format(_T("items %s; %d with a price"), (LPCTSTR)names, priced);
    AddRow(_T("CTiXmlDocEx: <catalog> with two items"), line);

    // The b element is never closed, so the document is malformed and the row shows what GetError
    // reports for it.
    CTiXmlDoc broken(_T("<a><b></a>"));
    AddRow(_T("CTiXmlDoc(\"<a><b></a>\").GetError()"), broken.GetError());

    CTiINIFile ini;
    ini.SetValue(_T("Window"), _T("Ratio"), 1.5);
    AddRow(_T("CTiINIFile::SetValue(\"Ratio\", 1.5)"), (*ini.GetItemList(_T("Window")))[0]);

    // 2012 is a leap year, so two hours after 23:00 on 28 February is 01:00 on 29 February; the
    // row shows how AddDecHour crosses into that day.
    CTiMyTime time(2012, 2, 28, 23, 0, 0);
    time.AddDecHour(2, true);
    __int64 year = 0;
    int month = 0, day = 0, hour = 0, minute = 0, second = 0;
    time.GetDataItems(year, month, day, hour, minute, second);
    line.Format(_T("%I64d-%02d-%02d %02d:%02d"), year, month, day, hour, minute);
    AddRow(_T("CTiMyTime(2012-02-28 23:00) + 2 hours"), line);

    AddRow(_T("UnionPathFile(\"C:\\Data\\\", \"report.txt\")"),
           CTiSplitPath::UnionPathFile(_T("C:\\Data\\"), _T("report.txt")));

    CTiEtnMd5 md5;
    AddRow(_T("MD5(\"abc\"), RFC initial state"), md5.GetMD5HexString(_T("abc"), 16, CTiEtnMd5::RfcState));

    const BYTE key[8] = {'O', 'r', 'b', 'a', 'l', 'K', 'e', 'y'};
    AddRow(_T("MagicPassword(\"secret\") with DES"), CTiOptionBase::MagicPassword(_T("secret"), 1, key));
    // The inner call's output goes back in with 0 instead of 1 and the same eight-byte key, so
    // this row shows the round trip of the row above.
    AddRow(_T("... and back"),
           CTiOptionBase::MagicPassword(CTiOptionBase::MagicPassword(_T("secret"), 1, key), 0, key));
}

// ---------------------------------------------------------------------------
// Drawing

UINT CDrawingPage::GetTemplateId() const { return IDD_PAGE_DRAWING; }

void CDrawingPage::DoDataExchange(CDataExchange* pDX)
{
    CShowcasePage::DoDataExchange(pDX);
    // Subclasses the template's static control as m_panel, so CDrawingPanel's message map handles
    // its painting.
    DDX_Control(pDX, IDC_DRAWING_PANEL, m_panel);
}

// ---------------------------------------------------------------------------
// System

UINT CSystemPage::GetTemplateId() const { return IDD_PAGE_SYSTEM; }

namespace {

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    *reinterpret_cast<bool*>(lParam) = true;
    // Any match sets the flag; returning 0 ends the enumeration at the first font found.
    return 0;
}

// The first installed face that has Chinese characters; Tahoma has none.
CString ChineseFaceName(CDC& dc)
{
    // Faces are tried in this order and the first installed one wins; when none is found the page
    // falls back to Tahoma.
    for (LPCTSTR lpszFace : {_T("Microsoft YaHei"), _T("SimSun"), _T("WenQuanYi Micro Hei")}) {
        LOGFONTW lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        // lstrcpynW stops at LF_FACESIZE characters, the terminator included, so lfFaceName always
        // ends in a null.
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
    // Total memory is shown in MB: 8589934592 bytes divide to 8192.
    line.Format(_T("Memory in use: %lu%% of %I64u MB"), memory.dwMemoryLoad, memory.ullTotalPhys / (1024 * 1024));
    SetDlgItemText(IDC_MEMORY_LABEL, line);
    m_memoryLoad.SetRange(0, 100);
    m_memoryLoad.SetPos(static_cast<int>(memory.dwMemoryLoad));

    {
        // The braces limit the scope object to the string load; it is gone before the text reaches
        // the control.
        CTiResourceScope scope;
        line.Format(_T("String 11018 of Orbal.dll: \"%s\""), (LPCTSTR)tiLoadString(11018));
    }
    SetDlgItemText(IDC_LIBRARY_TEXT, line);
    CClientDC dc(this);
    // m_chineseFont is a member, so the font outlives this call while the control uses it; 90 is
    // in tenths of a point, 9 points. If creation fails the control keeps the page's font.
    if (m_chineseFont.CreatePointFont(90, ChineseFaceName(dc), &dc))
        GetDlgItem(IDC_LIBRARY_TEXT)->SetFont(&m_chineseFont);

    CWinApp* pApp = AfxGetApp();
    // The cast requires the application object to be a CDemoApp.
    line.Format(_T("The showcase has started %d time(s)."), static_cast<CDemoApp*>(pApp)->GetRunCount());
    SetDlgItemText(IDC_RUN_COUNT, line);
    line.Format(_T("Kept by WriteProfileInt under HKCU\\Software\\%s\\%s\\Showcase, value \"Runs\"."),
                pApp->m_pszRegistryKey, pApp->m_pszProfileName);
    SetDlgItemText(IDC_PROFILE_KEY, line);
    return TRUE;
}
