// CTiTabControl as a real window: pages shown one at a time, the selection
// notification, clicks, the close button, holding an arrow through the
// control's own capture loop (posted messages, timers and the CPU clock),
// dragging tabs, icons, system colour changes and the drop target.
#include "DibSurface.h"
#include "MessagePump.h"
#include "TabSupport.h"
#include "ToolTipProbe.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

// The top-level window that holds the strip and records its notifications.
class Host : public CWnd
{
public:
    Host()
    {
        CreateEx(0, AfxRegisterWndClass(0), _T("tabs"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 420, 300,
                 nullptr, nullptr);
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        notifications.push_back(*pNMHDR);
        EXPECT_EQ(pNMHDR->idFrom, wParam);
        *pResult = 0;
        return TRUE;
    }
    std::vector<NMHDR> notifications;
};

// The control with its drop target in reach of the tests; it notes when and
// where each change of the scroll offset took the strip.
class TestTabs : public CTiTabControl
{
public:
    IDropTarget* DropTarget() const { return m_pDropTarget; }
    void Reposition() override
    {
        // The time before the layout: a step's tick is what counts.
        const DWORD dwNow = ::GetTickCount();
        CTiTabControl::Reposition();
        if (moves.empty() || moves.back().second != GetHeaderOffset())
            moves.emplace_back(dwNow, GetHeaderOffset());
    }
    std::vector<std::pair<DWORD, int>> moves;
};

const UINT kTabsId = 77;

class TabControl : public NumberedTheme
{
protected:
    void SetUp() override
    {
        NumberedTheme::SetUp();
        ASSERT_TRUE(tabs.Create(WS_VISIBLE | WS_CLIPCHILDREN, CRect(10, 10, 410, 290), &host, kTabsId));
    }
    void TearDown() override
    {
        tabs.DestroyWindow();
        host.DestroyWindow();
        NumberedTheme::TearDown();
    }
    // Adds tabs, each with a page window inside the control.
    void AddPages(int nCount)
    {
        for (int i = 0; i < nCount; ++i) {
            CString caption;
            caption.Format(_T("Page %d"), i + 1);
            HWND hPage = ::CreateWindowExW(0, L"STATIC", caption, WS_CHILD, 0, 0, 10, 10, tabs.m_hWnd, nullptr,
                                           ::GetModuleHandleW(nullptr), nullptr);
            pages.push_back(hPage);
            tabs.InsertItem(-1, caption, hPage);
        }
    }
    // Tabs of 60 pixels whatever the font.
    void FixedTabs(int nCount)
    {
        tabs.SetItemMetrics(CSize(60, 18));
        tabs.SetLayoutStyle(TiTabLayoutFixed);
        AddPages(nCount);
    }
    int VisiblePage() const
    {
        int nVisible = -1;
        for (size_t i = 0; i < pages.size(); ++i)
            if (::IsWindowVisible(pages[i]))
                nVisible = nVisible == -1 ? static_cast<int>(i) : -2;
        return nVisible;
    }
    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
    CTiTabManagerNavigateButton* Button(UINT nID) { return tabs.FindNavigateButton(nID); }

    Host host;
    TestTabs tabs;
    std::vector<HWND> pages;
};

TEST_F(TabControl, OnlyTheSelectedPageShowsAndTheParentHearsOfEachChange)
{
    AddPages(3);
    EXPECT_EQ(0, tabs.GetCurSel());   // the first tab is selected as it arrives
    EXPECT_EQ(0, VisiblePage());
    ASSERT_EQ(1u, host.notifications.size());
    EXPECT_EQ(static_cast<UINT>(TCN_SELCHANGE), host.notifications[0].code);
    EXPECT_EQ(kTabsId, host.notifications[0].idFrom);
    EXPECT_EQ(tabs.m_hWnd, host.notifications[0].hwndFrom);

    tabs.SetCurSel(2);
    EXPECT_EQ(2, VisiblePage());
    EXPECT_EQ(2u, host.notifications.size());
    tabs.SetCurSel(2);
    EXPECT_EQ(2u, host.notifications.size());   // no change, no notification

    // The shown page covers the page area of the strip.
    CRect rcPage;
    ::GetWindowRect(pages[2], &rcPage);
    tabs.ScreenToClient(&rcPage);
    EXPECT_EQ(tabs.CTiTabManager::GetClientRect(), rcPage);
    EXPECT_FALSE(rcPage.IsRectEmpty());

    // A click on a tab selects it.
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(tabs.GetItem(1)->GetRect().CenterPoint()));
    tabs.PostMessage(WM_LBUTTONUP, 0, At(tabs.GetItem(1)->GetRect().CenterPoint()));
    PumpPending();
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ(1, VisiblePage());
    EXPECT_EQ(3u, host.notifications.size());

    // Resizing moves the page with the strip.
    tabs.MoveWindow(10, 10, 300, 200);
    ::GetWindowRect(pages[1], &rcPage);
    tabs.ScreenToClient(&rcPage);
    EXPECT_EQ(tabs.CTiTabManager::GetClientRect(), rcPage);
    EXPECT_LT(rcPage.right, 300);
}

TEST_F(TabControl, InsertingAtTheFrontSelectsTheNewTab)
{
    AddPages(2);
    tabs.SetCurSel(1);
    HWND hFront = ::CreateWindowExW(0, L"STATIC", L"front", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, tabs.m_hWnd, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    tabs.InsertItem(0, _T("Front"), hFront);
    EXPECT_EQ(0, tabs.GetCurSel());
    EXPECT_TRUE(::IsWindowVisible(hFront));
    EXPECT_EQ(-1, VisiblePage());
    // Inserted elsewhere, a tab's page starts hidden and the selection stays.
    tabs.InsertItem(2, _T("Middle"), pages[0]);
    EXPECT_EQ(0, tabs.GetCurSel());
    EXPECT_FALSE(::IsWindowVisible(pages[0]));
}

TEST_F(TabControl, TheCloseButtonDeletesTheSelectedTab)
{
    AddPages(3);
    Button(CTiTabManagerNavigateButton::idClose)->SetShowMode(CTiTabManagerNavigateButton::showWhenNeeded);
    tabs.Reposition();
    const CRect rcClose = Button(CTiTabManagerNavigateButton::idClose)->GetRect();
    ASSERT_FALSE(rcClose.IsRectEmpty());
    for (int nLeft = 2; nLeft >= 0; --nLeft) {
        tabs.SetCurSel(nLeft);
        const size_t nBefore = host.notifications.size();
        tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rcClose.CenterPoint()));
        tabs.PostMessage(WM_LBUTTONUP, 0, At(rcClose.CenterPoint()));
        PumpPending();
        EXPECT_EQ(nLeft, tabs.GetItemCount());
        // The deleted tab's page is hidden; the new last one (if any) shows.
        EXPECT_FALSE(::IsWindowVisible(pages[static_cast<size_t>(nLeft)]));
        EXPECT_EQ(nLeft - 1, tabs.GetCurSel());
        EXPECT_EQ(nLeft - 1, VisiblePage());
        EXPECT_EQ(nLeft ? nBefore + 1 : nBefore, host.notifications.size());
    }
    EXPECT_FALSE(tabs.DeleteItem(0));
}

TEST_F(TabControl, ReleasingOutsideTheButtonIsNoClick)
{
    AddPages(2);
    Button(CTiTabManagerNavigateButton::idClose)->SetShowMode(CTiTabManagerNavigateButton::showWhenNeeded);
    tabs.Reposition();
    const CRect rcClose = Button(CTiTabManagerNavigateButton::idClose)->GetRect();
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rcClose.CenterPoint()));
    tabs.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(CPoint(5, 100)));
    tabs.PostMessage(WM_LBUTTONUP, 0, At(CPoint(5, 100)));
    PumpPending();
    EXPECT_EQ(2, tabs.GetItemCount());
    // Escape ends the press without a click too.
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(rcClose.CenterPoint()));
    tabs.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    tabs.PostMessage(WM_LBUTTONUP, 0, At(rcClose.CenterPoint()));
    PumpPending();
    EXPECT_EQ(2, tabs.GetItemCount());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(Button(CTiTabManagerNavigateButton::idClose)->IsPressed());
}

// ---------------------------------------------------------------------------
// Holding an arrow
// ---------------------------------------------------------------------------

// The release of a held arrow, posted by a thread timer after a while.
struct HoldRelease
{
    CTiTabControl* pTabs = nullptr;
    CPoint pt;
    UINT_PTR nTimer = 0;
};
HoldRelease g_release;

void CALLBACK Release(HWND, UINT, UINT_PTR, DWORD)
{
    ::KillTimer(nullptr, g_release.nTimer);
    g_release.pTabs->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(g_release.pt.x, g_release.pt.y));
}

// A thread's processor time in milliseconds (the clock ticks in steps of about 10).
double CpuMs(HANDLE hThread)
{
    FILETIME created, exited, kernel, user;
    ::GetThreadTimes(hThread, &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// A thread that spins until told to stop: the processor time a spinning loop
// gets on this (shared, loaded) machine over the same stretch of time.
class BusyThread
{
public:
    BusyThread() { m_hThread = ::CreateThread(nullptr, 0, Spin, this, 0, nullptr); }
    ~BusyThread() { Stop(); }
    // Stops the thread; the processor time it used (read while it still runs:
    // Wine keeps no times for a thread that has ended).
    double Stop()
    {
        if (m_hThread) {
            m_dCpu = CpuMs(m_hThread);
            m_bStop = true;
            ::WaitForSingleObject(m_hThread, INFINITE);
            ::CloseHandle(m_hThread);
            m_hThread = nullptr;
        }
        return m_dCpu;
    }

private:
    static DWORD WINAPI Spin(LPVOID pParam)
    {
        auto* pThis = static_cast<BusyThread*>(pParam);
        volatile unsigned n = 0;
        while (!pThis->m_bStop)
            n = n + 1;
        return 0;
    }
    HANDLE m_hThread;
    volatile bool m_bStop = false;
    double m_dCpu = 0;
};

class TabHold : public TabControl
{
protected:
    // Presses the arrow and holds it for nHoldMs through the control's own
    // loop: the press is posted, a thread timer posts the release. Returns
    // the wall time the press lasted.
    DWORD Hold(UINT nID, DWORD nHoldMs)
    {
        g_release = HoldRelease{&tabs, Button(nID)->GetRect().CenterPoint(), 0};
        g_release.nTimer = ::SetTimer(nullptr, 0, nHoldMs, Release);
        tabs.moves.assign(1, {::GetTickCount(), tabs.GetHeaderOffset()});
        const DWORD dwStart = ::GetTickCount();
        tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(g_release.pt));
        PumpPending();   // the press runs the loop, which returns with the release
        ::KillTimer(nullptr, g_release.nTimer);
        return ::GetTickCount() - dwStart;
    }
};

TEST_F(TabHold, HoldingForwardScrollsTwentyPixelsEveryTwentyMilliseconds)
{
    FixedTabs(20);   // 1200 pixels of tabs in a 400-pixel strip
    ASSERT_FALSE(Button(CTiTabManagerNavigateButton::idForward)->GetRect().IsRectEmpty());
    const DWORD dwHeld = Hold(CTiTabManagerNavigateButton::idForward, 400);

    // Each step is 20 pixels, and the steps come at least 20 ms apart (the
    // tick count has a millisecond's slack, and a busy machine may pause the
    // program between a tick and the note of its step).
    const auto& moves = tabs.moves;
    ASSERT_GE(moves.size(), 3u);
    for (size_t i = 1; i < moves.size(); ++i) {
        EXPECT_EQ(-20, moves[i].second - moves[i - 1].second) << "step " << i;
        if (i > 1) {
            EXPECT_GE(moves[i].first - moves[i - 1].first, 15u) << "step " << i;
        }
    }
    const int nSteps = static_cast<int>(moves.size()) - 1;
    EXPECT_GE(moves.back().first - moves[1].first, static_cast<DWORD>((nSteps - 1) * 20 - 10));
    EXPECT_GE(nSteps, 8) << "held " << dwHeld << " ms";
    EXPECT_LE(nSteps, static_cast<int>(dwHeld) / 19);
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(Button(CTiTabManagerNavigateButton::idForward)->IsPressed());

    // Back scrolls the other way, never past the start.
    Hold(CTiTabManagerNavigateButton::idBack, 600);
    EXPECT_EQ(0, tabs.GetHeaderOffset());
    EXPECT_FALSE(Button(CTiTabManagerNavigateButton::idBack)->IsEnabled());
}

TEST_F(TabHold, HoldingAnArrowWaitsForItsTicksInsteadOfSpinning)
{
    // Hidden, the strip does no painting: what the loop costs is its waiting.
    FixedTabs(60);
    host.ShowWindow(SW_HIDE);
    BusyThread busy;
    const double cpu = CpuMs(::GetCurrentThread());
    const DWORD dwHeld = Hold(CTiTabManagerNavigateButton::idForward, 800);
    const double used = CpuMs(::GetCurrentThread()) - cpu;
    const double spinning = busy.Stop();
    ASSERT_GE(spinning, 20.0) << "the processor clock does not move";
    EXPECT_GE(tabs.moves.size(), 20u) << "held " << dwHeld << " ms";
    EXPECT_LT(used, spinning / 2) << "held " << dwHeld << " ms";
}

TEST_F(TabHold, ScrollingStopsWhenTheLastTabReachesTheArrows)
{
    FixedTabs(8);
    const CRect margin = tabs.GetAppearanceSet()->GetHeaderMargin();
    Hold(CTiTabManagerNavigateButton::idForward, 500);
    const CTiTabManagerNavigateButton* pBack = Button(CTiTabManagerNavigateButton::idBack);
    EXPECT_EQ(pBack->GetRect().left - margin.right, tabs.GetItem(7)->GetRect().right);
    EXPECT_FALSE(Button(CTiTabManagerNavigateButton::idForward)->IsEnabled());
    EXPECT_TRUE(pBack->IsEnabled());
    EXPECT_LT(tabs.GetHeaderOffset(), 0);
}

TEST_F(TabHold, ADisabledArrowOrACaptureElsewhereIgnoresThePress)
{
    FixedTabs(20);
    // Back is disabled at the start.
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(Button(CTiTabManagerNavigateButton::idBack)->GetRect().CenterPoint()));
    PumpPending();
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(0, tabs.GetHeaderOffset());

    ::SetCapture(host.m_hWnd);
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                     At(Button(CTiTabManagerNavigateButton::idForward)->GetRect().CenterPoint()));
    PumpPending();
    EXPECT_EQ(host.m_hWnd, ::GetCapture());
    EXPECT_EQ(0, tabs.GetHeaderOffset());
    ::ReleaseCapture();
}

// ---------------------------------------------------------------------------
// Dragging tabs
// ---------------------------------------------------------------------------

TEST_F(TabControl, DraggingATabMovesItAndSelectsIt)
{
    FixedTabs(4);
    tabs.SetAllowReorder(TRUE);
    CTiTabManagerItem* pFirst = tabs.GetItem(0);
    CTiTabManagerItem* pThird = tabs.GetItem(2);
    tabs.SetCurSel(3);
    const size_t nBefore = host.notifications.size();
    const CRect rcThird = pThird->GetRect();
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pFirst->GetRect().CenterPoint()));
    tabs.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(tabs.GetItem(1)->GetRect().CenterPoint()));
    tabs.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(rcThird.CenterPoint()));
    tabs.PostMessage(WM_LBUTTONUP, 0, At(rcThird.CenterPoint()));
    PumpPending();
    EXPECT_EQ(pFirst, tabs.GetItem(2));
    EXPECT_EQ(pThird, tabs.GetItem(1));
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(0, VisiblePage());   // the dragged tab's page
    EXPECT_EQ(nBefore + 1, host.notifications.size());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(tabs.IsMouseLocked());

    // A cancelled drag keeps the order it reached and selects the dragged tab.
    tabs.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(tabs.GetItem(3)->GetRect().CenterPoint()));
    tabs.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, At(tabs.GetItem(2)->GetRect().CenterPoint()));
    tabs.PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(tabs.GetItem(2)->GetRect().CenterPoint()));
    PumpPending();
    EXPECT_EQ(pFirst, tabs.GetItem(3));
    EXPECT_EQ(2, tabs.GetCurSel());
}

// ---------------------------------------------------------------------------
// Icons, colours and the drop target
// ---------------------------------------------------------------------------

// A 16 by 16 icon of one colour.
HICON SolidIcon(COLORREF clr)
{
    CDibSurface colour(16, 16, clr);
    CBitmap mask;
    const WORD zeros[16] = {};
    mask.CreateBitmap(16, 16, 1, 1, zeros);
    HBITMAP hColour = ::CreateCompatibleBitmap(colour.DC(), 16, 16);
    HDC hDC = ::CreateCompatibleDC(colour.DC());
    HGDIOBJ hOld = ::SelectObject(hDC, hColour);
    ::BitBlt(hDC, 0, 0, 16, 16, colour.DC(), 0, 0, SRCCOPY);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ICONINFO info = {TRUE, 0, 0, static_cast<HBITMAP>(mask.GetSafeHandle()), hColour};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColour);
    return hIcon;
}

TEST_F(TabControl, IconsComeFromTheImageListInTheStateOfTheirTab)
{
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1));
    HICON hIcon = SolidIcon(RGB(200, 30, 40));
    images.Add(hIcon);
    ::DestroyIcon(hIcon);
    ASSERT_TRUE(tabs.SetImageList(&images));
    AddPages(3);
    for (int i = 0; i < 3; ++i)
        tabs.GetItem(i)->SetImageIndex(0);
    tabs.GetItem(2)->SetEnabled(FALSE);
    tabs.UpdateWindow();
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(tabs.m_hWnd));
    ASSERT_TRUE(shot);
    auto icon = [&](int i) {
        const CRect rc = tabs.GetItem(i)->GetRect();
        return CRect(rc.left, rc.top, rc.left + 40, rc.bottom);
    };
    // The normal tab's icon as it is; the disabled one grey; the selected one faded.
    EXPECT_GT(shot->CountPixels(icon(1), RGB(200, 30, 40)), 100);
    EXPECT_EQ(0, shot->CountPixels(icon(2), RGB(200, 30, 40)));
    EXPECT_EQ(0, shot->CountPixels(icon(0), RGB(200, 30, 40)));
    // Icons take part in the tab height.
    EXPECT_GE(tabs.GetItem(0)->GetRect().Height(), 20);

    CSize size(0, 0);
    EXPECT_TRUE(tabs.DrawIcon(nullptr, CPoint(), nullptr, FALSE, size));
    EXPECT_EQ(CSize(16, 16), size);
    tabs.ShowIcons(FALSE);
    EXPECT_FALSE(tabs.DrawIcon(nullptr, CPoint(), tabs.GetItem(0), FALSE, size));
    tabs.GetImageList()->FreeResources();
}

TEST_F(TabControl, PaintsItsStripAndFollowsSystemColourChanges)
{
    AddPages(2);
    tabs.UpdateWindow();
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(tabs.m_hWnd));
    const CRect rcHeader = tabs.GetHeaderRect();
    const CPoint ptHeader(rcHeader.right - 5, rcHeader.top + 2);
    EXPECT_EQ(tabs.GetColorSet()->m_clrHeaderFace.m_clrStart, shot->Pixel(ptHeader.x, ptHeader.y));
    // WM_PRINTCLIENT paints the same strip into any device context.
    CRect client;
    tabs.CWnd::GetClientRect(&client);
    CDibSurface printed(client.Width(), client.Height(), RGB(1, 2, 3));
    tabs.PrintClient(&printed.DC(), PRF_CLIENT);
    EXPECT_EQ(0, printed.CountPixels(client, RGB(1, 2, 3)));
    EXPECT_EQ(shot->Pixel(ptHeader.x, ptHeader.y), printed.Pixel(ptHeader.x, ptHeader.y));

    CTiColorManager::Instance()->SetGetSysColorPtr(ChangedFaceSysColor);
    tabs.SendMessage(WM_SYSCOLORCHANGE);
    tabs.UpdateWindow();
    EXPECT_EQ(kChangedFace, tabs.GetColorSet()->m_clrHeaderFace.m_clrStart);
    shot.reset(CDibSurface::CaptureWindow(tabs.m_hWnd));
    EXPECT_EQ(kChangedFace, shot->Pixel(ptHeader.x, ptHeader.y));
}

TEST_F(TabControl, ATabWithATooltipShowsItUnderTheMouse)
{
    AddPages(3);
    tabs.GetItem(1)->SetTooltip(_T("The second page"));
    auto moveTo = [&](CPoint pt) {
        tabs.PostMessage(WM_MOUSEMOVE, 0, At(pt));
        PumpPending();
    };
    moveTo(tabs.GetItem(1)->GetRect().CenterPoint());
    TOOLINFOW ti{};
    HWND hTip = FindTool(tabs.m_hWnd, ti);
    ASSERT_NE(nullptr, hTip);
    EXPECT_EQ(1u, ti.uId);
    EXPECT_EQ(tabs.GetItem(1)->GetRect(), CRect(ti.rect));
    EXPECT_STREQ(_T("The second page"), ToolText(hTip, ti));
    // A tab without a tooltip, or the page, has no tool.
    moveTo(tabs.GetItem(0)->GetRect().CenterPoint());
    EXPECT_EQ(nullptr, FindTool(tabs.m_hWnd, ti));
    moveTo(tabs.GetItem(1)->GetRect().CenterPoint());
    EXPECT_NE(nullptr, FindTool(tabs.m_hWnd, ti));
    moveTo(CPoint(200, 200));
    EXPECT_EQ(nullptr, FindTool(tabs.m_hWnd, ti));
}

TEST_F(TabControl, ANewPaintManagerTakesOver)
{
    AddPages(2);
    auto* pPaintManager = new CTiTabPaintManager;
    pPaintManager->SetAppearance(TiTabAppearanceVisio);
    tabs.SetPaintManager(pPaintManager);
    EXPECT_EQ(pPaintManager, tabs.GetPaintManager());
    EXPECT_TRUE(tabs.GetHeaderRect().IsRectEmpty());   // Visio bars
    // The control observes it: a change lays the strip out again.
    pPaintManager->SetClientFrameStyle(2);
    const CRect before = tabs.GetItem(0)->GetRect();
    pPaintManager->OnPropertyChanged();
    EXPECT_NE(before, tabs.GetItem(0)->GetRect());
}

TEST_F(TabControl, DraggingSomethingOverATabBringsItsPageToTheFront)
{
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    {
        TestTabs dropTabs;
        ASSERT_TRUE(dropTabs.Create(WS_VISIBLE, CRect(0, 0, 300, 100), &host, 5));
        dropTabs.InsertItem(-1, _T("One"));
        dropTabs.InsertItem(-1, _T("Two"));
        IDropTarget* pTarget = dropTabs.DropTarget();
        ASSERT_NE(nullptr, pTarget);
        EXPECT_EQ(DRAGDROP_E_ALREADYREGISTERED, ::RegisterDragDrop(dropTabs.m_hWnd, pTarget));

        CPoint pt = dropTabs.GetItem(1)->GetRect().CenterPoint();
        dropTabs.ClientToScreen(&pt);
        DWORD dwEffect = DROPEFFECT_COPY;
        EXPECT_EQ(S_OK, pTarget->DragEnter(nullptr, MK_LBUTTON, POINTL{pt.x, pt.y}, &dwEffect));
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
        EXPECT_EQ(1, dropTabs.GetCurSel());
        dwEffect = DROPEFFECT_COPY;
        EXPECT_EQ(S_OK, pTarget->Drop(nullptr, 0, POINTL{pt.x, pt.y}, &dwEffect));
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), dwEffect);
        dropTabs.DestroyWindow();
        EXPECT_EQ(nullptr, dropTabs.DropTarget());
    }
    ::OleUninitialize();
}

} // namespace
