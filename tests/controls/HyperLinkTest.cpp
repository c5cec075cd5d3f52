// CTiStatic and CTiHyperLink: the click notification, styles and painting
// through OnDraw; the link's hot zone by alignment, hover, the visited state
// and colour, opening the address through the shell (a URL protocol of the
// test prefix that writes what it was given to a file), bad addresses, and
// the address as the tip.
#include "ChildProcess.h"
#include "DibSurface.h"
#include "MessagePump.h"
#include "TestFolder.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A framework window that records the statics' click notifications.
class CClickParent : public CWnd
{
public:
    struct Click { WPARAM wParam; LPARAM lParam; };
    std::vector<Click> clicks;

protected:
    LRESULT OnStaticClick(WPARAM wParam, LPARAM lParam)
    {
        clicks.push_back({wParam, lParam});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClickParent, CWnd)
    ON_MESSAGE(WM_TI_STATIC_CLICK, &CClickParent::OnStaticClick)
END_MESSAGE_MAP()

// A static built on CTiStatic that paints its left half red.
class CHalfRedStatic : public CTiStatic
{
public:
    void OnDraw(CDC* pDC, const CRect& rect) override
    {
        pDC->FillSolidRect(rect.left, rect.top, rect.Width() / 2, rect.Height(), RGB(255, 0, 0));
    }
};

// A link that remembers the shell's answers when opening fails.
class CRecordingLink : public CTiHyperLink
{
public:
    std::vector<int> errors;
    void ReportError(int nError) override { errors.push_back(nError); }
    using CTiHyperLink::GetLinkColor;
};

class StaticControls : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), _T(""),
                                    WS_POPUP | WS_VISIBLE, 100, 100, 420, 200, nullptr, nullptr));
    }
    void TearDown() override { parent.DestroyWindow(); }

    // The width of a text in the window's font.
    static int TextWidth(CWnd& wnd, LPCTSTR lpszText)
    {
        CClientDC dc(&wnd);
        CTiTextDC scope(dc, RGB(0, 0, 0), TRANSPARENT, reinterpret_cast<HFONT>(wnd.SendMessage(WM_GETFONT)));
        return dc.GetTextExtent(lpszText, lstrlenW(lpszText)).cx;
    }
    // The text colour a link sets on a colour request of its parent.
    static COLORREF RequestedColor(CWnd& parentWnd, CWnd& link)
    {
        CDibSurface surface(4, 4);
        parentWnd.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(surface.DC().GetSafeHdc()),
                              reinterpret_cast<LPARAM>(link.m_hWnd));
        return ::GetTextColor(surface.DC().GetSafeHdc());
    }
    // A release of the left button at a client point of the window.
    static void Release(CWnd& wnd, CPoint pt) { wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y)); }

    CClickParent parent;
};

TEST_F(StaticControls, StaticNotifiesItsParentOfAClickAndKeepsItsStyles)
{
    CTiStatic created;
    ASSERT_TRUE(created.Create(_T("Created"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 30), &parent, 41));
    // A plain static made by Create or subclassed from a dialog's static receives the mouse.
    EXPECT_NE(0u, created.GetStyle() & SS_NOTIFY);
    HWND hRaw = ::CreateWindowExW(0, L"STATIC", L"Raw", WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, parent.m_hWnd,
                                  reinterpret_cast<HMENU>(42), nullptr, nullptr);
    CFont font;
    font.CreatePointFont(120, _T("Tahoma"));
    ::SendMessageW(hRaw, WM_SETFONT, reinterpret_cast<WPARAM>(font.m_hObject), FALSE);
    CTiStatic subclassed;
    ASSERT_TRUE(subclassed.SubclassWindow(hRaw));
    EXPECT_NE(0u, subclassed.GetStyle() & SS_NOTIFY);
    LOGFONTW lf = {};
    font.GetLogFont(&lf);
    EXPECT_STREQ(lf.lfFaceName, subclassed.tiGetLogFont().lfFaceName);
    EXPECT_EQ(lf.lfHeight, subclassed.tiGetLogFont().lfHeight);

    Release(created, CPoint(5, 5));
    Release(subclassed, CPoint(5, 5));
    ASSERT_EQ(2u, parent.clicks.size());
    EXPECT_EQ(reinterpret_cast<WPARAM>(created.m_hWnd), parent.clicks[0].wParam);
    EXPECT_EQ(41, parent.clicks[0].lParam);
    EXPECT_EQ(reinterpret_cast<WPARAM>(hRaw), parent.clicks[1].wParam);
    EXPECT_EQ(42, parent.clicks[1].lParam);

    const struct { std::function<void(BOOL)> set; std::function<bool()> read; } styles[] = {
        {[&](BOOL b) { created.EnableNotify(b); }, [&] { return (created.GetStyle() & SS_NOTIFY) != 0; }},
        {[&](BOOL b) { created.SetSunken(b); }, [&] { return (created.GetExStyle() & WS_EX_STATICEDGE) != 0; }},
        {[&](BOOL b) { created.SetBorder(b); }, [&] { return (created.GetStyle() & WS_BORDER) != 0; }},
    };
    for (const auto& style : styles) {
        style.set(TRUE);
        EXPECT_TRUE(style.read());
        style.set(FALSE);
        EXPECT_FALSE(style.read());
    }
}

TEST_F(StaticControls, DerivedStaticPaintsThroughOnDrawOnTheButtonFace)
{
    CHalfRedStatic half;
    ASSERT_TRUE(half.Create(_T(""), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 43));
    EXPECT_EQ(0u, half.GetStyle() & SS_NOTIFY);   // only a plain CTiStatic asks for the mouse
    half.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    std::unique_ptr<CDibSurface> pixels(CDibSurface::CaptureWindow(half.m_hWnd));
    EXPECT_TRUE(pixels->IsFilled(CRect(0, 0, 50, 30), RGB(255, 0, 0)));
    EXPECT_TRUE(pixels->IsFilled(CRect(50, 0, 100, 30), ::GetSysColor(COLOR_BTNFACE)));
}

TEST_F(StaticControls, LinkIsHotOnlyOverItsTextByAlignment)
{
    const LPCTSTR lpszText = _T("www.example.com");
    const struct { const char* name; DWORD align; } cases[] = {
        {"left", SS_LEFT}, {"centred", SS_CENTER}, {"right", SS_RIGHT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTiHyperLink link;
        ASSERT_TRUE(link.Create(lpszText, WS_CHILD | WS_VISIBLE | c.align, CRect(20, 20, 320, 40), &parent, 50));
        const int w = TextWidth(link, lpszText);
        ASSERT_GT(w, 40);
        CRect window;
        link.GetWindowRect(&window);
        int left = window.left;
        if (c.align == SS_CENTER)
            left += (window.Width() - w) / 2;
        else if (c.align == SS_RIGHT)
            left = window.right - w;
        const int right = c.align == SS_CENTER ? window.right - (window.Width() - w) / 2 : left + w;
        const int y = window.top + 5;
        EXPECT_FALSE(link.IsLinkHot(CPoint(left - 1, y)));
        EXPECT_TRUE(link.IsLinkHot(CPoint(left, y)));
        EXPECT_TRUE(link.IsLinkHot(CPoint(right - 1, y)));
        EXPECT_FALSE(link.IsLinkHot(CPoint(right, y)));
        EXPECT_TRUE(link.IsLinkHot(CPoint(left + 1, window.bottom - 1)));
        EXPECT_FALSE(link.IsLinkHot(CPoint(left + 1, window.bottom)));
    }

    // An image static is a link over its whole area.
    CTiHyperLink image;
    ASSERT_TRUE(image.Create(_T(""), WS_CHILD | WS_VISIBLE | SS_ICON, CRect(20, 60, 52, 92), &parent, 51));
    image.SetIcon(::LoadIconW(nullptr, IDI_INFORMATION));
    CRect rect;
    image.GetWindowRect(&rect);
    EXPECT_FALSE(image.IsTextControl());
    EXPECT_TRUE(image.IsLinkHot(CPoint(rect.right - 1, rect.bottom - 1)));
}

TEST_F(StaticControls, HoverFollowsTheCursorThroughTheTimer)
{
    CTiHyperLink link;
    ASSERT_TRUE(link.Create(_T("Hover over me"), WS_CHILD | WS_VISIBLE, CRect(20, 20, 320, 40), &parent, 52));
    CRect window;
    link.GetWindowRect(&window);
    ASSERT_TRUE(::SetCursorPos(window.left + 3, window.top + 5));
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(3, 5));
    EXPECT_FALSE(link.IsHot());                     // the timer decides
    link.SendMessage(WM_TIMER, 211);
    EXPECT_TRUE(link.IsHot());
    EXPECT_EQ(RGB(0, 0, 255), RequestedColor(parent, link));

    ASSERT_TRUE(::SetCursorPos(window.right - 3, window.top + 5));   // beside the text
    link.SendMessage(WM_TIMER, 211);
    EXPECT_FALSE(link.IsHot());
    EXPECT_EQ(RGB(0, 0, 0x80), RequestedColor(parent, link));
    // The timer stopped with the hover.
    EXPECT_FALSE(::KillTimer(link.m_hWnd, 211));

    // A move beside the text starts nothing.
    link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(window.Width() - 3, 5));
    EXPECT_FALSE(::KillTimer(link.m_hWnd, 211));
}

TEST_F(StaticControls, ClickWithShellOpeningOffMarksTheLinkVisited)
{
    CRecordingLink link;
    ASSERT_TRUE(link.Create(_T("Followed link"), WS_CHILD | WS_VISIBLE | SS_CENTER, CRect(20, 20, 320, 40), &parent,
                            53));
    link.EnableShellExecute(FALSE);
    EXPECT_EQ(RGB(0, 0, 0x80), RequestedColor(parent, link));

    // Beside the text: not the link, but the parent hears of the click.
    Release(link, CPoint(2, 5));
    EXPECT_FALSE(link.IsVisited());
    ASSERT_EQ(1u, parent.clicks.size());

    Release(link, CPoint(150, 5));
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(RGB(0x80, 0, 0x80), link.GetLinkColor());
    EXPECT_EQ(RGB(0x80, 0, 0x80), RequestedColor(parent, link));
    ASSERT_EQ(2u, parent.clicks.size());
    EXPECT_EQ(53, parent.clicks[1].lParam);
    EXPECT_TRUE(link.errors.empty());
}

// A URL protocol of the test prefix whose command writes the address it gets
// into a file. It is registered per user (HKCU\Software\Classes), where
// Windows looks first; Wine 8 does not read per-user classes, only
// HKEY_CLASSES_ROOT, so it goes there as well.
class UrlProtocol
{
public:
    UrlProtocol(const std::wstring& scheme, const std::wstring& outputFile)
        : m_keys{{HKEY_CURRENT_USER, L"Software\\Classes\\" + scheme}, {HKEY_CLASSES_ROOT, scheme}}
    {
        const std::wstring command =
            L"\"" + BesideTestProgram(L"syscmd_child.exe") + L"\" touch \"" + outputFile + L"\" \"%1\"";
        for (const auto& [hRoot, key] : m_keys) {
            SetValue(hRoot, key, L"", L"URL:Orbal test protocol");
            SetValue(hRoot, key, L"URL Protocol", L"");
            SetValue(hRoot, key + L"\\shell\\open\\command", L"", command);
        }
    }
    ~UrlProtocol()
    {
        for (const auto& [hRoot, key] : m_keys)
            ::RegDeleteTreeW(hRoot, key.c_str());
    }

private:
    static void SetValue(HKEY hRoot, const std::wstring& key, const wchar_t* name, const std::wstring& value)
    {
        HKEY hKey = nullptr;
        if (::RegCreateKeyExW(hRoot, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) == ERROR_SUCCESS) {
            ::RegSetValueExW(hKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
            ::RegCloseKey(hKey);
        }
    }
    std::vector<std::pair<HKEY, std::wstring>> m_keys;
};

TEST_F(StaticControls, ClickOpensTheAddressThroughTheShell)
{
    TestFolder folder(L"orbal-link");
    const std::wstring output = folder.Path(L"opened.txt");
    UrlProtocol protocol(L"orbaltest", output);

    CRecordingLink link;
    ASSERT_TRUE(link.Create(_T("Open the test page"), WS_CHILD | WS_VISIBLE, CRect(20, 20, 320, 40), &parent, 54));
    link.SetURL(_T("orbaltest://pages/start?id=7"));
    Release(link, CPoint(3, 5));
    EXPECT_TRUE(link.IsVisited());
    EXPECT_TRUE(link.errors.empty()) << (link.errors.empty() ? 0 : link.errors[0]);
    // The click was the link's: the parent does not hear of it.
    EXPECT_TRUE(parent.clicks.empty());
    ASSERT_TRUE(PumpUntil([&] { return ReadFileText(output).size() > 0; }, 10000));
    EXPECT_EQ("orbaltest://pages/start?id=7", ReadFileText(output));
}

TEST_F(StaticControls, BadAddressesLeaveTheLinkUnvisited)
{
    TestFolder folder(L"orbal-link");
    const std::wstring missing = folder.Path(L"no such page.html");
    const CString addresses[] = {CString(missing.c_str()), CString(_T("")),
                                 CString(_T("orbalnoscheme-unregistered://x"))};
    for (const CString& address : addresses) {
        SCOPED_TRACE(testing::Message() << static_cast<LPCTSTR>(address));
        CRecordingLink link;
        ASSERT_TRUE(link.Create(_T("Broken link"), WS_CHILD | WS_VISIBLE, CRect(20, 20, 320, 40), &parent, 55));
        link.SetURL(address);
        link.SetVisited(TRUE);
        Release(link, CPoint(3, 5));
        EXPECT_FALSE(link.IsVisited());
        ASSERT_EQ(1u, link.errors.size());
        EXPECT_LE(link.errors[0], 32);
        EXPECT_FALSE(link.GotoURL());
    }
}

TEST_F(StaticControls, TheTipShowsTheAddress)
{
    // Made from a dialog's static: the text becomes the address, the address the tip.
    HWND hRaw = ::CreateWindowExW(0, L"STATIC", L"https://orbal.example/docs", WS_CHILD | WS_VISIBLE, 20, 20, 300, 20,
                                  parent.m_hWnd, reinterpret_cast<HMENU>(56), nullptr, nullptr);
    CTiHyperLink link;
    link.SetURL(_T(""));   // before the window exists: nothing to update
    ASSERT_TRUE(link.SubclassWindow(hRaw));
    EXPECT_EQ(CString(_T("https://orbal.example/docs")), link.GetURL());
    EXPECT_EQ(link.GetURL(), link.GetTipText());
    EXPECT_NE(0u, link.GetStyle() & SS_NOTIFY);
    ASSERT_NE(nullptr, link.GetToolTipCtrl().GetSafeHwnd());
    CString tip;
    link.GetToolTipCtrl().GetText(tip, &link);
    EXPECT_EQ(link.GetURL(), tip);
    LOGFONTW lf = {};
    link.GetFont()->GetLogFont(&lf);
    EXPECT_TRUE(lf.lfUnderline);
    link.SetUnderline(FALSE);
    link.GetFont()->GetLogFont(&lf);
    EXPECT_FALSE(lf.lfUnderline);

    link.SetURL(_T("https://orbal.example/news"));
    link.GetToolTipCtrl().GetText(tip, &link);
    EXPECT_EQ(CString(_T("https://orbal.example/news")), tip);
    link.SetTipText(_T("Read the news"), _T("Orbal"));
    link.GetToolTipCtrl().GetText(tip, &link);
    EXPECT_EQ(CString(_T("Read the news")), tip);
    EXPECT_EQ(CString(_T("Orbal")), link.GetToolTipCtrl().GetLabelText());

    // A tip text given before the window exists is kept.
    CTiHyperLink custom;
    custom.SetTipText(_T("Custom tip"));
    ASSERT_TRUE(custom.Create(_T("Custom"), WS_CHILD | WS_VISIBLE, CRect(20, 50, 320, 70), &parent, 57));
    EXPECT_EQ(CString(_T("Custom")), custom.GetURL());
    custom.GetToolTipCtrl().GetText(tip, &custom);
    EXPECT_EQ(CString(_T("Custom tip")), tip);
}

} // namespace
