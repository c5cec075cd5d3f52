// ViewTest.cpp - views: painting through OnDraw, the initial update, and form
// views made from templates with data exchange and the dialog manager's keys.
#include "GeometryPrint.h"
#include "DibSurface.h"
#include "MessagePump.h"
#include "TestWindows.h"
#include "resource.h"

#include <afxext.h>

#include <memory>

namespace {

// Paints its client area in one colour and counts its initial updates.
class CSolidView : public CView
{
public:
    int m_nInitialUpdates = 0;
    // The base is not called, so counting is the only effect. The count shows the view gets no
    // initial update until WM_INITIALUPDATE is sent.
    void OnInitialUpdate() override { ++m_nInitialUpdates; }

protected:
    // The whole client area is filled. The capture test expects 200 by 100 pixels, the size of the
    // rectangle the view was created with.
    void OnDraw(CDC* pDC) override
    {
        CRect client;
        GetClientRect(&client);
        pDC->FillSolidRect(&client, RGB(200, 40, 90));
    }
};

class CDataForm : public CFormView
{
public:
    CDataForm() : CFormView(IDD_FORM) {}
    // The template id can be chosen so tests can try the popup template and an unknown id.
    explicit CDataForm(UINT nIDTemplate) : CFormView(nIDTemplate) {}
    CString m_text = _T("form");

protected:
    // When the form's initial update moves data to the controls, DDX_Text puts m_text, "form" by
    // default, into the edit box.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_FORM_EDIT, m_text); }
};

class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateTestPopup(m_host, 400, 300, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN)); }
    void TearDown() override { m_host.DestroyWindow(); }

    CWnd m_host;
};

TEST_F(ViewTest, AViewPaintsThroughOnDrawAndUpdatesOnce)
{
    CSolidView view;
    ASSERT_TRUE(view.Create(nullptr, _T("view"), WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110), &m_host, 5));
    EXPECT_EQ(5, view.GetDlgCtrlID());
    // WS_CLIPSIBLINGS was not passed to Create. The view's own creation adds it.
    EXPECT_TRUE(view.GetStyle() & WS_CLIPSIBLINGS);
    EXPECT_EQ(0, view.m_nInitialUpdates);
    view.SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(1, view.m_nInitialUpdates);

    view.RedrawWindow();
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(view.m_hWnd));
    EXPECT_TRUE(shot->IsFilled(CRect(0, 0, 200, 100), RGB(200, 40, 90)));
}

TEST_F(ViewTest, AFormViewIsAChildDialogWithDataExchangeAndKeys)
{
    CDataForm form;
    ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(20, 30, 260, 150), &m_host, 9));
    EXPECT_EQ(static_cast<UINT>(IDD_FORM), form.GetTemplateID());
    EXPECT_EQ(&form, CWnd::FromHandlePermanent(form.m_hWnd));
    EXPECT_EQ(9, form.GetDlgCtrlID());
    EXPECT_EQ(&m_host, form.GetParent());
    CRect rect;
    form.GetWindowRect(&rect);
    m_host.ScreenToClient(&rect);
    // The form keeps the rectangle passed to Create, in the host's client coordinates.
    EXPECT_EQ(CRect(20, 30, 260, 150), rect);

    form.SendMessage(WM_INITIALUPDATE);
    CString text;
    form.GetDlgItemText(IDC_FORM_EDIT, text);
    EXPECT_STREQ(_T("form"), text);

    // Tab moves the focus to the button through the pump and the dialog manager.
    form.GetDlgItem(IDC_FORM_EDIT)->SetFocus();
    PostKey(form.GetDlgItem(IDC_FORM_EDIT)->m_hWnd, VK_TAB);
    // The key goes through the pump and the dialog manager, not to the edit box's procedure
    // directly, so Tab moves the focus.
    PumpPending();
    EXPECT_EQ(form.GetDlgItem(IDC_FORM_BUTTON)->m_hWnd, ::GetFocus());
    form.DestroyWindow();
}

TEST_F(ViewTest, AFormKeepsItsTemplateSizeAndRefusesPopupTemplates)
{
    CDataForm form;
    ASSERT_TRUE(form.Create(nullptr, nullptr, WS_CHILD, CRect(), &m_host, 1));
    // The template is 160 by 60 dialog units, and MapDialogRect turns that into pixels with the
    // form's font. The empty CRect passed to Create does not change the size.
    CRect expected(0, 0, 160, 60);
    ::MapDialogRect(form.m_hWnd, &expected);
    CRect rect;
    form.GetWindowRect(&rect);
    EXPECT_EQ(expected.Size(), rect.Size());
    // The form was created without WS_VISIBLE.
    EXPECT_FALSE(form.IsWindowVisible());
    form.DestroyWindow();

    CDataForm popup(IDD_DATA);
    // Create is expected to refuse a popup template and leave no window.
    EXPECT_FALSE(popup.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_host, 2));
    EXPECT_EQ(nullptr, popup.m_hWnd);
    CDataForm missing(4242);
    // Create is expected to fail for this id as well.
    EXPECT_FALSE(missing.Create(nullptr, nullptr, WS_CHILD, CRect(), &m_host, 3));
}

} // namespace
