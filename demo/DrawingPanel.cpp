// DrawingPanel.cpp - the drawing sampler: a gradient, framed swatches,
// shapes drawn with pens and brushes, a region and a titled text, painted
// off-screen and copied to the window in one step.
#include "DrawingPanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>

BEGIN_MESSAGE_MAP(CDrawingPanel, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDrawingPanel::OnEraseBkgnd(CDC*)
{
    // OnPaint covers every pixel; erasing first would only flicker.
    return TRUE;
}

// Everything is drawn into an off-screen bitmap the size of the client area, then copied to the
// screen with one BitBlt, so the window never shows a half-drawn frame.
void CDrawingPanel::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);

    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rect.Width(), rect.Height());
    CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
    Draw(memory, rect);
    dc.BitBlt(0, 0, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
    // The old bitmap is selected back before the CBitmap is destroyed, so the bitmap is never
    // deleted while still selected.
    memory.SelectObject(pOldBitmap);
}

// The background goes first because every later part draws over the gradient. The bands run from
// top to bottom: title 8 to 48, swatches 56 to 96, shapes from 108 to 12 above the bottom. The
// sunken frame goes last so it sits on top.
void CDrawingPanel::Draw(CDC& dc, const CRect& rect)
{
    DrawBackground(dc, rect);
    DrawSwatches(dc, CRect(rect.left + 12, rect.top + 56, rect.right - 12, rect.top + 96));
    DrawShapes(dc, CRect(rect.left + 12, rect.top + 108, rect.right - 12, rect.bottom - 12));
    DrawTitle(dc, CRect(rect.left + 12, rect.top + 8, rect.right - 12, rect.top + 48));
    dc.Draw3dRect(&rect, RGB(160, 160, 160), RGB(255, 255, 255));
}

void CDrawingPanel::DrawBackground(CDC& dc, const CRect& rect)
{
    // TRIVERTEX channels are 16-bit, so 0xF000 is a channel value of 0xF0; the fill runs
    // vertically from the top colour to the bottom one.
    TRIVERTEX vertices[2] = {
        {rect.left, rect.top, 0xF000, 0xF600, 0xFF00, 0},
        {rect.right, rect.bottom, 0xC800, 0xDC00, 0xF400, 0},
    };
    GRADIENT_RECT gradient{0, 1};
    dc.GradientFill(vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_V);
}

void CDrawingPanel::DrawSwatches(CDC& dc, const CRect& rect)
{
    static const COLORREF colours[] = {RGB(0, 120, 215), RGB(16, 137, 62),  RGB(255, 185, 0),
                                       RGB(232, 17, 35), RGB(136, 23, 152), RGB(0, 153, 188)};
    const int nCount = static_cast<int>(std::size(colours));
    const int nGap = 8;
    // For example, a width of 400 gives (400 - 5 * 8) / 6 = 60 pixels per swatch; any remainder is
    // left empty at the right.
    const int cx = (rect.Width() - nGap * (nCount - 1)) / nCount;
    for (int i = 0; i < nCount; ++i) {
        CRect swatch(rect.left + i * (cx + nGap), rect.top, rect.left + i * (cx + nGap) + cx, rect.bottom);
        dc.FillSolidRect(&swatch, colours[i]);
        dc.Draw3dRect(&swatch, RGB(255, 255, 255), RGB(64, 64, 64));
        swatch.DeflateRect(1, 1);
        dc.Draw3dRect(&swatch, RGB(220, 220, 220), RGB(128, 128, 128));
    }
}

void CDrawingPanel::DrawShapes(CDC& dc, const CRect& rect)
{
    // Four square cells side by side, one shape in each.
    const int nCell = rect.Width() / 4;
    // The side of each square is the cell width less a 16-pixel margin, capped by the height. For
    // example, width 400 gives cells of 100 and a side of 84 if the height allows it.
    const int nSide = std::min(nCell - 16, rect.Height());
    const auto cell = [&](int i) {
        const int x = rect.left + i * nCell + (nCell - nSide) / 2;
        const int y = rect.top + (rect.Height() - nSide) / 2;
        return CRect(x, y, x + nSide, y + nSide);
    };
    // RestoreDC at the end puts back the pen, brush, background mode and fill mode. This happens
    // before the local pens and brushes are destroyed, so none of them is deleted while still
    // selected.
    const int nSaved = dc.SaveDC();

    // A rounded rectangle and a circle with pens and solid brushes.
    CPen outline(PS_SOLID, 2, RGB(0, 84, 153));
    CBrush fill(RGB(153, 204, 255));
    dc.SelectObject(&outline);
    dc.SelectObject(&fill);
    dc.RoundRect(cell(0), CPoint(18, 18));

    CPen green(PS_SOLID, 2, RGB(16, 110, 50));
    CBrush pale(RGB(190, 235, 200));
    dc.SelectObject(&green);
    dc.SelectObject(&pale);
    dc.Ellipse(cell(1));

    // A five-pointed star as a polygon with a hatched brush.
    const CPoint centre = cell(2).CenterPoint();
    const int outer = nSide / 2;
    POINT star[10];
    for (int i = 0; i < 10; ++i) {
        // The angle starts at -pi/2, the top point, and steps by pi/5. Even points lie on the
        // outer radius and odd points on 2/5 of it; for example, an outer radius of 42 gives an
        // inner radius of 16.
        const double angle = -1.5707963 + i * 3.14159265 / 5;
        const int radius = (i % 2 == 0) ? outer : outer * 2 / 5;
        star[i] = {centre.x + static_cast<int>(radius * std::cos(angle)), centre.y + static_cast<int>(radius * std::sin(angle))};
    }
    CPen amber(PS_SOLID, 1, RGB(180, 110, 0));
    CBrush hatch(HS_DIAGCROSS, RGB(230, 150, 0));
    dc.SelectObject(&amber);
    dc.SelectObject(&hatch);
    // Transparent mode lets the gradient show through between the hatch lines.
    dc.SetBkMode(TRANSPARENT);
    dc.SetPolyFillMode(WINDING);
    dc.Polygon(star, 10);

    // A region: a rounded square with a round hole, filled and framed.
    const CRect box = cell(3);
    CRgn square, hole, ring;
    square.CreateRoundRectRgn(box.left, box.top, box.right, box.bottom, 24, 24);
    const int r = nSide / 4;
    hole.CreateEllipticRgn(box.CenterPoint().x - r, box.CenterPoint().y - r, box.CenterPoint().x + r, box.CenterPoint().y + r);
    // CombineRgn needs an existing region to write into, so ring starts as an empty one.
    ring.CreateRectRgn(0, 0, 0, 0);
    ring.CombineRgn(&square, &hole, RGN_DIFF);
    CBrush violet(RGB(136, 23, 152));
    CBrush dark(RGB(60, 10, 70));
    dc.FillRgn(&ring, &violet);
    dc.FrameRgn(&ring, &dark, 1, 1);

    dc.RestoreDC(nSaved);
}

// The pale copy is drawn 2 pixels down and right first, then the dark text over it, which gives a
// drop shadow.
void CDrawingPanel::DrawTitle(CDC& dc, const CRect& rect)
{
    CFont title;
    // A negative height asks for a character height of 28 pixels.
    title.CreateFont(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, _T("Tahoma"));
    CFont* pOldFont = dc.SelectObject(&title);
    dc.SetBkMode(TRANSPARENT);
    CRect shadow(rect);
    shadow.OffsetRect(2, 2);
    const CString text = _T("Drawn by the framework");
    dc.SetTextColor(RGB(170, 190, 215));
    dc.DrawText(text, &shadow, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc.SetTextColor(RGB(0, 60, 120));
    // DrawText without DT_CALCRECT does not change the rectangle, so the const_cast leaves rect
    // untouched.
    dc.DrawText(text, const_cast<CRect*>(&rect), DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // The old font is selected back before the CFont goes out of scope.
    dc.SelectObject(pOldFont);
}
