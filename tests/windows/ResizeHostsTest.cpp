// ResizeHostsTest.cpp - the resizer in its hosts: property sheet (normal and
// wizard) with its pages, view and form view.
#include "GeometryPrint.h"
#include "windows_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <map>

namespace {

// Gives the window rectangle in the parent's client coordinates: the screen rectangle is mapped as
// two POINTs, its top-left and bottom-right corners.
CRect RectIn(HWND hWnd, HWND hParent)
{
    CRect rect;
    ::GetWindowRect(hWnd, &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A page whose edit stretches and whose label moves with the corner.
class CStretchPage : public CTiResizePropertyPage
{
public:
    CStretchPage() : CTiResizePropertyPage(IDD_TI_PAGE) {}

protected:
    BOOL OnInitDialog() override
    {
        // The base OnInitDialog runs first and the anchors are set after it. (0,0,1,1) moves both
        // right and bottom edges by the full change, so the edit grows; (1,1,1,1) moves every edge
        // by it, so the label shifts without growing.
        CTiResizePropertyPage::OnInitDialog();
        GetResizer().SetResize(IDC_TI_STRETCH, 0, 0, 1, 1);
        GetResizer().SetResize(IDC_TI_CORNER, 1, 1, 1, 1);
        return TRUE;
    }
};

// The parameter chooses the host: true builds the sheet as a wizard, false as an ordinary tabbed
// sheet.
class ResizeSheetTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // Pages and wizard mode go in before Create builds the sheet; the sheet is then moved but
        // not sized, so its first size is the starting point for the layout checks.
        m_sheet.AddPage(&m_first);
        m_sheet.AddPage(&m_second);
        if (GetParam())
            m_sheet.SetWizardMode();
        ASSERT_TRUE(m_sheet.Create());
        m_sheet.SetWindowPos(nullptr, 30, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override { m_sheet.DestroyWindow(); }

    // Every child of the sheet and of its pages, where it is now.
    std::map<HWND, CRect> Layout()
    {
        std::map<HWND, CRect> layout;
        // Walks the sheet's direct children in sheet coordinates, then adds each page's two
        // controls in that page's coordinates; keying by HWND lets the before and after maps be
        // matched item by item.
        for (HWND hChild = ::GetWindow(m_sheet.m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            layout[hChild] = RectIn(hChild, m_sheet.m_hWnd);
        for (CStretchPage* pPage : {&m_first, &m_second}) {
            for (UINT nID : {IDC_TI_STRETCH, IDC_TI_CORNER}) {
                HWND hCtrl = ::GetDlgItem(pPage->m_hWnd, static_cast<int>(nID));
                layout[hCtrl] = RectIn(hCtrl, pPage->m_hWnd);
            }
        }
        return layout;
    }

    CTiResizePropertySheet m_sheet{_T("Resizable sheet")};
    CStretchPage m_first;
    CStretchPage m_second;
};

TEST_P(ResizeSheetTest, TheSheetGetsAFrameAGripAndItsPagesAtOnce)
{
    EXPECT_TRUE(m_sheet.GetStyle() & WS_THICKFRAME);
    // Both pages must have windows straight after Create, and not only the active first page.
    ASSERT_NE(nullptr, m_first.m_hWnd);
    ASSERT_NE(nullptr, m_second.m_hWnd);
    EXPECT_EQ(&m_first, m_sheet.GetActivePage());
    EXPECT_NE(nullptr, m_sheet.GetResizer().GetSizeIcon());
    EXPECT_EQ(GetParam(), m_sheet.IsWizard() != FALSE);

    // The system menu offers restore, size, minimise and maximise, each once.
    CMenu* pMenu = m_sheet.GetSystemMenu(FALSE);
    ASSERT_NE(nullptr, pMenu);
    // Each sizing command must appear exactly once: missing entries are added and none appear
    // twice.
    for (UINT nCommand : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        int nCount = 0;
        for (UINT i = 0; i < pMenu->GetMenuItemCount(); ++i)
            nCount += pMenu->GetMenuItemID(static_cast<int>(i)) == nCommand;
        EXPECT_EQ(1, nCount) << std::hex << nCommand;
    }
}

TEST_P(ResizeSheetTest, ButtonsTabPagesAndPageControlsFollowTheSheet)
{
    const std::map<HWND, CRect> before = Layout();
    CRect window;
    m_sheet.GetWindowRect(&window);
    // The sheet grows by 90 by 50 and is not moved, so every shift is measured against the same
    // origin.
    const int dx = 90, dy = 50;
    m_sheet.SetWindowPos(nullptr, 0, 0, window.Width() + dx, window.Height() + dy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const std::map<HWND, CRect> after = Layout();

    // Adds l, t, r and b to the old edges: buttons shift whole by dx and dy, while the tab control
    // and the pages keep their top-left corner and grow.
    auto expectMoved = [&](HWND hWnd, int l, int t, int r, int b, const char* what) {
        ASSERT_NE(nullptr, hWnd) << what;
        const CRect& was = before.at(hWnd);
        EXPECT_EQ(CRect(was.left + l, was.top + t, was.right + r, was.bottom + b), after.at(hWnd)) << what;
    };
    auto item = [&](UINT nID) { return ::GetDlgItem(m_sheet.m_hWnd, static_cast<int>(nID)); };
    expectMoved(item(IDCANCEL), dx, dy, dx, dy, "Cancel");
    if (GetParam()) {
        expectMoved(item(0x3023), dx, dy, dx, dy, "Back");
        expectMoved(item(0x3024), dx, dy, dx, dy, "Next");
        // The line under the wizard's pages moves down with the buttons but keeps its left edge,
        // so it also grows dx wider.
        expectMoved(item(0x3026), 0, dy, dx, dy, "wizard line");
    } else {
        expectMoved(item(IDOK), dx, dy, dx, dy, "OK");
        expectMoved(item(0x3021), dx, dy, dx, dy, "Apply");
        expectMoved(item(0x3020), 0, 0, dx, dy, "tab control");
    }
    expectMoved(m_first.m_hWnd, 0, 0, dx, dy, "first page");
    expectMoved(m_second.m_hWnd, 0, 0, dx, dy, "second page");
    // The controls on the second page are checked too, so a page that is not showing is still laid
    // out by its own resizer.
    for (CStretchPage* pPage : {&m_first, &m_second}) {
        expectMoved(::GetDlgItem(pPage->m_hWnd, IDC_TI_STRETCH), 0, 0, dx, dy, "page edit");
        expectMoved(::GetDlgItem(pPage->m_hWnd, IDC_TI_CORNER), dx, dy, dx, dy, "page label");
    }
    // The pages have no grip of their own.
    EXPECT_EQ(nullptr, m_first.GetResizer().GetSizeIcon());
}

INSTANTIATE_TEST_SUITE_P(NormalAndWizard, ResizeSheetTest, ::testing::Values(false, true));

// ---------------------------------------------------------------------------
// Views

// A view with one child that stretches with it.
class CStretchView : public CTiResizeView
{
public:
    CWnd m_child;
    // m_nDraws counts OnDraw calls so the test can see that the view still paints.
    int m_nDraws = 0;

    void OnInitialUpdate() override
    {
        // The child exists before the base OnInitialUpdate runs; the anchor is set after it,
        // through ID 7, the ID given to Create.
        m_child.Create(AfxRegisterWndClass(0), _T(""), WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 60), this, 7);
        CTiResizeView::OnInitialUpdate();
        GetResizer().SetResize(7, 0, 0, 1, 1);
    }

protected:
    void OnDraw(CDC*) override { ++m_nDraws; }
};

class CStretchForm : public CTiResizeFormView
{
public:
    CStretchForm() : CTiResizeFormView(IDD_TI_FORM) {}
    void OnInitialUpdate() override
    {
        // The form's controls come from its dialog template, so the anchors can be set right after
        // the base call.
        CTiResizeFormView::OnInitialUpdate();
        GetResizer().SetResize(IDC_TI_STRETCH, 0, 0, 1, 1);
        GetResizer().SetResize(IDC_TI_CORNER, 1, 1, 1, 1);
    }
};

TEST(ResizeViews, ViewAndFormViewChildrenFollowTheView)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), _T("views"), WS_POPUP | WS_VISIBLE, 20, 20, 700, 500,
                              nullptr, nullptr));
    CStretchView view;
    ASSERT_TRUE(view.Create(nullptr, _T(""), WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 1));
    CStretchForm form;
    ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(320, 0, 620, 200), &host, 2));
    // The host is a bare popup with no frame or document, so the test sends WM_INITIALUPDATE
    // itself to start each view's resizer.
    for (CWnd* pView : {static_cast<CWnd*>(&view), static_cast<CWnd*>(&form)})
        pView->SendMessage(WM_INITIALUPDATE);
    // Neither view gets a size grip.
    EXPECT_EQ(nullptr, view.GetResizer().GetSizeIcon());
    EXPECT_EQ(nullptr, form.GetResizer().GetSizeIcon());

    const CRect formEdit = RectIn(form.GetDlgItem(IDC_TI_STRETCH)->m_hWnd, form.m_hWnd);
    const CRect formLabel = RectIn(form.GetDlgItem(IDC_TI_CORNER)->m_hWnd, form.m_hWnd);
    // Each view grows from 300 by 200 to 340 by 230, a change of 40 by 30: the view's child goes
    // from 10,10,110,60 to 10,10,150,90.
    view.SetWindowPos(nullptr, 0, 0, 340, 230, SWP_NOMOVE | SWP_NOZORDER);
    form.SetWindowPos(nullptr, 0, 0, 340, 230, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(CRect(10, 10, 150, 90), RectIn(view.m_child.m_hWnd, view.m_hWnd));
    CRect grown = formEdit;
    grown.InflateRect(0, 0, 40, 30);
    EXPECT_EQ(grown, RectIn(form.GetDlgItem(IDC_TI_STRETCH)->m_hWnd, form.m_hWnd));
    EXPECT_EQ(formLabel + CPoint(40, 30), RectIn(form.GetDlgItem(IDC_TI_CORNER)->m_hWnd, form.m_hWnd));

    view.UpdateWindow();
    // RedrawWindow after UpdateWindow makes the view paint, so a draw count above zero shows
    // OnDraw is still called.
    view.RedrawWindow();
    EXPECT_GT(view.m_nDraws, 0);
    // Destroying the host also destroys both views, which are its children.
    host.DestroyWindow();
}

} // namespace
