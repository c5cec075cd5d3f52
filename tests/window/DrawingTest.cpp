// DrawingTest.cpp - the device-context and drawing-object wrappers checked
// pixel by pixel on DIB sections and on windows.
#include "DibSurface.h"
#include "TestWindows.h"

#include <afxcmn.h>

#include <memory>

namespace {

// Untouched pixels are compared against this, so a CDibSurface built without a colour is expected
// to start white.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(Drawing, FillsAndFramesLandOnTheirPixels)
{
    struct Case
    {
        const char* name;
        void (*draw)(CDC& dc);
        // CRect is half-open: CRect(2, 3, 10, 8) covers x 2..9 and y 3..7, and every pixel there
        // must match.
        CRect filled;     // must be entirely of the colour
        COLORREF clr;
        // Each untouched point lies just outside the drawn shape, for example (10, 8) for the
        // first case, to catch drawing one pixel too far.
        CPoint untouched; // must stay white
    };
    // Blue frame, red inside: one case checks the frame, the other the inside.
    const auto drawFramedRectangle = [](CDC& dc) {
        CPen pen(PS_SOLID, 1, kBlue);
        CBrush brush(kRed);
        // The old pen and brush are put back before the locals are destroyed, so no deleted object
        // stays selected in the DC.
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        // With a 1-pixel pen, the frame is on rows and columns 4 and 13 and the brush fills 5..12.
        // Hence the cases CRect(4, 4, 14, 5) for the top edge and CRect(5, 5, 13, 13) for the
        // inside.
        dc.Rectangle(4, 4, 14, 14);
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
    };
    // Red top-left edges, blue bottom-right ones.
    const auto draw3dRect = [](CDC& dc) { dc.Draw3dRect(CRect(2, 2, 12, 12), kRed, kBlue); };
    const Case cases[] = {
        {"FillSolidRect", [](CDC& dc) { dc.FillSolidRect(CRect(2, 3, 10, 8), kRed); }, CRect(2, 3, 10, 8), kRed, CPoint(10, 8)},
        {"FillRect", [](CDC& dc) { CBrush brush(kGreen); dc.FillRect(CRect(0, 0, 5, 5), &brush); }, CRect(0, 0, 5, 5), kGreen, CPoint(5, 5)},
        {"Rectangle pen", drawFramedRectangle, CRect(4, 4, 14, 5), kBlue, CPoint(14, 14)},
        {"Rectangle brush", drawFramedRectangle, CRect(5, 5, 13, 13), kRed, CPoint(3, 3)},
        {"Draw3dRect top-left", draw3dRect, CRect(2, 2, 11, 3), kRed, CPoint(5, 5)},
        {"Draw3dRect bottom-right", draw3dRect, CRect(11, 2, 12, 12), kBlue, CPoint(5, 5)},
        {"Region with a hole", [](CDC& dc) {
             CRgn outer, inner, ring;
             outer.CreateRectRgn(0, 0, 16, 16);
             inner.CreateRectRgn(4, 4, 12, 12);
             // An empty region is created first because CombineRgn writes into an existing region.
             ring.CreateRectRgn(0, 0, 0, 0);
             // outer minus inner leaves a ring 4 pixels wide: rows 0..3 turn green while the
             // centre (8, 8) stays white.
             ring.CombineRgn(&outer, &inner, RGN_DIFF);
             CBrush brush(kGreen);
             dc.FillRgn(&ring, &brush);
         }, CRect(0, 0, 16, 4), kGreen, CPoint(8, 8)},
        {"Clip rectangle", [](CDC& dc) {
             // SaveDC and RestoreDC undo the clip after the fill, which reaches only the 6x6
             // corner.
             const int nSaved = dc.SaveDC();
             dc.IntersectClipRect(0, 0, 6, 6);
             dc.FillSolidRect(CRect(0, 0, 20, 20), kBlue);
             dc.RestoreDC(nSaved);
         }, CRect(0, 0, 6, 6), kBlue, CPoint(6, 6)},
        {"Line", [](CDC& dc) {
             CPen pen(PS_SOLID, 1, kRed);
             CPen* pOld = dc.SelectObject(&pen);
             dc.MoveTo(1, 9);
             // LineTo leaves out its end point, so x 1..14 of row 9 are red and (15, 9) stays
             // white.
             dc.LineTo(15, 9);
             dc.SelectObject(pOld);
         }, CRect(1, 9, 15, 10), kRed, CPoint(15, 9)},
        {"SetPixel", [](CDC& dc) { dc.SetPixel(7, 7, kBlue); }, CRect(7, 7, 8, 8), kBlue, CPoint(8, 7)},
    };
    // A fresh surface per case keeps each case from seeing another's pixels.
    for (const Case& c : cases) {
        CDibSurface surface(20, 20);
        c.draw(surface.DC());
        EXPECT_TRUE(surface.IsFilled(c.filled, c.clr)) << c.name;
        EXPECT_EQ(kWhite, surface.Pixel(c.untouched.x, c.untouched.y)) << c.name;
    }
}

TEST(Drawing, SelectObjectHandsBackThePreviousObject)
{
    CDibSurface surface(4, 4);
    CDC& dc = surface.DC();
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);
    // The first selection returns a wrapper for the DC's default pen, which is put back at the
    // end.
    CPen* pStock = dc.SelectObject(&red);
    ASSERT_NE(nullptr, pStock);
    EXPECT_EQ(&red, dc.SelectObject(&blue));      // a wrapped pen comes back as its object
    EXPECT_EQ(&blue, dc.GetCurrentPen());
    dc.SelectObject(pStock);
    // The stock black pen is expected to be a new DC's default.
    EXPECT_EQ(::GetStockObject(BLACK_PEN), dc.GetCurrentPen()->m_hObject);
}

TEST(Drawing, GdiObjectsOwnTheirHandles)
{
    HGDIOBJ hBrush = nullptr;
    {
        CBrush brush(kRed);
        hBrush = brush.m_hObject;
        LOGBRUSH lb{};
        ASSERT_EQ(static_cast<int>(sizeof(lb)), brush.GetLogBrush(&lb));
        EXPECT_EQ(kRed, lb.lbColor);
        EXPECT_EQ(static_cast<UINT>(OBJ_BRUSH), brush.GetObjectType());
    }
    // Once the wrapper is destroyed, GetObjectType returns 0, so its handle was deleted.
    EXPECT_EQ(0u, static_cast<UINT>(::GetObjectType(hBrush)));

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, _T("Tahoma")));
    LOGFONT lf{};
    font.GetLogFont(&lf);
    // 120 tenths of a point is 12 points, and 12 * 96 / 72 = 16 pixels. The negative sign asks for
    // the character height.
    EXPECT_EQ(-16, lf.lfHeight);   // 12 points at 96 dpi
    // Detach leaves the handle unowned, so the test deletes it itself.
    HGDIOBJ hDetached = font.Detach();
    EXPECT_EQ(nullptr, font.m_hObject);
    EXPECT_EQ(static_cast<UINT>(OBJ_FONT), static_cast<UINT>(::GetObjectType(hDetached)));
    ::DeleteObject(hDetached);
}

TEST(Drawing, BlitsBetweenMemoryContexts)
{
    // The source is red in columns 0..3 and green in 4..7.
    CDibSurface source(8, 8, kGreen);
    source.DC().FillSolidRect(CRect(0, 0, 4, 8), kRed);
    CDibSurface target(8, 8);
    target.DC().BitBlt(0, 0, 8, 8, &source.DC(), 0, 0, SRCCOPY);
    EXPECT_TRUE(target.IsFilled(CRect(0, 0, 4, 8), kRed));
    EXPECT_TRUE(target.IsFilled(CRect(4, 0, 8, 8), kGreen));

    CDibSurface stretched(16, 16);
    // Stretching 8 to 16 doubles each column, so each colour covers 8 columns.
    stretched.DC().StretchBlt(0, 0, 16, 16, &source.DC(), 0, 0, 8, 8, SRCCOPY);
    EXPECT_TRUE(stretched.IsFilled(CRect(0, 0, 8, 16), kRed));
    EXPECT_TRUE(stretched.IsFilled(CRect(8, 0, 16, 16), kGreen));

    CDibSurface masked(8, 8, kBlue);
    // Green is the transparent colour, so the blue target shows through on the right half.
    masked.DC().TransparentBlt(0, 0, 8, 8, &source.DC(), 0, 0, 8, 8, kGreen);
    EXPECT_TRUE(masked.IsFilled(CRect(0, 0, 4, 8), kRed));
    EXPECT_TRUE(masked.IsFilled(CRect(4, 0, 8, 8), kBlue));
}

TEST(Drawing, GradientFillRunsFromColourToColour)
{
    CDibSurface surface(256, 2);
    // TRIVERTEX channels are 16-bit, so 0xFF00 is red 255. Running from x 0 to 256, red rises by
    // about 1 per column, about 128 at x 128.
    TRIVERTEX vertices[2] = {{0, 0, 0, 0, 0, 0}, {256, 2, 0xFF00, 0, 0, 0}};
    GRADIENT_RECT rect{0, 1};
    ASSERT_TRUE(surface.DC().GradientFill(vertices, 2, &rect, 1, GRADIENT_FILL_RECT_H));
    EXPECT_EQ(RGB(0, 0, 0), surface.Pixel(0, 0));
    EXPECT_NEAR(128, GetRValue(surface.Pixel(128, 1)), 1);
    EXPECT_NEAR(255, GetRValue(surface.Pixel(255, 0)), 1);
}

TEST(Drawing, ImageListDrawsItsImages)
{
    CDibSurface strip(32, 16, kGreen);
    strip.DC().FillSolidRect(CRect(16, 0, 32, 16), kBlue);
    CBitmap bitmap;
    // A compatible bitmap receives the strip's pixels through a temporary DC. It is deselected
    // before the scope ends so the DC no longer holds it when the image list reads it.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&strip.DC(), 32, 16));
    {
        CDC dc;
        dc.CreateCompatibleDC(&strip.DC());
        CBitmap* pOld = dc.SelectObject(&bitmap);
        dc.BitBlt(0, 0, 32, 16, &strip.DC(), 0, 0, SRCCOPY);
        dc.SelectObject(pOld);
    }
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 2, 2));
    // The 32-wide bitmap splits into two 16x16 images. Add returns the first new index, 0.
    EXPECT_EQ(0, images.Add(&bitmap, static_cast<CBitmap*>(nullptr)));
    EXPECT_EQ(2, images.GetImageCount());

    CDibSurface target(32, 16);
    // Image 1 (blue) is drawn on the left and image 0 (green) on the right, so swapped indices
    // would show.
    images.Draw(&target.DC(), 1, CPoint(0, 0), ILD_NORMAL);
    images.Draw(&target.DC(), 0, CPoint(16, 0), ILD_NORMAL);
    EXPECT_TRUE(target.IsFilled(CRect(0, 0, 16, 16), kBlue));
    EXPECT_TRUE(target.IsFilled(CRect(16, 0, 32, 16), kGreen));
}

// Paints its client area through CPaintDC: left half red, right half blue.
class CPaintingWnd : public CWnd
{
public:
    int m_nPaints = 0;
    // CPaintDC paints the update region. The counter shows that WM_PAINT arrived.
    void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
        CRect rect;
        GetClientRect(&rect);
        // At width 100, columns 0..49 are red and 50..99 blue.
        dc.FillSolidRect(CRect(0, 0, rect.Width() / 2, rect.Height()), kRed);
        dc.FillSolidRect(CRect(rect.Width() / 2, 0, rect.right, rect.bottom), kBlue);
    }
    // Returning TRUE skips erasing, so only the paint's colours reach the pixels.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPaintingWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(Drawing, WindowPixelsCanBeReadBack)
{
    CPaintingWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd, 100, 60));
    // UpdateWindow makes the paint happen before the counter check and the capture.
    wnd.UpdateWindow();
    EXPECT_GE(wnd.m_nPaints, 1);
    // CaptureWindow returns a heap object, which the unique_ptr owns.
    std::unique_ptr<CDibSurface> pShot(CDibSurface::CaptureWindow(wnd.m_hWnd));
    ASSERT_EQ(100, pShot->Width());
    EXPECT_TRUE(pShot->IsFilled(CRect(0, 0, 50, 60), kRed));
    EXPECT_TRUE(pShot->IsFilled(CRect(50, 0, 100, 60), kBlue));

    {
        // The client DC is released when the block ends, before the second capture.
        CClientDC dc(&wnd);
        dc.FillSolidRect(CRect(40, 20, 60, 40), kGreen);
    }
    pShot.reset(CDibSurface::CaptureWindow(wnd.m_hWnd));
    EXPECT_TRUE(pShot->IsFilled(CRect(40, 20, 60, 40), kGreen));
    // Column 39, just left of the green square, keeps the red from the paint.
    EXPECT_EQ(kRed, pShot->Pixel(39, 20));
    wnd.DestroyWindow();
}

TEST(Geometry, RectanglesPointsAndSizes)
{
    CRect rect(10, 20, 50, 60);
    EXPECT_EQ(40, rect.Width());
    EXPECT_EQ(CSize(40, 40), rect.Size());
    EXPECT_EQ(CPoint(30, 40), rect.CenterPoint());
    rect.DeflateRect(5, 10);
    EXPECT_EQ(CRect(15, 30, 45, 50), rect);
    rect.OffsetRect(CPoint(-15, -30));
    EXPECT_EQ(CRect(0, 0, 30, 20), rect);
    // & gives the intersection and | the union of the two rectangles.
    EXPECT_EQ(CRect(10, 0, 30, 20), rect & CRect(10, -5, 40, 25));
    EXPECT_EQ(CRect(0, -5, 40, 25), rect | CRect(10, -5, 40, 25));
    EXPECT_TRUE(rect.PtInRect(CPoint(0, 0)));
    // The right edge is exclusive: x 30 lies outside a rectangle 30 wide.
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 0)));
    CRect flipped(5, 5, 1, 1);
    flipped.NormalizeRect();
    EXPECT_EQ(CRect(1, 1, 5, 5), flipped);
    // MAKELONG(-1, 2) packs 0xFFFF low and 2 high. The CPoint built from the DWORD sign-extends
    // the low word back to -1.
    EXPECT_EQ(CPoint(-1, 2), CPoint(static_cast<DWORD>(MAKELONG(-1, 2))));
    // Subtracting points gives a CSize, here (5-2, 7-3).
    EXPECT_EQ(CSize(3, 4), CPoint(5, 7) - CPoint(2, 3));
}

} // namespace

namespace {

TEST(CommonControls, TabItemsKeepTheirText)
{
    CWnd parent;
    ASSERT_TRUE(CreateTestPopup(parent, 300, 200));
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
    EXPECT_EQ(0, tabs.InsertItem(0, _T("First")));
    EXPECT_EQ(1, tabs.InsertItem(1, _T("Second")));
    WCHAR szText[32] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = szText;
    item.cchTextMax = 32;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(L"Second", szText);
    parent.DestroyWindow();
}

TEST(CommonControls, ListControlRowsAndColumns)
{
    CWnd parent;
    ASSERT_TRUE(CreateTestPopup(parent, 300, 200));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 1));
    EXPECT_EQ(0, list.InsertColumn(0, _T("Name"), LVCFMT_LEFT, 100));
    EXPECT_EQ(1, list.InsertColumn(1, _T("Value"), LVCFMT_RIGHT, 80));
    EXPECT_EQ(100, list.GetColumnWidth(0));
    EXPECT_EQ(0, list.InsertItem(0, _T("alpha")));
    EXPECT_EQ(1, list.InsertItem(1, _T("beta")));
    ASSERT_TRUE(list.SetItemText(1, 1, _T("42")));
    ASSERT_TRUE(list.SetItemData(1, 0xBEEF));
    EXPECT_EQ(2, list.GetItemCount());
    EXPECT_STREQ(_T("beta"), list.GetItemText(1, 0));
    EXPECT_STREQ(_T("42"), list.GetItemText(1, 1));
    // A subitem that was never set reads back as empty text.
    EXPECT_STREQ(_T(""), list.GetItemText(0, 1));
    EXPECT_EQ(0xBEEFu, list.GetItemData(1));
    ASSERT_NE(nullptr, list.GetHeaderCtrl());
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());
    // A long text comes back whole.
    const CString longText(_T('x'), 700);
    list.SetItemText(0, 1, longText);
    EXPECT_EQ(700, list.GetItemText(0, 1).GetLength());
    parent.DestroyWindow();
}

TEST(CommonControls, ProgressAndToolTip)
{
    CWnd parent;
    ASSERT_TRUE(CreateTestPopup(parent, 300, 200));
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &parent, 1));
    progress.SetRange32(10, 500);
    int nLower = 0;
    int nUpper = 0;
    // GetRange hands back both bounds set by SetRange32.
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(10, nLower);
    EXPECT_EQ(500, nUpper);
    progress.SetPos(120);
    EXPECT_EQ(120, progress.GetPos());

    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent));
    ASSERT_TRUE(tip.AddTool(&progress, _T("Working")));
    EXPECT_EQ(1, tip.GetToolCount());
    CString text;
    tip.GetText(text, &progress);
    EXPECT_STREQ(_T("Working"), text);
    // UpdateTipText replaces the text of the existing tool without adding a second one.
    tip.UpdateTipText(_T("Done"), &progress);
    tip.GetText(text, &progress);
    EXPECT_STREQ(_T("Done"), text);
    tip.DelTool(&progress);
    EXPECT_EQ(0, tip.GetToolCount());
    tip.DestroyWindow();
    parent.DestroyWindow();
}

TEST(Drawing, APaintContextForAWindowThatIsGoneDrawsNothingAndDoesNotThrow)
{
    CWnd gone;
    ASSERT_TRUE(CreateTestPopup(gone));
    // The handle is kept after destruction and given to a second wrapper, which then holds a dead
    // window handle.
    HWND hWnd = gone.m_hWnd;
    gone.DestroyWindow();
    CWnd stale;
    stale.m_hWnd = hWnd;
    EXPECT_NO_THROW({
        CPaintDC dc(&stale);
        EXPECT_EQ(nullptr, dc.GetSafeHdc());
        dc.FillSolidRect(CRect(0, 0, 10, 10), kRed);
    });
    // Cleared so the stale wrapper's destruction does not act on the dead handle.
    stale.m_hWnd = nullptr;
}

// Draws a line with a pen of its own, leaving early when told to.
void DrawWithScopedPen(CDC& dc, bool bLeaveEarly, HGDIOBJ& hPenUsed)
{
    CPen pen(PS_SOLID, 1, kRed);
    // The handle is copied out so the caller can check that it was deleted.
    hPenUsed = pen.m_hObject;
    // Declared after the pen, so it is destroyed first and puts the old pen back before the pen's
    // destructor deletes it.
    CSelectObjectScope selection(&dc, &pen);
    if (bLeaveEarly)
        return;
    dc.MoveTo(0, 2);
    dc.LineTo(8, 2);
}

TEST(ScopedDrawing, TheSelectionEndsOnEveryWayOut)
{
    for (bool bLeaveEarly : {false, true}) {
        CDibSurface surface(8, 8);
        HGDIOBJ hOriginal = ::GetCurrentObject(surface.DC(), OBJ_PEN);
        HGDIOBJ hPenUsed = nullptr;
        DrawWithScopedPen(surface.DC(), bLeaveEarly, hPenUsed);
        EXPECT_EQ(hOriginal, ::GetCurrentObject(surface.DC(), OBJ_PEN)) << bLeaveEarly;
        // The pen was deleted after its selection ended: no deleted object stays selected.
        EXPECT_EQ(0u, ::GetObjectType(hPenUsed)) << bLeaveEarly;
        // (3, 2) lies on the line from x 0 to 7 on row 2, so it is red only when the line was
        // drawn.
        EXPECT_EQ(bLeaveEarly ? kWhite : kRed, surface.Pixel(3, 2)) << bLeaveEarly;
    }
    // A scope that owns the object deletes it after putting the old one back.
    CDibSurface surface(8, 8);
    HGDIOBJ hOriginal = ::GetCurrentObject(surface.DC(), OBJ_BRUSH);
    HBRUSH hBrush = ::CreateSolidBrush(kBlue);
    {
        // TRUE makes the scope own the brush. It deletes the brush after restoring the old one.
        CSelectObjectScope selection(surface.DC().m_hDC, hBrush, TRUE);
        EXPECT_EQ(hOriginal, selection.GetOldObject());
        // PATCOPY paints the selected brush over the 4x4 corner.
        surface.DC().PatBlt(0, 0, 4, 4, PATCOPY);
    }
    EXPECT_EQ(hOriginal, ::GetCurrentObject(surface.DC(), OBJ_BRUSH));
    EXPECT_EQ(0u, ::GetObjectType(hBrush));
    EXPECT_TRUE(surface.IsFilled(CRect(0, 0, 4, 4), kBlue));
}

TEST(ScopedDrawing, SaveDCScopeRestoresClipModesAndSelection)
{
    CDibSurface surface(10, 10);
    CDC& dc = surface.DC();
    const int nMode = dc.GetBkMode();
    HGDIOBJ hOriginalFont = ::GetCurrentObject(dc, OBJ_FONT);
    {
        // Everything changed inside this block is expected back once it ends: the clip, the
        // background mode and the font.
        CSaveDCScope saved(&dc);
        dc.IntersectClipRect(0, 0, 2, 2);
        dc.SetBkMode(nMode == OPAQUE ? TRANSPARENT : OPAQUE);
        dc.SelectStockObject(ANSI_FIXED_FONT);
        dc.FillSolidRect(CRect(0, 0, 10, 10), kGreen);
        // The clip is 2x2, so (5, 5) stays white.
        EXPECT_EQ(kWhite, surface.Pixel(5, 5));
    }
    EXPECT_EQ(nMode, dc.GetBkMode());
    EXPECT_EQ(hOriginalFont, ::GetCurrentObject(dc, OBJ_FONT));
    // After the restore, the fill reaches the whole surface, showing the clip is gone.
    dc.FillSolidRect(CRect(0, 0, 10, 10), kBlue);
    EXPECT_TRUE(surface.IsFilled(CRect(0, 0, 10, 10), kBlue));
}

TEST(ScopedDrawing, MemDCDrawsOffScreenAndCopiesOnce)
{
    CDibSurface target(20, 20);
    const CRect area(5, 5, 15, 15);
    {
        // Drawing goes to an off-screen buffer, which is copied to the target when the scope ends.
        CMemDC mem(target.DC(), area);
        ASSERT_TRUE(mem.IsMemDC());
        // Target coordinates; what lies outside the area never reaches the target.
        mem.GetDC().FillSolidRect(CRect(0, 0, 20, 20), kRed);
        mem.GetDC().FillSolidRect(CRect(5, 5, 10, 10), kBlue);
        // Inside the scope the target is still untouched.
        EXPECT_EQ(kWhite, target.Pixel(7, 7));
    }
    EXPECT_TRUE(target.IsFilled(CRect(5, 5, 10, 10), kBlue));
    // After the copy only the area changed: red covers 5..14, and nothing outside it is touched.
    EXPECT_TRUE(target.IsFilled(CRect(10, 10, 15, 15), kRed));
    EXPECT_EQ(kWhite, target.Pixel(4, 4));
    EXPECT_EQ(kWhite, target.Pixel(15, 15));

    // Without an area there is nothing to buffer: drawing goes straight to the target.
    CMemDC none(target.DC(), CRect(3, 3, 3, 3));
    EXPECT_FALSE(none.IsMemDC());
    EXPECT_EQ(&target.DC(), &none.GetDC());
}

TEST(ScopedDrawing, MemDCOverAWindowsClientArea)
{
    CWnd wnd;
    ASSERT_TRUE(CreateTestPopup(wnd, 40, 30));
    wnd.UpdateWindow();
    {
        CClientDC dc(&wnd);
        // Given the window, the buffer covers its client area.
        CMemDC mem(dc, &wnd);
        ASSERT_TRUE(mem.IsMemDC());
        mem.GetDC().FillSolidRect(CRect(0, 0, 40, 30), kGreen);
    }
    std::unique_ptr<CDibSurface> pixels(CDibSurface::CaptureWindow(wnd.m_hWnd));
    // The green fill reached the window only through the buffer's copy at the end of the scope.
    EXPECT_TRUE(pixels->IsFilled(CRect(0, 0, 40, 30), kGreen));
    wnd.DestroyWindow();
}

} // namespace
