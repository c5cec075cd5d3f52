// CaptionGlyphs.cpp - caption button strips: rounded faces and white glyphs.
#include "CaptionGlyphs.h"

#include <Orbal.h>

namespace {

void DrawGlyph(CDC& dc, CaptionGlyph glyph, const CRect& cell)
{
    // The glyph is drawn in an 8 by 8 box centred in the cell, so each glyph is the same size in
    // every cell of the strip.
    const CRect box = CTiGdiHelper::GetBoxFromRect(cell, CSize(8, 8), TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    const COLORREF white = RGB(255, 255, 255);
    switch (glyph) {
    case CaptionGlyph::Close: {
        CTiPenDC pen(dc.GetSafeHdc(), white, 2);
        CTiGdiHelper::Line(&dc, box.TopLeft(), box.BottomRight());
        CTiGdiHelper::Line(&dc, CPoint(box.left, box.bottom), CPoint(box.right, box.top));
        break;
    }
    case CaptionGlyph::Minimise:
        // A bar 2 pixels high along the bottom of the box; Width() + 1 makes it reach the box's
        // right column, which FillSolidRect would otherwise leave out.
        dc.FillSolidRect(box.left, box.bottom - 2, box.Width() + 1, 2, white);
        break;
    case CaptionGlyph::Theme: {
        // A half-filled disc: light and dark.
        CTiPenDC pen(dc.GetSafeHdc(), white, 1);
        // The hollow brush makes Ellipse draw only the outline; the filled half is painted
        // separately below.
        CTiBrushDC hollow(dc.GetSafeHdc(), TI_CLR_NONE);
        CRect disc = box;
        // The disc is 10 by 10 pixels, one pixel larger on each side than the box.
        disc.InflateRect(1, 1);
        dc.Ellipse(&disc);
        CRgn half;
        half.CreateEllipticRgn(disc.left, disc.top, disc.right, disc.bottom);
        CRgn right;
        right.CreateRectRgn(disc.CenterPoint().x, disc.top, disc.right, disc.bottom);
        // Intersecting the disc's region with the rectangle from its centre to its right edge
        // leaves only the right half, which is then filled white.
        half.CombineRgn(&half, &right, RGN_AND);
        CBrush fill;
        fill.CreateSolidBrush(white);
        ::FillRgn(dc.GetSafeHdc(), static_cast<HRGN>(half.GetSafeHandle()), static_cast<HBRUSH>(fill.GetSafeHandle()));
        break;
    }
    }
}

} // namespace

// The strip is three cells side by side, and all three start magenta. Only cells 1 and 2 get a
// rounded face, so cell 0 stays magenta behind its glyph.
HBITMAP MakeCaptionStrip(CaptionGlyph glyph, COLORREF clrCaption)
{
    const CSize cell = kCaptionButtonSize;
    CTiMemDC dc(cell.cx * 3, cell.cy);
    const COLORREF magenta = RGB(255, 0, 255);
    dc.FillSolidRect(0, 0, cell.cx * 3, cell.cy, magenta);
    const bool close = glyph == CaptionGlyph::Close;
    // The hot face is lighter than the caption colour (+18) and the pressed face darker (-14). The
    // close button uses two fixed reds instead. faces[0] is skipped by the loop's i > 0 test.
    const COLORREF faces[3] = {magenta,
                               close ? RGB(214, 58, 46) : CTiGdiHelper::HLS_TRANSFORM(clrCaption, 18, 0),
                               close ? RGB(160, 36, 28) : CTiGdiHelper::HLS_TRANSFORM(clrCaption, -14, 0)};
    for (int i = 0; i < 3; ++i) {
        const CRect r(i * cell.cx, 0, (i + 1) * cell.cx, cell.cy);
        if (i > 0) {
            CBrush face;
            face.CreateSolidBrush(faces[i]);
            CSelectObjectScope brush(&dc, &face);
            // Each face's border is a shade darker than the face itself.
            CTiPenDC pen(dc.GetSafeHdc(), CTiGdiHelper::HLS_TRANSFORM(faces[i], -10, 0));
            dc.RoundRect(r.left, r.top, r.right, r.bottom, 5, 5);
        }
        DrawGlyph(dc, glyph, r);
    }
    // CopyImage makes a new DIB section from the drawn bitmap, and this new bitmap is the one
    // returned to the caller.
    return static_cast<HBITMAP>(::CopyImage(dc.GetBitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}
