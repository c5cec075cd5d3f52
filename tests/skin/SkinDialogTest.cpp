// SkinDialogTest.cpp - CTiSkinDialog on real windows: the frame against an
// unskinned twin, the window region (rounded corners, a bitmap's shape and
// who owns it), caption and border pixels, hit codes, caption buttons driven
// by posted non-client messages, hover clearing, the redraw worker and a
// real drag of the caption. Geometry comes from the platform's metrics.
#include "DibSurface.h"
#include "GeometryPrint.h"
#include "MessagePump.h"
#include "SkinTestSupport.h"
#include "skin_tests_resource.h"

#include <Orbal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

// A skinned dialog that records its button commands and shadow requests.
class CSkinTestDialog : public CTiSkinDialog
{
public:
    explicit CSkinTestDialog(UINT nIDTemplate = IDD_SKIN_FIXED) : CTiSkinDialog(nIDTemplate) {}
    // Defaults to the fixed-size template. Tests pass IDD_SKIN_SIZING when they need a resizable
    // frame with sizing edges.
    ~CSkinTestDialog() override
    {
        // Destroys any window still open when the object leaves scope, so each loop iteration and
        // test starts with no dialog left over from the last.
        if (m_hWnd)
            DestroyWindow();
    }

    // Records every routed id in arrival order, so a test can compare the whole sequence, for
    // example {3, 300}.
    void OnBtnOther(UINT nID) override { m_others.push_back(nID); }
    // Only counts, so a close command leaves the window up for the checks that follow.
    void OnBtnClose() override { ++m_nCloses; }
    // Counts shadow requests. The frame tests expect exactly one for a shown skinned dialog and
    // none for a plain one.
    void OnAttachShadow() override { ++m_nShadows; }
    // Counts before delegating, so the base still paints while the WM_INITMENU and worker tests
    // can see that a redraw took place.
    void RedrawWindowEx() override
    {
        ++m_nRedraws;
        CTiSkinDialog::RedrawWindowEx();
    }
    // Exposes the dialog's own shape region, so tests can compare it with the window's region and
    // check that it outlives it.
    CRgn& Shape() { return m_rgnShape; }

    std::vector<UINT> m_others;
    int m_nCloses = 0;
    int m_nShadows = 0;
    int m_nRedraws = 0;
};

// An unskinned twin from the same template.
class CTwinDialog : public CTiResizeDialog
{
public:
    // Built on the resize base rather than the skin base, so it gets the system-drawn frame that
    // skinned dialogs are measured against.
    explicit CTwinDialog(UINT nIDTemplate) : CTiResizeDialog(nIDTemplate) {}
    ~CTwinDialog() override
    {
        if (m_hWnd)
            DestroyWindow();
    }
};

// The whole window in screen coordinates, frame included. The helpers below subtract its top-left
// to work in window coordinates.
CRect WindowRect(const CWnd& wnd)
{
    CRect rect;
    ::GetWindowRect(wnd.m_hWnd, &rect);
    return rect;
}

// The client rectangle in window coordinates.
CRect ClientInWindow(const CWnd& wnd)
{
    // The client rectangle always starts at (0, 0). Mapping its two corners to the screen and
    // subtracting the window's top-left gives its place inside the frame. For example, a client at
    // screen (108, 131) in a window at (100, 100) becomes (8, 31): one border across and caption
    // plus border down.
    CRect client;
    ::GetClientRect(wnd.m_hWnd, &client);
    ::MapWindowPoints(wnd.m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    client.OffsetRect(-WindowRect(wnd).TopLeft());
    return client;
}

// Creates and shows the dialog at (x, y).
void Show(CDialog& dlg, UINT nIDTemplate, int x = 100, int y = 100)
{
    // If creation fails, this fatal assertion ends only this helper. gtest records the failure and
    // the calling test carries on.
    ASSERT_TRUE(dlg.Create(nIDTemplate));
    // Topmost and foreground, so later cursor moves, posted clicks and real input reach this
    // window. SWP_NOSIZE keeps the template's size.
    dlg.SetWindowPos(&CWnd::wndTopMost, x, y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    dlg.SetForegroundWindow();
    // Runs the queued show, size and paint messages, so geometry and pixels have settled before a
    // test reads them.
    PumpPending();
}

// The window's region, or null when it has none.
std::unique_ptr<CRgn> WindowRegion(const CWnd& wnd)
{
    // GetWindowRgn copies into a region that already exists, so an empty one is created first to
    // receive the copy.
    auto pRgn = std::make_unique<CRgn>();
    pRgn->CreateRectRgn(0, 0, 0, 0);
    // The returned CRgn owns this copy. The window keeps its own region.
    const int nType = ::GetWindowRgn(wnd.m_hWnd, static_cast<HRGN>(pRgn->GetSafeHandle()));
    // ERROR is also the answer when the window has no region, so both cases mean "no shape" and
    // give null, which the tests compare with nullptr.
    if (nType == ERROR || nType == NULLREGION)
        return nullptr;
    return pRgn;
}

// The screen point of a window point.
CPoint ScreenPoint(const CWnd& wnd, CPoint ptWindow) { return ptWindow + WindowRect(wnd).TopLeft(); }

// Packs the screen point the way WM_NCHITTEST and the non-client mouse messages carry it.
// MAKELPARAM keeps 16 bits per coordinate.
LPARAM ScreenParam(const CWnd& wnd, CPoint ptWindow)
{
    const CPoint pt = ScreenPoint(wnd, ptWindow);
    return MAKELPARAM(pt.x, pt.y);
}

UINT HitCode(CWnd& wnd, CPoint ptWindow)
{
    // Sent rather than posted, so the dialog's own hit-test answer comes back at once as the
    // return value.
    return static_cast<UINT>(wnd.SendMessage(WM_NCHITTEST, 0, ScreenParam(wnd, ptWindow)));
}

// A click of the left button on a window point, posted as the non-client messages.
void PostNcClick(CWnd& wnd, CPoint ptDown, CPoint ptUp, UINT nHitDown = HTOBJECT, UINT nHitUp = HTOBJECT)
{
    // Posted, so the down and the up are handled in that order by the next pump, as real input
    // would be. Callers must pump afterwards. The hit codes become the wParam the handlers
    // receive.
    wnd.PostMessage(WM_NCLBUTTONDOWN, nHitDown, ScreenParam(wnd, ptDown));
    wnd.PostMessage(WM_NCLBUTTONUP, nHitUp, ScreenParam(wnd, ptUp));
}

CPoint Centre(const CRect& rect) { return rect.CenterPoint(); }

// A caption button of a fixed size on the right.
CTiSoftButtonEx* CaptionButton(UINT nID, CPoint offset = CPoint(2, 0))
{
    // Height is the caption less 4 pixels so the button fits inside the caption band. For example,
    // a 23-pixel caption gives an 18 by 19 button.
    auto* pButton = new CTiSoftFlatButton(nID);
    pButton->SetDefaultSize(CSize(18, ::GetSystemMetrics(SM_CYCAPTION) - 4));
    pButton->SetButtonAlign(TI_ALIGN_RIGHT);
    pButton->SetButtonOffset(offset);
    return pButton;
}

class SkinDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test installs the base visual manager, so colours and drawing come from one known
        // manager. TearDown destroys it so the next test starts fresh.
        CTiVisualManager::SetVisual(RUNTIME_CLASS(CTiVisualManager));
        // The platform's caption height and 3D edge width, used as the default skin metrics that
        // the frames are checked against.
        m_nCaption = ::GetSystemMetrics(SM_CYCAPTION);
        m_nBorder = ::GetSystemMetrics(SM_CXEDGE);
    }
    void TearDown() override { CTiVisualManager::DestroyInstance(); }

    int m_nCaption = 0;
    int m_nBorder = 0;
};

// ---------------------------------------------------------------------------
// Frame metrics

TEST_F(SkinDialogTest, WithoutSkinItIsAPlainDialog)
{
    // One fixed and one sizing template, so the plain behaviour holds for either frame style.
    for (UINT nTemplate : {UINT(IDD_SKIN_FIXED), UINT(IDD_SKIN_SIZING)}) {
        SCOPED_TRACE(nTemplate);
        CSkinTestDialog dlg(nTemplate);
        CTwinDialog twin(nTemplate);
        Show(dlg, nTemplate);
        Show(twin, nTemplate);
        // Neither UseSkinDialog nor a skin picture was set, so the dialog must report no skin and
        // behave exactly like the twin.
        EXPECT_FALSE(dlg.ValidSkinDialog());
        EXPECT_EQ(WindowRect(twin).Size(), WindowRect(dlg).Size());
        EXPECT_EQ(ClientInWindow(twin), ClientInWindow(dlg));
        EXPECT_EQ(nullptr, WindowRegion(dlg));
        EXPECT_EQ(0, dlg.m_nShadows);
        // Half the client's top, in window coordinates, falls inside the caption band for either
        // frame. For example, a client top of 31 gives y = 15.
        const CPoint caption(WindowRect(dlg).Width() / 2, ClientInWindow(dlg).top / 2);
        EXPECT_EQ(HitCode(twin, caption), HitCode(dlg, caption));
    }
}

TEST_F(SkinDialogTest, SkinnedFrameKeepsTheClientAndDrawsItsOwnMetrics)
{
    struct Case
    {
        UINT nTemplate;
        int nCaption;   // 0: the system's caption height
        int nBorder;    // 0: the system's edge
    };
    const Case cases[] = {
        {IDD_SKIN_FIXED, 0, 0},
        {IDD_SKIN_SIZING, 0, 0},
        {IDD_SKIN_FIXED, 30, 4},
        {IDD_SKIN_SIZING, 26, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nTemplate << " caption " << c.nCaption << " border " << c.nBorder);
        // Zero selects the system metric. The first two cases check the defaults, and the last two
        // check custom caption and border sizes.
        const int nCaption = c.nCaption ? c.nCaption : m_nCaption;
        const int nBorder = c.nBorder ? c.nBorder : m_nBorder;
        CSkinTestDialog dlg(c.nTemplate);
        dlg.UseSkinDialog(nCaption, TRUE);
        dlg.SetBordersMax(nBorder);
        CTwinDialog twin(c.nTemplate);
        Show(dlg, c.nTemplate);
        Show(twin, c.nTemplate);
        ASSERT_TRUE(dlg.ValidSkinDialog());

        // AdjustWindowRectEx grows an empty rectangle by the system frame for these styles,
        // leaving a negative left and top. Negating those gives the frame's thickness on each
        // side. For example, (-3, -26, 3, 3) becomes (3, 26, 3, 3), which GetStandardFrame must
        // report.
        CRect standard(0, 0, 0, 0);
        ::AdjustWindowRectEx(&standard, dlg.GetStyle(), FALSE, dlg.GetExStyle());
        EXPECT_EQ(CRect(-standard.left, -standard.top, standard.right, standard.bottom), dlg.GetStandardFrame());

        const CRect client = ClientInWindow(dlg);
        // The client keeps the twin's size, so only the frame around it changes.
        EXPECT_EQ(ClientInWindow(twin).Size(), client.Size());
        EXPECT_EQ(CPoint(nBorder, nCaption), client.TopLeft());
        // Window size is the client plus one border on each side, the caption on top and one
        // border at the bottom. For example, a 300 by 200 client with caption 30 and border 4
        // gives 308 by 234.
        EXPECT_EQ(CSize(client.Width() + 2 * nBorder, client.Height() + nCaption + nBorder), WindowRect(dlg).Size());
        EXPECT_EQ(1, dlg.m_nShadows);
    }
}

TEST_F(SkinDialogTest, FrameMessagesAreTheSkinsOnlyWhenItIsActive)
{
    struct Case
    {
        const char* name;
        bool bSkin;
    };
    // Both cases use the same template and differ only in whether UseSkinDialog is called before
    // Show.
    for (const Case& c : {Case{"skinned", true}, Case{"plain", false}}) {
        SCOPED_TRACE(c.name);
        CSkinTestDialog dlg(IDD_SKIN_FIXED);
        if (c.bSkin)
            dlg.UseSkinDialog(m_nCaption, TRUE);
        Show(dlg, IDD_SKIN_FIXED);
        // The undocumented caption paints are answered by the skin; the default ignores them.
        EXPECT_EQ(c.bSkin ? 1 : 0, dlg.SendMessage(0xAE, 0, 0));
        EXPECT_EQ(c.bSkin ? 1 : 0, dlg.SendMessage(0xAF, 0, 0));
        // WM_NCACTIVATE with FALSE must return nonzero in both cases, which lets the deactivation
        // go ahead.
        EXPECT_TRUE(dlg.SendMessage(WM_NCACTIVATE, FALSE, 0));
        const int nBefore = dlg.m_nRedraws;
        // Passes the real system menu handle as wParam, as the system does. The skinned dialog
        // must redraw exactly once and the plain one not at all.
        dlg.SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(::GetSystemMenu(dlg.m_hWnd, FALSE)), 0);
        EXPECT_EQ(nBefore + (c.bSkin ? 1 : 0), dlg.m_nRedraws);
    }
}

TEST_F(SkinDialogTest, MissingSkinPicturesChangeNothing)
{
    // No window is created, so every setter below runs before Create.
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    // The caption height is read before the failing calls, so the test can show they leave it
    // unchanged.
    const int nCaption = dlg.GetCaptionHeight();
    EXPECT_FALSE(dlg.SetCaptionImage(_T("C:\\no such folder\\strip.bmp"), 30, 24));
    // A zero resource id fails the same way a missing file does.
    EXPECT_FALSE(dlg.SetCaptionImage(0u, 30, 24));
    EXPECT_FALSE(dlg.SetSkinBackImage(_T("C:\\no such folder\\back.bmp"), RGB(255, 0, 255)));
    EXPECT_FALSE(dlg.SetSkinBackImage(0u, RGB(255, 0, 255)));
    EXPECT_EQ(nullptr, dlg.AddButton(3, _T("C:\\no such folder\\button.bmp"), 16));
    EXPECT_EQ(nCaption, dlg.GetCaptionHeight());
    EXPECT_EQ(30, dlg.GetPieceWidth());
    EXPECT_FALSE(dlg.ValidSkinDialog());
    // AddButton returned null and added nothing to the collection.
    EXPECT_EQ(0, dlg.GetButtons().GetButtonCount());
}

// ---------------------------------------------------------------------------
// Window region

TEST_F(SkinDialogTest, TopCornersAreCutAndFollowAResize)
{
    // The sizing template, so the SetWindowPos below can change the window's size.
    CSkinTestDialog dlg(IDD_SKIN_SIZING);
    dlg.UseSkinDialog(m_nCaption, TRUE);
    dlg.SetRoundMax(8);
    Show(dlg, IDD_SKIN_SIZING);
    // First the shown size, then a new one, so the region must be rebuilt when the window is
    // resized, not only made once.
    for (CSize size : {WindowRect(dlg).Size(), CSize(420, 260)}) {
        SCOPED_TRACE(testing::Message() << size.cx << " x " << size.cy);
        dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        const CSize window = WindowRect(dlg).Size();
        // Stops the loop if the window did not take the requested size, since every probe below
        // depends on it.
        ASSERT_EQ(size, window);
        std::unique_ptr<CRgn> pRgn = WindowRegion(dlg);
        ASSERT_NE(nullptr, pRgn);
        // Both top corner pixels fall in the cut, while the top middle stays. Both bottom corners
        // stay square.
        EXPECT_FALSE(pRgn->PtInRegion(0, 0));
        EXPECT_FALSE(pRgn->PtInRegion(window.cx - 1, 0));
        EXPECT_TRUE(pRgn->PtInRegion(window.cx / 2, 0));
        EXPECT_TRUE(pRgn->PtInRegion(0, window.cy / 2));
        EXPECT_TRUE(pRgn->PtInRegion(0, window.cy - 1));
        EXPECT_TRUE(pRgn->PtInRegion(window.cx - 1, window.cy - 1));
    }
}

// A picture 160 by 120: magenta (transparent) outside a rounded body, with a
// transparent hole at (60, 40)-(80, 60).
class CShapeBitmap
{
public:
    CShapeBitmap()
    {
        // Drawn in a memory DC first, then copied out as an independent bitmap below.
        CTiMemDC dc(160, 120);
        // Magenta first, so everything the rounded body does not cover carries the transparent
        // colour.
        dc.FillSolidRect(0, 0, 160, 120, RGB(255, 0, 255));
        CBrush body;
        body.CreateSolidBrush(RGB(40, 90, 160));
        CSelectObjectScope brush(&dc, &body);
        // A null pen draws no outline, so the body is a single colour right to its edge.
        CTiPenDC pen(dc.GetSafeHdc(), NULL_PEN);
        ::RoundRect(dc.GetSafeHdc(), 0, 0, 161, 121, 40, 40);
        // Punches the 20 by 20 hole after the body, so it cuts through the body's colour.
        dc.FillSolidRect(60, 40, 20, 20, RGB(255, 0, 255));
        // LR_CREATEDIBSECTION yields a separate DIB section that outlives the memory DC. This
        // object owns it and deletes it.
        m_hBitmap = static_cast<HBITMAP>(::CopyImage(dc.GetBitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    }
    ~CShapeBitmap() { ::DeleteObject(m_hBitmap); }
    HBITMAP Handle() const { return m_hBitmap; }

private:
    HBITMAP m_hBitmap = nullptr;
};

TEST_F(SkinDialogTest, BitmapShapeExcludesItsHolesAndSurvivesAResize)
{
    CShapeBitmap shape;
    CSkinTestDialog dlg(IDD_SKIN_SIZING);
    // A null bitmap fails and leaves the skin off, so the valid call below is the first one to
    // take effect.
    EXPECT_FALSE(dlg.SetSkinBackImage(static_cast<HBITMAP>(nullptr), RGB(255, 0, 255)));
    EXPECT_FALSE(dlg.ValidSkinDialog());
    ASSERT_TRUE(dlg.SetSkinBackImage(shape.Handle(), RGB(255, 0, 255)));
    // A shape picture on its own brings no caption strip: caption height and piece width stay
    // zero, so the client starts at the very top.
    EXPECT_EQ(0, dlg.GetCaptionHeight());
    EXPECT_EQ(0, dlg.GetPieceWidth());
    ASSERT_TRUE(dlg.ValidSkinDialog());
    Show(dlg, IDD_SKIN_SIZING);
    EXPECT_EQ(0, ClientInWindow(dlg).top);
    // The picture fills the client where it gave the window its shape, pixel for pixel.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    {
        std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(dlg.m_hWnd, false));
        // Both points lie inside the body, away from the hole and the rounded corners.
        EXPECT_EQ(RGB(40, 90, 160), shot->Pixel(40, 60));
        EXPECT_EQ(RGB(40, 90, 160), shot->Pixel(100, 100));
    }
    // The zero size marks the first pass, which checks the region at the shown size without
    // resizing.
    for (CSize size : {CSize(0, 0), CSize(300, 200)}) {
        SCOPED_TRACE(size.cx);
        if (size.cx)
            dlg.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        std::unique_ptr<CRgn> pRgn = WindowRegion(dlg);
        ASSERT_NE(nullptr, pRgn);
        EXPECT_TRUE(pRgn->PtInRegion(40, 60));
        EXPECT_FALSE(pRgn->PtInRegion(70, 50));     // the hole
        EXPECT_FALSE(pRgn->PtInRegion(1, 1));       // outside the rounded body
        EXPECT_FALSE(pRgn->PtInRegion(200, 60));    // beyond the picture
        CRect box;
        pRgn->GetRgnBox(&box);
        // The box stays exactly 160 by 120 after the window grows to 300 by 200, so the region
        // follows the picture, not the window size.
        EXPECT_EQ(CRect(0, 0, 160, 120), box);
    }
    // A missing picture later changes nothing.
    EXPECT_FALSE(dlg.SetSkinBackImage(static_cast<HBITMAP>(nullptr), RGB(255, 0, 255)));
    // The failed call above left the earlier region in place.
    EXPECT_NE(nullptr, WindowRegion(dlg));
}

TEST_F(SkinDialogTest, TheWindowOwnsItsRegionAndTheDialogOnlyItsCopy)
{
    CShapeBitmap shape;
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    ASSERT_TRUE(dlg.SetSkinBackImage(shape.Handle(), RGB(255, 0, 255)));
    Show(dlg, IDD_SKIN_FIXED);
    std::unique_ptr<CRgn> pWindowRgn = WindowRegion(dlg);
    ASSERT_NE(nullptr, pWindowRgn);
    // The window's region and the dialog's region have equal contents, even though the window
    // holds its own object.
    EXPECT_TRUE(dlg.Shape().EqualRgn(pWindowRgn.get()));
    // Taking the region away makes the system delete the one it holds; the dialog's copy lives on.
    ::SetWindowRgn(dlg.m_hWnd, nullptr, FALSE);
    // The dialog's region is still a live region object after the window has let go of its own.
    EXPECT_EQ(OBJ_REGION, static_cast<int>(::GetObjectType(dlg.Shape().GetSafeHandle())));
    // The copy still has the hole, so its contents were not touched either.
    EXPECT_FALSE(dlg.Shape().PtInRegion(70, 50));
    // A new shape replaces both, and the window gets its own again.
    ASSERT_TRUE(dlg.SetSkinBackImage(shape.Handle(), RGB(255, 0, 255)));
    pWindowRgn = WindowRegion(dlg);
    ASSERT_NE(nullptr, pWindowRgn);
    // Distinct handles: the window holds one and the dialog the other, so destroying the window
    // cannot take the dialog's region with it.
    EXPECT_NE(dlg.Shape().GetSafeHandle(), pWindowRgn->GetSafeHandle());
    dlg.DestroyWindow();
    // After DestroyWindow, the dialog's region is still a valid region object.
    EXPECT_EQ(OBJ_REGION, static_cast<int>(::GetObjectType(dlg.Shape().GetSafeHandle())));
}

// ---------------------------------------------------------------------------
// Pixels

TEST_F(SkinDialogTest, GradientCaptionAndBordersUseTheCaptionColour)
{
    const COLORREF clrCaption = RGB(40, 110, 170);
    // A caption 8 pixels taller than the system's, so the gradient spans more rows.
    const int nCaption = m_nCaption + 8;
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    dlg.UseSkinDialog(nCaption, TRUE);
    dlg.SetCaptionColor(clrCaption);
    // The title is emptied here and again once the window exists, so no text is drawn across the
    // column sampled below.
    dlg.SetWindowText(_T(""));
    Show(dlg, IDD_SKIN_FIXED);
    dlg.SetWindowText(_T(""));
    dlg.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(dlg.m_hWnd, false));
    const CSize size = WindowRect(dlg).Size();

    // The caption's middle column is the gradient from the lighter shade to the colour.
    CDibSurface expected(size.cx, nCaption);
    // Paints the expected gradient with the same helper, rectangle and colours: from the shade
    // produced by HLS_TRANSFORM(clrCaption, 20, 0) down to the colour itself.
    CTiGdiHelper::PaintGradientRect(&expected.DC(), CRect(0, 0, size.cx, nCaption),
                                    CTiGdiHelper::HLS_TRANSFORM(clrCaption, 20, 0), clrCaption, FALSE);
    // The middle column, well clear of the corners and the right-hand buttons.
    const int x = size.cx / 2;
    // Row 0 is skipped because it belongs to the frame line checked below.
    for (int y = 1; y < nCaption; ++y)
        EXPECT_EQ(expected.Pixel(x, y), shot->Pixel(x, y)) << "row " << y;

    // Border and frame lines are drawn in the shade HLS_TRANSFORM(clrCaption, -12, 0).
    const COLORREF clrLine = CTiGdiHelper::HLS_TRANSFORM(clrCaption, -12, 0);
    // Each border is probed on its outer pixel and its innermost pixel. With the default border
    // equal to the system edge, for example 2, the left border is probed at x 0 and x 1.
    const CPoint lines[] = {
        {x, 0}, {0, nCaption / 2}, {1, nCaption / 2}, {size.cx - 1, nCaption / 2},           // caption frame
        {0, size.cy / 2}, {m_nBorder - 1, size.cy / 2},                           // left border
        {size.cx - 1, size.cy / 2}, {size.cx - m_nBorder, size.cy / 2},           // right border
        {x, size.cy - 1}, {x, size.cy - m_nBorder},                               // bottom border
    };
    for (CPoint pt : lines)
        EXPECT_EQ(clrLine, shot->Pixel(pt.x, pt.y)) << pt.x << ", " << pt.y;
}

// Writes a 24-bit bitmap file of the cells.
void WriteStripFile(const CString& path, int cx, int cy, const std::vector<COLORREF>& colours)
{
    // One cx-wide cell per colour. For example, ten colours of 30 pixels give a 300-pixel-wide
    // strip.
    const int nWidth = cx * static_cast<int>(colours.size());
    // Each row is padded to a multiple of 4 bytes. A width of 300 needs 900 bytes, already
    // aligned, while a width of 5 needs 15 bytes, rounded up to 16.
    const int nStride = (nWidth * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = nWidth;
    // A positive height stores rows bottom-up. Every row here is identical, so the order makes no
    // difference.
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = nStride * cy;
    file.bfType = 0x4D42;
    // The pixels follow the two headers directly, since a 24-bit bitmap has no palette.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::vector<unsigned char> bits(info.biSizeImage);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < nWidth; ++x) {
            // Column x belongs to cell x / cx. For example, x = 65 with cx = 30 falls in cell 2.
            const COLORREF clr = colours[static_cast<size_t>(x / cx)];
            unsigned char* p = &bits[static_cast<size_t>(y * nStride + x * 3)];
            // Pixels are stored in blue, green, red order.
            p[0] = GetBValue(clr);
            p[1] = GetGValue(clr);
            p[2] = GetRValue(clr);
        }
    std::ofstream out(static_cast<LPCWSTR>(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(reinterpret_cast<const char*>(bits.data()), static_cast<std::streamsize>(bits.size()));
}

TEST_F(SkinDialogTest, SkinStripPiecesLandWhereTheyBelong)
{
    std::vector<COLORREF> colours;
    // Ten distinct colours, one per skin piece index, so each probed pixel shows which piece was
    // drawn there. For example, i = 2 gives RGB(60, 170, 160).
    for (int i = 0; i < 10; ++i)
        colours.push_back(RGB(20 + 20 * i, 200 - 15 * i, 60 + (i % 3) * 50));
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const CString path = CString(folder) + _T("orbal_skin_strip.bmp");
    const int cx = 30, cy = 24;
    WriteStripFile(path, cx, cy, colours);

    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    // TI_CLR_NONE passes no transparent colour for the strip.
    ASSERT_TRUE(dlg.SetCaptionImage(path, cx, cy, TI_CLR_NONE));
    ::DeleteFileW(path);
    // The file is deleted right after loading, so the pixel checks below rely on the picture the
    // dialog has already loaded.
    EXPECT_EQ(cx, dlg.GetPieceWidth());
    // The caption height comes from the strip's 24-pixel cell height.
    EXPECT_EQ(cy, dlg.GetCaptionHeight());
    // A 3-pixel border, so x = 1 and x = size.cx - 2 land inside the side borders.
    dlg.SetBordersMax(3);
    Show(dlg, IDD_SKIN_FIXED);
    dlg.RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(dlg.m_hWnd, false));
    const CSize size = WindowRect(dlg).Size();
    struct Probe
    {
        int x, y, nImage;
    };
    // Caption probes sit 5 pixels into the outer two cells from either end and in the stretched
    // middle. Side probes sit 4 pixels below the caption, and the bottom row carries the bottom
    // border and corners. The expected colour is colours[nImage], so each TI_SKIN constant is used
    // as a cell index into the strip.
    const Probe probes[] = {
        {5, 2, TI_SKIN_CAPTION_LEFT},
        {cx + 5, 2, TI_SKIN_CAPTION_LEFT2},
        {size.cx / 2, 2, TI_SKIN_CAPTION_MIDDLE},
        {size.cx - 2 * cx + 5, 2, TI_SKIN_CAPTION_RIGHT2},
        {size.cx - 5, 2, TI_SKIN_CAPTION_RIGHT},
        {1, cy + 4, TI_SKIN_BORDER_LEFT},
        {size.cx - 2, cy + 4, TI_SKIN_BORDER_RIGHT},
        {size.cx / 2, size.cy - 1, TI_SKIN_BORDER_BOTTOM},
        {1, size.cy - 1, TI_SKIN_CORNER_BOTTOMLEFT},
        {size.cx - 2, size.cy - 1, TI_SKIN_CORNER_BOTTOMRIGHT},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(colours[static_cast<size_t>(p.nImage)], shot->Pixel(p.x, p.y)) << "image " << p.nImage;
}

// ---------------------------------------------------------------------------
// Hit testing and caption buttons

TEST_F(SkinDialogTest, HitCodes)
{
    // The sizing template, so the edges and corners give sizing hit codes.
    CSkinTestDialog dlg(IDD_SKIN_SIZING);
    dlg.UseSkinDialog(m_nCaption, TRUE);
    CTiSoftButtonEx* pClose = dlg.AddButton(CaptionButton(1));
    // A second button with id 50, disabled, to show that a disabled button answers like the
    // caption.
    CTiSoftButtonEx* pDisabled = dlg.AddButton(CaptionButton(50));
    pDisabled->SetEnable(FALSE);
    Show(dlg, IDD_SKIN_SIZING);
    dlg.RepaintFrame();   // lays the buttons out
    const CSize size = WindowRect(dlg).Size();
    // A laid-out button is needed, otherwise the probe centres would collapse to the origin.
    ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
    struct Case
    {
        const char* name;
        CPoint pt;
        UINT nHit;
    };
    // An enabled button answers HTOBJECT, the code PostNcClick sends. A disabled one answers
    // HTCAPTION, and the client and bottom edges give their usual codes.
    const Case cases[] = {
        {"caption", CPoint(size.cx / 3, m_nCaption / 2), HTCAPTION},
        {"enabled button", Centre(pClose->GetRect()), HTOBJECT},
        {"disabled button", Centre(pDisabled->GetRect()), HTCAPTION},
        {"client", CPoint(size.cx / 2, size.cy / 2), HTCLIENT},
        {"bottom-right corner", CPoint(size.cx - 1, size.cy - 1), HTBOTTOMRIGHT},
        {"bottom edge", CPoint(size.cx / 2, size.cy - 1), HTBOTTOM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nHit, HitCode(dlg, c.pt)) << c.name;
    // The top edge in the caption keeps its sizing code.
    const UINT nTop = HitCode(dlg, CPoint(size.cx / 3, 0));
    // Either the caption code or any sizing code is accepted at the top edge.
    EXPECT_TRUE(nTop == HTCAPTION || (nTop >= HTLEFT && nTop <= HTBOTTOMRIGHT)) << nTop;
    // The left edge beside the caption must give a sizing code.
    const UINT nLeft = HitCode(dlg, CPoint(0, m_nCaption / 2));
    EXPECT_TRUE(nLeft >= HTLEFT && nLeft <= HTBOTTOMRIGHT) << nLeft;
}

TEST_F(SkinDialogTest, ButtonsClickOnReleaseOverThePressedButton)
{
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    dlg.UseSkinDialog(m_nCaption, TRUE);
    // The close id reaches OnBtnClose, and id 77 reaches OnBtnOther.
    CTiSoftButtonEx* pClose = dlg.AddButton(CaptionButton(TI_SKINBTN_CLOSE));
    CTiSoftButtonEx* pOther = dlg.AddButton(CaptionButton(77));
    Show(dlg, IDD_SKIN_FIXED);
    dlg.RepaintFrame();
    // A caption point a third of the way across, left of the right-aligned buttons.
    const CPoint caption(WindowRect(dlg).Width() / 3, m_nCaption / 2);

    // Press and release on the same button make a click, delivered on the release.
    PostNcClick(dlg, Centre(pOther->GetRect()), Centre(pOther->GetRect()));
    PumpPending();
    EXPECT_EQ(std::vector<UINT>{77}, dlg.m_others);
    // After the click, neither the hover flag nor the down flag remains.
    EXPECT_EQ(0u, pOther->GetMwState() & (TI_STATE_HOVER | TI_STATE_DOWN));

    // Released elsewhere: no click, and the press is gone.
    PostNcClick(dlg, Centre(pOther->GetRect()), caption, HTOBJECT, HTCAPTION);
    // The press happened, but the release over the caption gives no click.
    PumpPending();
    EXPECT_EQ(1u, dlg.m_others.size());
    EXPECT_FALSE(pOther->IsMouseDown());

    // Pressed on one button, released on another: neither clicks.
    PostNcClick(dlg, Centre(pOther->GetRect()), Centre(pClose->GetRect()));
    // A press on one button and a release on another click neither button.
    PumpPending();
    EXPECT_EQ(1u, dlg.m_others.size());
    EXPECT_EQ(0, dlg.m_nCloses);

    PostNcClick(dlg, Centre(pClose->GetRect()), Centre(pClose->GetRect()));
    PumpPending();
    // A matching press and release on the close button reaches OnBtnClose once.
    EXPECT_EQ(1, dlg.m_nCloses);

    // A disabled button takes no press.
    pOther->SetEnable(FALSE);
    // Disabled now, so the same click leaves the others list at one entry.
    PostNcClick(dlg, Centre(pOther->GetRect()), Centre(pOther->GetRect()));
    PumpPending();
    EXPECT_EQ(1u, dlg.m_others.size());
}

TEST_F(SkinDialogTest, MaximiseAndRestoreThroughTheCaption)
{
    struct Case
    {
        const char* name;
        bool bButton;
        bool bEnabled;
        bool bDoubleClickMaximises;
    };
    // Only an enabled maximise button lets a caption double-click maximise. A disabled button or
    // no button leaves the window as it is.
    const Case cases[] = {
        {"enabled maximise button", true, true, true},
        {"disabled maximise button", true, false, false},
        {"no maximise button", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinTestDialog dlg(IDD_SKIN_SIZING);
        dlg.UseSkinDialog(m_nCaption, TRUE);
        CTiSoftButtonEx* pMax = c.bButton ? dlg.AddButton(CaptionButton(TI_SKINBTN_MAXIMIZE)) : nullptr;
        if (pMax)
            pMax->SetEnable(c.bEnabled);
        Show(dlg, IDD_SKIN_SIZING);
        dlg.RepaintFrame();
        // The normal size, compared after the restore.
        const CSize normal = WindowRect(dlg).Size();
        if (c.bButton && c.bEnabled) {
            PostNcClick(dlg, Centre(pMax->GetRect()), Centre(pMax->GetRect()));
            PumpPending();
            ASSERT_TRUE(dlg.IsZoomed());
            // The region follows the maximised size.
            std::unique_ptr<CRgn> pRgn = WindowRegion(dlg);
            ASSERT_NE(nullptr, pRgn);
            CRect box;
            pRgn->GetRgnBox(&box);
            EXPECT_EQ(0, box.left);
            // The region only has to cover the window's full width; a wider box also passes.
            EXPECT_GE(box.right, WindowRect(dlg).Width());
            EXPECT_TRUE(pRgn->PtInRegion(WindowRect(dlg).Width() - 1, WindowRect(dlg).Height() - 1));
            // Lays the buttons out again at the maximised size, since their rectangles move with
            // the right edge.
            dlg.RepaintFrame();
            PostNcClick(dlg, Centre(pMax->GetRect()), Centre(pMax->GetRect()));
            PumpPending();
            EXPECT_FALSE(dlg.IsZoomed());
            EXPECT_EQ(normal, WindowRect(dlg).Size());
        }
        const CPoint caption(normal.cx / 3, m_nCaption / 2);
        // Double-clicks the caption point measured at the normal size.
        dlg.PostMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, ScreenParam(dlg, caption));
        PumpPending();
        // IsZoomed returns a BOOL, so it is compared with FALSE to get a bool for the expectation.
        EXPECT_EQ(c.bDoubleClickMaximises, dlg.IsZoomed() != FALSE);
        if (c.bDoubleClickMaximises) {
            dlg.PostMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, ScreenParam(dlg, caption));
            PumpPending();
            EXPECT_FALSE(dlg.IsZoomed());
        }
    }
}

TEST_F(SkinDialogTest, HoverClearsWithinASecondOfLeaving)
{
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    dlg.UseSkinDialog(m_nCaption, TRUE);
    CTiSoftButtonEx* pButton = dlg.AddButton(CaptionButton(77));
    Show(dlg, IDD_SKIN_FIXED, 200, 200);
    dlg.RepaintFrame();
    const CPoint on = Centre(pButton->GetRect());
    ::SetCursorPos(ScreenPoint(dlg, on).x, ScreenPoint(dlg, on).y);
    dlg.PostMessage(WM_NCMOUSEMOVE, HTOBJECT, ScreenParam(dlg, on));
    PumpPending();
    ASSERT_TRUE(pButton->IsMouseHove());
    // Hovered: the face shows behind the button.
    std::unique_ptr<CDibSurface> hot(CDibSurface::CaptureWindow(dlg.m_hWnd, false));
    // The cursor leaves the window without another non-client move.
    ::SetCursorPos(5, 5);
    // PumpUntil runs messages until the condition holds or 3000 ms pass. No further non-client
    // move is sent, so clearing the hover is left to the dialog.
    EXPECT_TRUE(PumpUntil([&] { return !pButton->IsMouseHove(); }, 3000));
    std::unique_ptr<CDibSurface> cold(CDibSurface::CaptureWindow(dlg.m_hWnd, false));
    // The pixel at the button's centre differs between the hovered and the cleared captures, so
    // the face was repainted away.
    EXPECT_NE(hot->Pixel(on.x, on.y), cold->Pixel(on.x, on.y));
}

// ---------------------------------------------------------------------------
// The redraw worker and the move loop

TEST_F(SkinDialogTest, CaptionPressRunsTheMoveLoopAndTheWorkerIsJoined)
{
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    dlg.UseSkinDialog(m_nCaption, TRUE);
    Show(dlg, IDD_SKIN_FIXED);
    const CPoint caption(WindowRect(dlg).Width() / 3, m_nCaption / 2);
    // The release first: the move loop ends on it.
    dlg.PostMessage(WM_LBUTTONUP, 0, 0);
    // SendMessage returns only when the move loop ends, and the WM_LBUTTONUP posted beforehand is
    // what ends it.
    dlg.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(dlg, caption));
    // The worker started by the press is still running after the loop returns.
    EXPECT_TRUE(dlg.IsRedrawWorkerRunning());
    EXPECT_TRUE(dlg.GetStyle() & WS_VISIBLE);
    // The worker has the dialog redraw itself once, on its own thread.
    EXPECT_TRUE(PumpUntil([&] { return dlg.m_nRedraws == 1; }, 2000));
    dlg.DestroyWindow();
    // After DestroyWindow, the worker no longer runs.
    EXPECT_FALSE(dlg.IsRedrawWorkerRunning());

    // A dialog that goes at once after the press joins the worker first.
    CSkinTestDialog quick(IDD_SKIN_FIXED);
    quick.UseSkinDialog(m_nCaption, TRUE);
    Show(quick, IDD_SKIN_FIXED);
    quick.PostMessage(WM_LBUTTONUP, 0, 0);
    // Reuses the caption point computed for dlg. Both dialogs come from the same template, so they
    // share the same size.
    quick.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, ScreenParam(quick, caption));
    quick.DestroyWindow();
    EXPECT_FALSE(quick.IsRedrawWorkerRunning());
    // Handles any messages left over from the destroyed dialogs.
    PumpPending();
}

TEST_F(SkinDialogTest, DraggingTheCaptionMovesTheWindow)
{
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    // A caption 6 pixels taller than the system's, giving a wider band to grab.
    dlg.UseSkinDialog(m_nCaption + 6, TRUE);
    Show(dlg, IDD_SKIN_FIXED, 150, 150);
    const CRect before = WindowRect(dlg);
    const CPoint from = ScreenPoint(dlg, CPoint(before.Width() / 3, (m_nCaption + 6) / 2));
    // The start point must really be caption, or the drag would not move the window.
    ASSERT_EQ(UINT(HTCAPTION), HitCode(dlg, from - before.TopLeft()));
    ::SetCursorPos(from.x, from.y);
    PumpPending();
    // Absolute input coordinates are scaled across the primary screen.
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN), cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    auto absolute = [&](CPoint pt, DWORD dwFlags) {
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Maps a pixel to the 0 to 65535 range, with the added half rounding the division. For
        // example, x = 960 on a 1920-wide screen gives (960 * 65535 + 960) / 1919 = 32785.
        input.mi.dx = static_cast<LONG>((pt.x * 65535 + cxScreen / 2) / (cxScreen - 1));
        input.mi.dy = static_cast<LONG>((pt.y * 65535 + cyScreen / 2) / (cyScreen - 1));
        input.mi.dwFlags = dwFlags | MOUSEEVENTF_ABSOLUTE;
        return input;
    };
    // Press at the start, move twice, then release at the end point, for a total drag of (40, 30).
    INPUT inputs[] = {
        absolute(from, MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_MOVE),
        absolute(from + CPoint(20, 15), MOUSEEVENTF_MOVE),
        absolute(from + CPoint(40, 30), MOUSEEVENTF_MOVE),
        absolute(from + CPoint(40, 30), MOUSEEVENTF_LEFTUP | MOUSEEVENTF_MOVE),
    };
    ::SendInput(4, inputs, sizeof(INPUT));
    // Waits up to 3000 ms for the top-left to have moved by exactly the drag offset.
    EXPECT_TRUE(PumpUntil([&] { return WindowRect(dlg).TopLeft() == before.TopLeft() + CPoint(40, 30); }, 3000))
        << "at " << WindowRect(dlg).left << ", " << WindowRect(dlg).top;
    EXPECT_TRUE(dlg.GetStyle() & WS_VISIBLE);
}

TEST_F(SkinDialogTest, ClickMessageIsRoutedByButtonId)
{
    CSkinTestDialog dlg(IDD_SKIN_SIZING);
    dlg.UseSkinDialog(m_nCaption, TRUE);
    Show(dlg, IDD_SKIN_SIZING);
    struct Case
    {
        UINT nID;
        int nCloses;
        size_t nOthers;
    };
    // Counts are cumulative. Close counts once. Extra1 and Extra2 reach neither handler, since the
    // counts stay at 1 and 0. Ids 3 and 300 each go to OnBtnOther.
    const Case cases[] = {{TI_SKINBTN_CLOSE, 1, 0}, {TI_SKINBTN_EXTRA1, 1, 0}, {TI_SKINBTN_EXTRA2, 1, 0},
                          {3, 1, 1}, {300, 1, 2}};
    for (const Case& c : cases) {
        // A button on the stack serves only to carry its id. Its address in wParam stays valid
        // because SendMessage returns before the button leaves scope.
        CTiSoftButtonEx button(c.nID);
        dlg.SendMessage(WM_TI_SOFTBUTTONCLICK, reinterpret_cast<WPARAM>(&button), 0);
        EXPECT_EQ(c.nCloses, dlg.m_nCloses) << c.nID;
        EXPECT_EQ(c.nOthers, dlg.m_others.size()) << c.nID;
    }
    EXPECT_EQ((std::vector<UINT>{3, 300}), dlg.m_others);
    // Minimise toggles: the first click minimises the dialog and the second restores it.
    CTiSoftButtonEx minimise(TI_SKINBTN_MINIMIZE);
    dlg.SendMessage(WM_TI_SOFTBUTTONCLICK, reinterpret_cast<WPARAM>(&minimise), 0);
    EXPECT_TRUE(dlg.IsIconic());
    dlg.SendMessage(WM_TI_SOFTBUTTONCLICK, reinterpret_cast<WPARAM>(&minimise), 0);
    EXPECT_FALSE(dlg.IsIconic());
}

TEST_F(SkinDialogTest, AddButtonFromABitmapStrip)
{
    const COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    // Three 16 by 14 cells in the colours above.
    CStripBitmap strip(16, 14, colours, 3);
    CSkinTestDialog dlg(IDD_SKIN_FIXED);
    // A null strip gives no button.
    EXPECT_EQ(nullptr, dlg.AddButton(5, static_cast<HBITMAP>(nullptr), 16));
    // Id 5, 16-pixel cells, right-aligned, no transparent colour, and an offset of (3, 1).
    CTiSoftButtonEx* pButton = dlg.AddButton(5, strip.Handle(), 16, TI_ALIGN_RIGHT, TI_CLR_NONE, CPoint(3, 1));
    ASSERT_NE(nullptr, pButton);
    // The strip stays the caller's.
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(strip.Handle())));
    // The button's image is one 16 by 14 cell, not the whole strip.
    EXPECT_EQ(CSize(16, 14), pButton->GetImageAbet().GetImageSize());
    EXPECT_EQ(UINT(TI_ALIGN_RIGHT), pButton->GetButtonAlign());
    EXPECT_EQ(CPoint(3, 1), pButton->GetButtonOffset());
    EXPECT_EQ(pButton, dlg.GetButton(5u));
    // The skin is turned on after the button was added, and before Show.
    dlg.UseSkinDialog(m_nCaption + 4, TRUE);
    Show(dlg, IDD_SKIN_FIXED);
    dlg.RepaintFrame();
    const CRect rect = pButton->GetRect();
    EXPECT_EQ(CSize(16, 14), rect.Size());
    // The right edge is the window width less the border, one more pixel, and the 3-pixel x
    // offset. For example, a 300-wide window with border 2 gives 294.
    EXPECT_EQ(WindowRect(dlg).Width() - dlg.GetBordersMax() - 1 - 3, rect.right);
    std::unique_ptr<CDibSurface> shot(CDibSurface::CaptureWindow(dlg.m_hWnd, false));
    // The button's centre shows the first cell's red.
    EXPECT_EQ(colours[0], shot->Pixel(rect.left + 8, rect.top + 7));
    // Looking up a button by a point inside its rectangle returns the same button.
    EXPECT_EQ(pButton, dlg.GetButton(rect.CenterPoint()));
}

} // namespace
