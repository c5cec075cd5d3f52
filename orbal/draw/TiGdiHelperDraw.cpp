// TiGdiHelperDraw.cpp - CTiGdiHelper: shadows, blends and copies, animations,
// glyphs and frames.
//
// Sections:
//   5. Shadows, blends and copies
//   6. Animations
//   7. Glyphs and frames
#include "TiGdiHelper.h"

#include "TiDCScope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

// Each call makes a brush, fills and deletes it, so callers never hold brushes; every solid strip
// and frame edge below goes through here.
void FillSolid(HDC hDC, const RECT& rc, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

} // namespace

// ===========================================================================
// 5. Shadows, blends and copies
// ===========================================================================

void CTiGdiHelper::DrawShadowRect(CDC* pDC, const CRect& rect, UINT nSides, int nDepth, COLORREF clrShadow)
{
    HDC hDC = pDC->GetSafeHdc();
    // Nothing is drawn for a missing context, a depth below 1 or an empty rect. The depth check
    // also keeps the division by nDepth below from seeing zero.
    if (!hDC || nDepth < 1 || rect.IsRectEmpty())
        return;
    // One strip of the shadow colour, stretched over each ring by AlphaBlend.
    CTiMemDC strip(1, 1);
    if (!strip.IsValid())
        return;
    FillSolid(strip, CRect(0, 0, 1, 1), clrShadow);
    // Alpha falls by this step per ring. For nDepth 4 the step is 31, so the rings get constant
    // alpha 128, 97, 66 and 35 going outward. A depth above 127 gives a step of 0, and every ring
    // gets 128.
    const int step = 127 / nDepth;
    for (int k = 0; k < nDepth; ++k) {
        // One constant alpha is applied to the whole stretched strip; the format field is 0, so no
        // per-pixel alpha is used.
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, static_cast<BYTE>(128 - k * step), 0};
        auto ring = [&](int x, int y, int cx, int cy) {
            ::AlphaBlend(hDC, x, y, cx, cy, strip, 0, 0, 1, 1, blend);
        };
        // Each ring is a one-pixel line k pixels outside an edge. Left and right lines span only
        // the rect's height, and top and bottom only its width, so the outer corners stay
        // unshaded.
        if (nSides & TI_ALIGN_LEFT)
            ring(rect.left - 1 - k, rect.top, 1, rect.Height());
        if (nSides & TI_ALIGN_RIGHT)
            ring(rect.right + k, rect.top, 1, rect.Height());
        if (nSides & TI_ALIGN_TOP)
            ring(rect.left, rect.top - 1 - k, rect.Width(), 1);
        if (nSides & TI_ALIGN_BOTTOM)
            ring(rect.left, rect.bottom + k, rect.Width(), 1);
    }
}

BOOL CTiGdiHelper::AlphaBlendDC(CDC* pDest, int x, int y, int cx, int cy, CDC* pSrc1, int x1, int y1, CDC* pSrc2,
                                int x2, int y2, BYTE alpha)
{
    // FALSE without drawing when any context is missing or the size is empty.
    if (!pDest->GetSafeHdc() || !pSrc1->GetSafeHdc() || !pSrc2->GetSafeHdc() || cx <= 0 || cy <= 0)
        return FALSE;
    // Both sources are copied into cx by cy memory bitmaps so their bytes can be read directly;
    // the blend is written back into first.
    CTiMemDC first(cx, cy), second(cx, cy);
    if (!first.IsValid() || !second.IsValid())
        return FALSE;
    ::BitBlt(first, 0, 0, cx, cy, pSrc1->GetSafeHdc(), x1, y1, SRCCOPY);
    ::BitBlt(second, 0, 0, cx, cy, pSrc2->GetSafeHdc(), x2, y2, SRCCOPY);
    ::GdiFlush();
    // Whole rows at a time: the three colour bytes of each pixel, the fourth left as it is.
    const unsigned a2 = alpha, a1 = 255u - alpha;
    auto* p1 = reinterpret_cast<BYTE*>(first.Bits());
    const auto* p2 = reinterpret_cast<const BYTE*>(second.Bits());
    // Four bytes per pixel with rows packed, which is how Bits() is walked here.
    const size_t bytes = static_cast<size_t>(cx) * cy * 4;
    for (size_t i = 0; i < bytes; i += 4) {
        // With alpha 128, a source 2 byte of 200 and a source 1 byte of 100 give (200 * 128 + 100
        // * 127) >> 8 = 149. The weights sum to 255 but the shift divides by 256, so with alpha
        // 255 a byte of 255 becomes 254.
        p1[i] = static_cast<BYTE>((p2[i] * a2 + p1[i] * a1) >> 8);
        p1[i + 1] = static_cast<BYTE>((p2[i + 1] * a2 + p1[i + 1] * a1) >> 8);
        p1[i + 2] = static_cast<BYTE>((p2[i + 2] * a2 + p1[i + 2] * a1) >> 8);
    }
    // The return value is the result of copying the blended bitmap to the destination.
    return ::BitBlt(pDest->GetSafeHdc(), x, y, cx, cy, first, 0, 0, SRCCOPY);
}

void CTiGdiHelper::DrawTransparentDC(CDC* pDest, int x, int y, int cx, int cy, CDC* pSrc, int xSrc, int ySrc,
                                     COLORREF clrTransparent)
{
    HDC hDest = pDest->GetSafeHdc(), hSrc = pSrc->GetSafeHdc();
    // Nothing is drawn for a missing context or an empty size.
    if (!hDest || !hSrc || cx <= 0 || cy <= 0)
        return;
    // The mask: 1 where the source has the transparent colour.
    HDC hMaskDC = ::CreateCompatibleDC(hDest);
    // The mask has one bit per pixel. Copying colour into it sets 1 where a source pixel equals
    // the source DC's background colour, which is why clrTransparent is made that colour only for
    // this copy.
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);
    const COLORREF oldSrcBk = ::SetBkColor(hSrc, clrTransparent);
    ::BitBlt(hMaskDC, 0, 0, cx, cy, hSrc, xSrc, ySrc, SRCCOPY);
    ::SetBkColor(hSrc, oldSrcBk);

    // The result is composed off screen, so the destination changes in one copy. Trace: work =
    // dest XOR src, then AND with the mask (white keeps, black clears), then XOR src again.
    // Transparent pixels come back to dest; all others become 0 XOR src = src. If the work bitmap
    // fails, nothing is drawn but the mask is still released.
    CTiMemDC work(hDest, cx, cy);
    if (work.IsValid()) {
        // Mono to colour maps 1 to the background colour and 0 to the text colour.
        ::SetBkColor(work, RGB(255, 255, 255));
        ::SetTextColor(work, RGB(0, 0, 0));
        ::BitBlt(work, 0, 0, cx, cy, hDest, x, y, SRCCOPY);
        ::BitBlt(work, 0, 0, cx, cy, hSrc, xSrc, ySrc, SRCINVERT);
        ::BitBlt(work, 0, 0, cx, cy, hMaskDC, 0, 0, SRCAND);
        ::BitBlt(work, 0, 0, cx, cy, hSrc, xSrc, ySrc, SRCINVERT);
        ::BitBlt(hDest, x, y, cx, cy, work, 0, 0, SRCCOPY);
    }
    ::SelectObject(hMaskDC, hOldMask);
    ::DeleteObject(hMask);
    ::DeleteDC(hMaskDC);
}

void CTiGdiHelper::DrawStyleDC(CDC* pDest, const CRect& rect, CDC* pSrc, int cx, int cy, int nStyle)
{
    HDC hDest = pDest->GetSafeHdc(), hSrc = pSrc->GetSafeHdc();
    // Nothing is drawn for missing contexts, a non-positive image size or an empty rect.
    if (!hDest || !hSrc || cx <= 0 || cy <= 0 || rect.IsRectEmpty())
        return;
    // The clip intersection keeps centred or top-left copies of an image larger than rect from
    // painting outside it.
    CTiClipDC clip(hDest);
    ::IntersectClipRect(hDest, rect.left, rect.top, rect.right, rect.bottom);
    switch (nStyle) {
    case 1:
        // Tiles start at rect's top-left, and the last one in each row or column is trimmed. A
        // 40-wide rect with a 16-wide image draws 16, 16 and 8.
        for (int ty = rect.top; ty < rect.bottom; ty += cy)
            for (int tx = rect.left; tx < rect.right; tx += cx)
                ::BitBlt(hDest, tx, ty, std::min<int>(cx, rect.right - tx), std::min<int>(cy, rect.bottom - ty), hSrc, 0, 0,
                         SRCCOPY);
        break;
    case 2: {
        // The centred box may start left of or above rect for an oversized image; the clip trims
        // it.
        const CRect box = GetBoxFromRect(rect, CSize(cx, cy), TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
        ::BitBlt(hDest, box.left, box.top, cx, cy, hSrc, 0, 0, SRCCOPY);
        break;
    }
    case 3: {
        // COLORONCOLOR drops rows and columns instead of blending them. The previous mode is put
        // back right after.
        const int oldMode = ::SetStretchBltMode(hDest, COLORONCOLOR);
        ::StretchBlt(hDest, rect.left, rect.top, rect.Width(), rect.Height(), hSrc, 0, 0, cx, cy, SRCCOPY);
        ::SetStretchBltMode(hDest, oldMode);
        break;
    }
    // Any other style copies the image at its natural size; the clip cuts what passes rect.
    default:
        ::BitBlt(hDest, rect.left, rect.top, cx, cy, hSrc, 0, 0, SRCCOPY);
        break;
    }
}

void CTiGdiHelper::BlurPoints(CDC* pDC, const POINT* pPoints, int nCount)
{
    HDC hDC = pDC->GetSafeHdc();
    // A null array does nothing, and nCount below 2 gives no pair.
    if (!hDC || !pPoints)
        return;
    // Complete (point, offset) pairs only: an odd last entry has no offset.
    for (int i = 0; i + 1 < nCount; i += 2) {
        // The offset is relative to the point, not an absolute position.
        const POINT pt = pPoints[i], off = pPoints[i + 1];
        const COLORREF c1 = ::GetPixel(hDC, pt.x, pt.y);
        const COLORREF c2 = ::GetPixel(hDC, pt.x + off.x, pt.y + off.y);
        // GetPixel gives CLR_INVALID outside the clip region, and such pairs are skipped. Pairs
        // run in order, so a later pair can read a pixel an earlier one already averaged. Example:
        // red 200 and 101 give (200 + 101) / 2 = 150.
        if (c1 == CLR_INVALID || c2 == CLR_INVALID)
            continue;
        ::SetPixelV(hDC, pt.x, pt.y,
                    RGB((GetRValue(c1) + GetRValue(c2)) / 2, (GetGValue(c1) + GetGValue(c2)) / 2,
                        (GetBValue(c1) + GetBValue(c2)) / 2));
    }
}

// ===========================================================================
// 6. Animations
// ===========================================================================

void CTiGdiHelper::DrawWireRects(const CRect& rectFrom, const CRect& rectTo, UINT nDelay, int nSteps)
{
    // Steps below 1 return at once; this also keeps lerp from dividing by zero.
    if (nSteps < 1)
        return;
    // The screen context draws over every window. It is released after the inner block ends, so
    // the pen and brush objects leave scope first.
    HDC hScreen = ::GetDC(nullptr);
    if (!hScreen)
        return;
    {
        CTiPenDC pen(hScreen, RGB(255, 0, 0), 2);
        CTiBrushDC brush(hScreen, TI_CLR_NONE);
        // R2_NOTXORPEN makes the second identical Rectangle restore the pixels the first changed,
        // so each frame erases itself after the wait.
        const int oldRop = ::SetROP2(hScreen, R2_NOTXORPEN);
        // Integer interpolation: left 0 to 100 in 4 steps gives 0, 25, 50 and 75. The loop stops
        // below nSteps, so the last frame is one step short of rectTo. The whole animation blocks
        // for about nSteps * nDelay ms.
        auto lerp = [nSteps](int a, int b, int step) { return a + (b - a) * step / nSteps; };
        for (int step = 0; step < nSteps; ++step) {
            const CRect r(lerp(rectFrom.left, rectTo.left, step), lerp(rectFrom.top, rectTo.top, step),
                          lerp(rectFrom.right, rectTo.right, step), lerp(rectFrom.bottom, rectTo.bottom, step));
            ::Rectangle(hScreen, r.left, r.top, r.right, r.bottom);
            ::Sleep(nDelay);
            ::Rectangle(hScreen, r.left, r.top, r.right, r.bottom);
        }
        ::SetROP2(hScreen, oldRop);
    }
    ::ReleaseDC(nullptr, hScreen);
}

namespace {

// One frame of a wipe: what part of the source is shown after `done` of `total` steps.
void DrawWipeStep(HDC hDest, const CRect& rect, HDC hSrc, int effect, int done, int total)
{
    const int w = rect.Width(), h = rect.Height();
    const int l = rect.left, t = rect.top;
    // Part of the height and width revealed so far: h 100 with done 3 of 10 gives hi 30.
    const int hi = h * done / total, wi = w * done / total;
    // Destination offsets are relative to rect; source coordinates are relative to the source
    // image's origin. Sizes of zero or less are skipped.
    auto blt = [&](int dx, int dy, int cx, int cy, int sx, int sy) {
        if (cx > 0 && cy > 0)
            ::BitBlt(hDest, l + dx, t + dy, cx, cy, hSrc, sx, sy, SRCCOPY);
    };
    switch (effect) {
    // Copies the bottom hi source rows to the top, so the image slides down into view. With hi 30
    // of 100, source rows 70 to 99 fill the top 30 rows.
    case 2: blt(0, 0, w, hi, 0, h - hi); break;                                    // slides in from the top
    case 3: blt(0, h - hi, w, hi, 0, 0); break;                                    // from the bottom
    // The rightmost wi source columns appear at the left edge.
    case 4: blt(0, 0, wi, h, w - wi, 0); break;                                    // from the left
    // The same rows are copied in place, so the image is uncovered from the middle rather than
    // moved.
    case 5: blt(0, (h - hi) / 2, w, hi, 0, (h - hi) / 2); break;                   // opens from the middle row
    case 6: blt((w - wi) / 2, 0, wi, h, (w - wi) / 2, 0); break;                   // opens from the middle column
    // 7 squeezes the whole source into hi rows at the top, and 8 does so at the bottom; the image
    // grows to full height.
    case 7:
    case 8:
        if (hi > 0) {
            const int oldMode = ::SetStretchBltMode(hDest, COLORONCOLOR);
            ::StretchBlt(hDest, l, effect == 7 ? t : t + h - hi, w, hi, hSrc, 0, 0, w, h, SRCCOPY);
            ::SetStretchBltMode(hDest, oldMode);
        }
        break;
    case 9:                                                                        // horizontal blinds
    case 10: {                                                                     // vertical blinds
        // Each 16-row or 16-column strip reveals its first `shown` lines. With 10 steps, step 5
        // shows 8 lines of each strip.
        const int blind = 16;
        const int shown = blind * done / total;
        if (effect == 9)
            for (int y = 0; y < h; y += blind)
                blt(0, y, w, std::min(shown, h - y), 0, y);
        else
            for (int x = 0; x < w; x += blind)
                blt(x, 0, std::min(shown, w - x), h, x, 0);
        break;
    }
    case 11:                                                                       // bands from both sides
        // Alternating 16-row bands: even bands grow from the left and odd bands from the right,
        // each wi wide.
        for (int y = 0, band = 0; y < h; y += 16, ++band) {
            const int cy = std::min(16, h - y);
            if (band % 2 == 0)
                blt(0, y, wi, cy, 0, y);
            else
                blt(w - wi, y, wi, cy, w - wi, y);
        }
        break;
    case 12:                                                                       // bands from top and bottom
        // The same with 16-column bands: even bands grow from the top and odd bands from the
        // bottom.
        for (int x = 0, band = 0; x < w; x += 16, ++band) {
            const int cx = std::min(16, w - x);
            if (band % 2 == 0)
                blt(x, 0, cx, hi, x, 0);
            else
                blt(x, h - hi, cx, hi, x, h - hi);
        }
        break;
    case 13:                                                                       // closes in from both edges
        // Two pieces wi / 2 wide grow from the left and right edges toward the middle.
        blt(0, 0, wi / 2, h, 0, 0);
        blt(w - wi / 2, 0, wi / 2, h, w - wi / 2, 0);
        break;
    case 14:                                                                       // grows from the centre
        // A wi by hi window centred in rect shows the source at the same place.
        blt((w - wi) / 2, (h - hi) / 2, wi, hi, (w - wi) / 2, (h - hi) / 2);
        break;
    // Any other value draws nothing here; the caller's final copy still shows the image.
    default:
        break;
    }
}

// The pixel dissolve: cells of 4 by 4 in a fixed shuffled order.
void DrawDissolve(HDC hDest, const CRect& rect, HDC hSrc, const std::vector<int>& order, int from, int to)
{
    // Columns of 4-pixel cells, rounded up: width 10 gives 3. Cell 7 is column 1, row 2, so x 4
    // and y 8. Edge cells copy a full 4 by 4 that can pass rect; the caller's clip trims it.
    const int cols = (rect.Width() + 3) / 4;
    for (int i = from; i < to; ++i) {
        const int cell = order[static_cast<size_t>(i)];
        const int x = (cell % cols) * 4, y = (cell / cols) * 4;
        ::BitBlt(hDest, rect.left + x, rect.top + y, 4, 4, hSrc, x, y, SRCCOPY);
    }
}

} // namespace

void CTiGdiHelper::DrawAnimationDC(const CRect& rect, CDC* pDest, CDC* pSrc, int nEffect, int nSteps,
                                   int nDuration)
{
    HDC hDest = pDest->GetSafeHdc(), hSrc = pSrc->GetSafeHdc();
    if (!hDest || !hSrc || rect.IsRectEmpty())
        return;
    // Effect 1 picks from the table with rand, so the choice follows the C runtime generator's
    // state.
    if (nEffect == 1) {
        static const int kChoices[] = {2, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
        nEffect = kChoices[std::rand() % (sizeof(kChoices) / sizeof(kChoices[0]))];
    }
    const int w = rect.Width(), h = rect.Height();
    // Only effects 2 to 15 with more than one step animate; everything else goes straight to the
    // final copy.
    if (nEffect >= 2 && nEffect <= 15 && nSteps > 1) {
        // Effects that move across the width use the width as their extent; the rest use the
        // height.
        const bool alongWidth = nEffect == 4 || nEffect == 6 || nEffect == 10 || nEffect == 11 || nEffect == 13;
        const int extent = alongWidth ? w : h;
        // Steps are capped at the extent so each one moves at least a line: a 20-high wipe asked
        // for 50 steps gets 20.
        nSteps = std::min(nSteps, std::max(extent, 1));
        // Per-frame wait by integer division: 300 ms over 20 steps sleeps 15 ms. A duration of 0
        // or less means no pauses.
        const DWORD wait = nDuration > 0 ? static_cast<DWORD>(nDuration / nSteps) : 0;
        std::vector<int> order;
        if (nEffect == 15) {
            const int cells = ((w + 3) / 4) * ((h + 3) / 4);
            order.resize(static_cast<size_t>(cells));
            std::iota(order.begin(), order.end(), 0);
            // A fixed seed gives the same dissolve order on every call. Each pass swaps cell i
            // with one drawn from 0 to i.
            unsigned seed = 0x2545F491u;
            for (int i = cells - 1; i > 0; --i) {
                seed = seed * 1103515245u + 12345u;
                std::swap(order[static_cast<size_t>(i)], order[(seed >> 8) % static_cast<unsigned>(i + 1)]);
            }
        }
        // The clip confines every frame, including dissolve cells past the edge, to rect.
        CTiClipDC clip(hDest);
        ::IntersectClipRect(hDest, rect.left, rect.top, rect.right, rect.bottom);
        // Frames run from 1 to nSteps - 1. The copy after the loop completes the image, so the
        // last slice or the full wipe is never drawn inside the loop.
        for (int step = 1; step < nSteps; ++step) {
            if (nEffect == 15) {
                const int cells = static_cast<int>(order.size());
                // Step s draws the cells from cells * (s - 1) / nSteps up to cells * s / nSteps.
                // With 100 cells and 10 steps, step 1 draws 0 to 9 and step 9 draws 80 to 89;
                // cells 90 to 99 wait for the final copy.
                DrawDissolve(hDest, rect, hSrc, order, cells * (step - 1) / nSteps, cells * step / nSteps);
            } else {
                DrawWipeStep(hDest, rect, hSrc, nEffect, step, nSteps);
            }
            ::GdiFlush();
            if (wait)
                ::Sleep(wait);
        }
    }
    ::BitBlt(hDest, rect.left, rect.top, w, h, hSrc, 0, 0, SRCCOPY);
}

// ===========================================================================
// 7. Glyphs and frames
// ===========================================================================

namespace {

// A one-pixel line from (x1, y1) up to but not including (x2, y2), in the current pen.
void Segment(HDC hDC, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(hDC, x1, y1, nullptr);
    ::LineTo(hDC, x2, y2);
}

// The top row and left column stop one pixel short, while the right column and bottom row run
// full. So the bottom-right colour owns the top-right and bottom-left corner pixels. TI_CLR_NONE
// skips that colour's two edges.
void FrameSolid(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    if (clrTopLeft != TI_CLR_NONE) {
        FillSolid(hDC, RECT{l, t, r - 1, t + 1}, clrTopLeft);
        FillSolid(hDC, RECT{l, t, l + 1, b - 1}, clrTopLeft);
    }
    if (clrBottomRight != TI_CLR_NONE) {
        FillSolid(hDC, RECT{r - 1, t, r, b}, clrBottomRight);
        FillSolid(hDC, RECT{l, b - 1, r, b}, clrBottomRight);
    }
}

// The arrowhead's lines: line i (0 at the base) spans half-width (n - 1 - i)
// either side of the axis. Calls line(i, along, from, to) with the line's
// position along the direction and its extent across it.
template <class F>
void ArrowheadLines(const CRect& box, int nDirection, F line)
{
    const int w = box.Width(), h = box.Height();
    const bool vertical = nDirection == TI_DIRECTION_UP || nDirection == TI_DIRECTION_DOWN;
    const int n = vertical ? std::min(w / 2, h) + 1 : std::min(h / 2, w) + 1;
    if (n <= 0)
        return;
    const CPoint c = box.CenterPoint();
    for (int i = 0; i < n; ++i) {
        const int half = n - 1 - i;
        switch (nDirection) {
        // `to` is one past the last pixel because Segment leaves out its end point. The widest
        // line lies on the side opposite the pointing direction.
        case TI_DIRECTION_DOWN: line(i, c.y - n / 2 + i, c.x - half, c.x + half + 1, true); break;
        case TI_DIRECTION_UP: line(i, c.y + n / 2 - i, c.x - half, c.x + half + 1, true); break;
        case TI_DIRECTION_RIGHT: line(i, c.x - n / 2 + i, c.y - half, c.y + half + 1, false); break;
        case TI_DIRECTION_LEFT: line(i, c.x + n / 2 - i, c.y - half, c.y + half + 1, false); break;
        // An unknown direction returns before any line is drawn.
        default: return;
        }
    }
}

// Only the four single directions pass; combinations such as 3 are refused by the glyph helpers.
bool IsDirection(int nDirection)
{
    return nDirection == TI_DIRECTION_UP || nDirection == TI_DIRECTION_DOWN || nDirection == TI_DIRECTION_LEFT ||
           nDirection == TI_DIRECTION_RIGHT;
}

} // namespace

void CTiGdiHelper::DrawRect(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrLight, COLORREF clrDark)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    // The fill goes first so the frame lies on top of it.
    if (clrFill != TI_CLR_NONE)
        FillSolid(hDC, rect, clrFill);
    FrameSolid(hDC, rect, clrLight, clrDark);
}

void CTiGdiHelper::DrawRgn(HDC hDC, HRGN hRgn, COLORREF clrFrame, COLORREF clrFill)
{
    if (!hDC || !hRgn)
        return;
    // The fill comes before the frame so the one-pixel frame stays visible.
    if (clrFill != TI_CLR_NONE) {
        HBRUSH hBrush = ::CreateSolidBrush(clrFill);
        ::FillRgn(hDC, hRgn, hBrush);
        ::DeleteObject(hBrush);
    }
    if (clrFrame != TI_CLR_NONE)
        DrawFrameRgn(hDC, hRgn, clrFrame, 1, 1);
}

void CTiGdiHelper::DrawFrameRgn(HDC hDC, HRGN hRgn, COLORREF clr, int w, int h)
{
    // No colour, no context or no region means no frame.
    if (!hDC || !hRgn || clr == TI_CLR_NONE)
        return;
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FrameRgn(hDC, hRgn, hBrush, w, h);
    ::DeleteObject(hBrush);
}

void CTiGdiHelper::Draw3DRgnEdge(HDC hDC, HRGN hRgn, COLORREF clrLight, COLORREF clrDark)
{
    if (!hDC || !hRgn)
        return;
    // Two scratch regions are reused for both edges and deleted at the end.
    HRGN hMoved = ::CreateRectRgn(0, 0, 0, 0);
    HRGN hEdge = ::CreateRectRgn(0, 0, 0, 0);
    // The region minus itself moved (1,1) leaves the top and left edge pixels, which get the light
    // colour; moved (-1,-1) leaves the bottom and right, which get the dark. Example: a rect
    // region 0..10 moved to 1..11 leaves row 0 and column 0.
    const struct { int dx, dy; COLORREF clr; } edges[] = {{1, 1, clrLight}, {-1, -1, clrDark}};
    for (const auto& edge : edges) {
        if (edge.clr == TI_CLR_NONE)
            continue;
        ::CombineRgn(hMoved, hRgn, nullptr, RGN_COPY);
        ::OffsetRgn(hMoved, edge.dx, edge.dy);
        ::CombineRgn(hEdge, hRgn, hMoved, RGN_DIFF);
        HBRUSH hBrush = ::CreateSolidBrush(edge.clr);
        ::FillRgn(hDC, hEdge, hBrush);
        ::DeleteObject(hBrush);
    }
    ::DeleteObject(hEdge);
    ::DeleteObject(hMoved);
}

void CTiGdiHelper::DrawRound(CDC* pDC, const CRect& rect, CPoint ptEllipse, COLORREF clrPen, CBrush* pBrush)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    CTiPenDC pen(hDC, clrPen);
    // With no usable brush, the stock hollow brush leaves the inside untouched.
    HGDIOBJ hBrush = pBrush && pBrush->GetSafeHandle() ? pBrush->GetSafeHandle() : ::GetStockObject(NULL_BRUSH);
    HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
    ::RoundRect(hDC, rect.left, rect.top, rect.right, rect.bottom, ptEllipse.x, ptEllipse.y);
    ::SelectObject(hDC, hOld);
}

void CTiGdiHelper::Line(CDC* pDC, CPoint ptFrom, CPoint ptTo)
{
    // The line uses the pen already selected and leaves out its end point.
    if (HDC hDC = pDC->GetSafeHdc())
        Segment(hDC, ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
}

void CTiGdiHelper::DrawSolidLine(CDC* pDC, CPoint ptFrom, CPoint ptTo, COLORREF clr, COLORREF clrShadow, int nWidth,
                                 int nPenStyle)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    // The shadow pass comes first, one pixel down-right, so the main line lies on top. Each pen
    // lives only in its block, and no colour skips that pass.
    if (clrShadow != TI_CLR_NONE) {
        CTiPenDC pen(hDC, nPenStyle, nWidth, clrShadow, TRUE);
        Segment(hDC, ptFrom.x + 1, ptFrom.y + 1, ptTo.x + 1, ptTo.y + 1);
    }
    if (clr != TI_CLR_NONE) {
        CTiPenDC pen(hDC, nPenStyle, nWidth, clr, TRUE);
        Segment(hDC, ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    }
}

void CTiGdiHelper::Triangle(CDC* pDC, CPoint pt1, CPoint pt2, CPoint pt3, COLORREF clrFrame, COLORREF clrFill)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    const POINT pts[3] = {pt1, pt2, pt3};
    // The fill brush serves both branches. Without a frame colour, the outline uses whatever pen
    // the DC already has.
    CTiBrushDC brush(hDC, clrFill);
    if (clrFrame != TI_CLR_NONE) {
        CTiPenDC pen(hDC, clrFrame);
        ::Polygon(hDC, pts, 3);
    } else {
        ::Polygon(hDC, pts, 3);
    }
}

void CTiGdiHelper::DrawTriangle(CDC* pDC, const CRect& rect, COLORREF clr, int nDirection)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !IsDirection(nDirection))
        return;
    CRect box = rect;
    // RuleTriangle adjusts a copy; the caller's rect is unchanged.
    RuleTriangle(box, nDirection);
    CTiPenDC pen(hDC, clr);
    // A horizontal line runs along x at y = along; a vertical one runs along y at x = along.
    ArrowheadLines(box, nDirection, [hDC](int, int along, int from, int to, bool across) {
        if (across)
            Segment(hDC, from, along, to, along);
        else
            Segment(hDC, along, from, along, to);
    });
}

void CTiGdiHelper::DrawSolidTriangle(CDC* pDC, const CRect& rect, int nDirection, COLORREF clr, COLORREF clrShadow,
                                     int nStep, int nWidth)
{
    if (!pDC->GetSafeHdc() || !IsDirection(nDirection))
        return;
    CRect box = rect;
    RuleTriangle(box, nDirection);
    const int step = std::max(nStep, 1);
    ArrowheadLines(box, nDirection, [&](int i, int along, int from, int to, bool across) {
        if (i % step != 0)
            return;
        if (across)
            DrawSolidLine(pDC, CPoint(from, along), CPoint(to, along), clr, clrShadow, nWidth);
        else
            DrawSolidLine(pDC, CPoint(along, from), CPoint(along, to), clr, clrShadow, nWidth);
    });
}

void CTiGdiHelper::DrawXpTriangle(CDC* pDC, const CRect& rect, COLORREF clr, int nDirection, int nPenWidth)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !IsDirection(nDirection))
        return;
    const CPoint c = rect.CenterPoint();
    // A quarter of the shorter side, at least 1. For 16 by 16, k is 4 and the up chevron is
    // (c.x-4, c.y+2), (c.x, c.y-2), (c.x+4, c.y+2), with the extra pixel at (c.x, c.y-3).
    const int k = std::max(std::min(rect.Width(), rect.Height()) / 4, 1);
    POINT pts[3];
    POINT beyond;
    switch (nDirection) {
    case TI_DIRECTION_UP:
        pts[0] = {c.x - k, c.y + k / 2}; pts[1] = {c.x, c.y - k / 2}; pts[2] = {c.x + k, c.y + k / 2};
        beyond = {c.x, c.y - k / 2 - 1};
        break;
    case TI_DIRECTION_DOWN:
        pts[0] = {c.x - k, c.y - k / 2}; pts[1] = {c.x, c.y + k / 2}; pts[2] = {c.x + k, c.y - k / 2};
        beyond = {c.x, c.y + k / 2 + 1};
        break;
    case TI_DIRECTION_LEFT:
        pts[0] = {c.x + k / 2, c.y - k}; pts[1] = {c.x - k / 2, c.y}; pts[2] = {c.x + k / 2, c.y + k};
        beyond = {c.x - k / 2 - 1, c.y};
        break;
    // Reached only for right, since other values were refused above.
    default:
        pts[0] = {c.x - k / 2, c.y - k}; pts[1] = {c.x + k / 2, c.y}; pts[2] = {c.x - k / 2, c.y + k};
        beyond = {c.x + k / 2 + 1, c.y};
        break;
    }
    CTiPenDC pen(hDC, clr, nPenWidth);
    ::Polyline(hDC, pts, 3);
    // Polyline leaves out its last point; the chevron is symmetric with it.
    ::SetPixelV(hDC, pts[2].x, pts[2].y, clr);
    ::SetPixelV(hDC, beyond.x, beyond.y, clr);
}

void CTiGdiHelper::DrawPolygonArrow(CDC* pDC, int x, int y, int cx, int cy, int nDirection, COLORREF clrFrame,
                                    COLORREF clrFill, COLORREF clrHighlight)
{
    HDC hDC = pDC->GetSafeHdc();
    // Only up or down, and at least 4 by 4.
    if (!hDC || (nDirection != TI_DIRECTION_UP && nDirection != TI_DIRECTION_DOWN) || cx < 4 || cy < 4)
        return;
    // Head over the first half of the height, shaft half as wide over the rest.
    const int mid = x + cx / 2, q1 = x + cx / 4, q3 = x + cx - cx / 4;
    POINT pts[7];
    if (nDirection == TI_DIRECTION_UP) {
        // For y 0 and cy 8 pointing up: neck 4 and base 7. The tip is (4,0), and the wings reach x
        // 7 and x 0.
        const int neck = y + cy / 2, base = y + cy - 1;
        pts[0] = {mid, y}; pts[1] = {x + cx - 1, neck}; pts[2] = {q3, neck}; pts[3] = {q3, base};
        pts[4] = {q1, base}; pts[5] = {q1, neck}; pts[6] = {x, neck};
    } else {
        // Pointing down mirrors this: cy 8 gives neck 3 and the tip at row 7.
        const int neck = y + cy - 1 - cy / 2, tip = y + cy - 1;
        pts[0] = {mid, tip}; pts[1] = {x + cx - 1, neck}; pts[2] = {q3, neck}; pts[3] = {q3, y};
        pts[4] = {q1, y}; pts[5] = {q1, neck}; pts[6] = {x, neck};
    }
    {
        CTiBrushDC brush(hDC, clrFill);
        // Without a frame colour the outline takes the fill colour, so the edge matches the body.
        CTiPenDC pen(hDC, clrFrame == TI_CLR_NONE ? clrFill : clrFrame);
        ::Polygon(hDC, pts, 7);
    }
    if (clrHighlight != TI_CLR_NONE) {
        // Two pixels wide along the axis, inside the shaft.
        const int from = nDirection == TI_DIRECTION_UP ? y + 3 : y + 1;
        const int to = nDirection == TI_DIRECTION_UP ? y + cy - 1 : y + cy - 3;
        FillSolid(hDC, RECT{mid - 1, from, mid + 1, to}, clrHighlight);
    }
}

void CTiGdiHelper::DrawHook(CDC* pDC, const CRect& rect, COLORREF clr, int nPenWidth)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    CRect r = rect;
    // Inset by 1; under 2 pixels either way draws nothing.
    r.DeflateRect(1, 1);
    if (r.Width() < 2 || r.Height() < 2)
        return;
    // The points are the left edge at mid height, the bottom at two fifths across, and the
    // top-right corner. For r 0..10 that is (0,5), (4,9), (9,0). Polyline leaves out the last
    // pixel.
    const POINT pts[3] = {{r.left, (r.top + r.bottom) / 2},
                          {r.left + r.Width() * 2 / 5, r.bottom - 1},
                          {r.right - 1, r.top}};
    CTiPenDC pen(hDC, clr, nPenWidth);
    ::Polyline(hDC, pts, 3);
}

void CTiGdiHelper::DrawCheckBox(CDC* pDC, const CRect& rect, COLORREF clrFaceTop, COLORREF clrFaceBottom,
                                COLORREF clrMark, BOOL bChecked, BOOL bHot, COLORREF clrFrame, COLORREF clrHot,
                                int nCorner, int nPenWidth)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    CRect face = rect;
    face.DeflateRect(1, 1);
    // The face is inset 1 and shaded top to bottom from clrFaceTop to clrFaceBottom.
    PaintGradientRect(pDC, face, clrFaceTop, clrFaceBottom, FALSE, FALSE);
    // The frame covers the whole rect with a hollow brush; nCorner 1 gives a 2 by 2 corner
    // ellipse.
    DrawRound(pDC, rect, CPoint(nCorner * 2, nCorner * 2), clrFrame);
    if (bHot && clrHot != TI_CLR_NONE) {
        // Hot rings are two one-pixel frames with clrHot on the top-left. The bottom-right is 20 %
        // darker on the outer ring and 16 % darker again on the inner one.
        const COLORREF darker = HLS_TRANSFORM(clrHot, -20, -20);
        FrameSolid(hDC, face, clrHot, darker);
        CRect inner = face;
        inner.DeflateRect(1, 1);
        FrameSolid(hDC, inner, clrHot, HLS_TRANSFORM(darker, -16, -16));
    }
    if (bChecked) {
        CRect mark = rect;
        // Inset 2 here plus 1 inside DrawHook, 3 in all.
        mark.DeflateRect(2, 2);
        DrawHook(pDC, mark, clrMark, nPenWidth);
    }
}

void CTiGdiHelper::DrawRadioBox(CDC* pDC, const CRect& rect, COLORREF clrFaceTop, COLORREF clrFaceBottom,
                                COLORREF clrMark, BOOL bChecked, BOOL bHot, COLORREF clrFrame, COLORREF clrHot)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    CRgn face;
    // Only the top-left is inset, since the ellipse already excludes the right and bottom edges.
    // The CRgn owns the handle and deletes it when destroyed.
    face.Attach(::CreateEllipticRgn(rect.left + 1, rect.top + 1, rect.right, rect.bottom));
    PaintGradientRgn(pDC, &face, clrFaceTop, clrFaceBottom, FALSE, FALSE);
    auto ring = [hDC](const CRect& r, COLORREF clr) {
        CTiPenDC pen(hDC, clr);
        CTiBrushDC brush(hDC, TI_CLR_NONE);
        ::Ellipse(hDC, r.left, r.top, r.right, r.bottom);
    };
    // Hot rings sit 1 and 2 pixels in and are drawn before the frame, which lies over the outer
    // edge.
    if (bHot && clrHot != TI_CLR_NONE) {
        CRect r = rect;
        r.DeflateRect(1, 1);
        ring(r, clrHot);
        r.DeflateRect(1, 1);
        ring(r, HLS_TRANSFORM(clrHot, -20, -20));
    }
    if (clrFrame != TI_CLR_NONE)
        ring(rect, clrFrame);
    if (bChecked) {
        CRect dot = rect;
        // The dot is the middle third: 15 by 15 is deflated by 5 on each side, leaving 5 by 5.
        dot.DeflateRect(rect.Width() / 3, rect.Height() / 3);
        CTiPenDC pen(hDC, clrMark);
        CTiBrushDC brush(hDC, clrMark);
        ::Ellipse(hDC, dot.left, dot.top, dot.right, dot.bottom);
    }
}

void CTiGdiHelper::DrawSizeGripper(CDC* pDC, const CRect& rect, COLORREF clrLight, COLORREF clrDark)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    // Diagonals from the bottom edge to the right edge, d pixels from the corner.
    auto diagonal = [hDC, &rect](int d, COLORREF clr) {
        CTiPenDC pen(hDC, clr);
        // A 45-degree line from the bottom row at right - 1 - d to the right edge d + 1 rows up;
        // LineTo omits the last point.
        Segment(hDC, rect.right - 1 - d, rect.bottom - 1, rect.right, rect.bottom - 2 - d);
    };
    // Dark lines at d 1, 2, 3, 6, 7, 8, 11, 12 and 13.
    for (int group = 0; group < 3; ++group)
        for (int line = 0; line < 3; ++line)
            diagonal(group * 5 + 1 + line, clrDark);
    // Light lines at d 4, 9 and 14, one after each dark group.
    for (int group = 0; group < 3; ++group)
        diagonal(group * 5 + 4, clrLight);
}

void CTiGdiHelper::DrawFocusRect(CDC* pDC, const CRect& rect, LPCRECT lpInset)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    CRect r = rect;
    if (lpInset)
        r.DeflateRect(lpInset);
    // ::DrawFocusRect draws by XOR, so drawing the same rect twice removes it. Fixed black and
    // white are set for the call, and the DC's own colours are restored after.
    const COLORREF oldText = ::SetTextColor(hDC, RGB(0, 0, 0));
    const COLORREF oldBk = ::SetBkColor(hDC, RGB(255, 255, 255));
    ::DrawFocusRect(hDC, &r);
    ::SetBkColor(hDC, oldBk);
    ::SetTextColor(hDC, oldText);
}

void CTiGdiHelper::DrawGroupBox(CDC* pDC, const CRect& rect, LPCTSTR lpszText, COLORREF clrOuter, COLORREF clrInner)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC)
        return;
    // Size 0 for a null or empty string means no gap. The extent uses the DC's current font.
    SIZE text = {0, 0};
    if (lpszText && *lpszText)
        ::GetTextExtentPoint32W(hDC, lpszText, lstrlenW(lpszText), &text);
    // The gap runs from left + 5 to left + 5 plus the text width; with rect.left 10 and text 40
    // wide, that is 15 to 55. The inner frame reuses these positions, so both gaps line up.
    const int gapFrom = rect.left + 5, gapTo = rect.left + 5 + text.cx;
    auto frame = [&](const CRect& r, COLORREF clr) {
        if (clr == TI_CLR_NONE)
            return;
        if (text.cx > 0) {
            // min and max keep the two top pieces inside r when the text is wider than the frame.
            FillSolid(hDC, RECT{r.left, r.top, std::min<int>(gapFrom, r.right), r.top + 1}, clr);
            FillSolid(hDC, RECT{std::max<int>(gapTo, r.left), r.top, r.right, r.top + 1}, clr);
        } else {
            FillSolid(hDC, RECT{r.left, r.top, r.right, r.top + 1}, clr);
        }
        FillSolid(hDC, RECT{r.left, r.top, r.left + 1, r.bottom}, clr);
        FillSolid(hDC, RECT{r.right - 1, r.top, r.right, r.bottom}, clr);
        FillSolid(hDC, RECT{r.left, r.bottom - 1, r.right, r.bottom}, clr);
    };
    frame(rect, clrOuter);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    frame(inner, clrInner);
}

LRESULT CTiGdiHelper::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPCRECT lpClip)
{
    HWND hWnd = pWnd->GetSafeHwnd();
    HDC hDC = pDC->GetSafeHdc();
    // Without a parent or context it returns 0 and draws nothing.
    HWND hParent = hWnd ? ::GetParent(hWnd) : nullptr;
    if (!hDC || !hParent)
        return 0;
    // The child's client origin in the parent's client coordinates.
    POINT origin = {0, 0};
    ::MapWindowPoints(hWnd, hParent, &origin, 1);
    CTiClipDC saved(hDC);
    if (lpClip)
        ::IntersectClipRect(hDC, lpClip->left, lpClip->top, lpClip->right, lpClip->bottom);
    ::OffsetWindowOrgEx(hDC, origin.x, origin.y, nullptr);
    // The window origin was shifted by that origin, so the parent painting at its own coordinates
    // lands under the child. The value is whatever the parent's erase handler returns.
    return ::SendMessageW(hParent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hDC), 0);
}

void CTiGdiHelper::DrawLightPointRect(CDC* pDC, const CRect& rect, CPoint ptLight, COLORREF clrOuter,
                                      COLORREF clrInner, double dRadiusStep)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    if (dRadiusStep <= 0.0) {
        const int dx = std::max(ptLight.x - rect.left, rect.right - ptLight.x);
        const int dy = std::max(ptLight.y - rect.top, rect.bottom - ptLight.y);
        // The automatic step reaches the farthest corner. With the light at the centre of a 200 by
        // 100 rect, dx 100 and dy 50 give a hypot of 111.8 and a step of about 0.873. The largest
        // radius is then 112.
        dRadiusStep = std::hypot(dx, dy) * (1.0 / 128.0);
    }
    CTiClipDC clip(hDC);
    ::IntersectClipRect(hDC, rect.left, rect.top, rect.right, rect.bottom);
    CTiPenDC pen(hDC, NULL_PEN);
    // Outermost ring first so that each smaller one lies on top.
    for (int k = 127; k >= 0; --k) {
        // Ring k has radius (k + 1) * step, rounded, so ring 0 is about one step across.
        const int radius = static_cast<int>((k + 1) * dRadiusStep + 0.5);
        // Ring k is k/128 of the way from inner to outer: ring 0 is exactly clrInner and ring 127
        // is nearly clrOuter. The rect + 1 centres a 2r + 1 box on the light pixel.
        CTiBrushDC brush(hDC, GetSectionColor(clrInner, clrOuter, 128, k + 1));
        ::Ellipse(hDC, ptLight.x - radius, ptLight.y - radius, ptLight.x + radius + 1, ptLight.y + radius + 1);
    }
}

void CTiGdiHelper::DrawGradientEllipse(CDC* pDC, const CRect& rect, COLORREF clrOuter, COLORREF clrInner)
{
    if (!pDC->GetSafeHdc() || rect.IsRectEmpty())
        return;
    CTiMemDC mem(pDC->GetSafeHdc(), rect.Width(), rect.Height());
    if (!mem.IsValid())
        return;
    const CRect local(0, 0, rect.Width(), rect.Height());
    // The background is filled with clrOuter so the transparent copy skips it, leaving the
    // destination visible outside the rings.
    FillSolid(mem, local, clrOuter);
    // The largest radius is 128 steps, about 0.49 of the width. The height is not used, so rings
    // in a wide rect run past its top and bottom and are clipped.
    DrawLightPointRect(&mem, local, local.CenterPoint(), clrOuter, clrInner, rect.Width() * 0.0038461538f);
    DrawTransparentDC(pDC, rect.left, rect.top, rect.Width(), rect.Height(), &mem, 0, 0, clrOuter);
}

void CTiGdiHelper::DrawMinBoxFromRect(CDC* pDC, const CRect& rect, CSize sizeCell, int nCount, BOOL bHorz,
                                      COLORREF clrFrom, COLORREF clrTo, COLORREF clrFrame, float fSpacing)
{
    if (!pDC->GetSafeHdc() || sizeCell.cx <= 0 || sizeCell.cy <= 0)
        return;
    // Cell size plus the truncated spacing: width 10 with 0.5 gives an advance of 15, a 5-pixel
    // gap.
    const int advance = bHorz ? sizeCell.cx + static_cast<int>(sizeCell.cx * fSpacing)
                              : sizeCell.cy + static_cast<int>(sizeCell.cy * fSpacing);
    for (int i = 0; i < nCount; ++i) {
        // Cell i is offset i * advance along the row or column; nCount of 0 or less draws nothing.
        CRect cell(rect.TopLeft(), sizeCell);
        cell.OffsetRect(bHorz ? i * advance : 0, bHorz ? 0 : i * advance);
        // The gradient runs across the row, top to bottom for a horizontal row, and is mirrored at
        // the middle. clrFrom sits at both outer edges and clrTo in the middle.
        DrawSplitGradientRect(pDC, cell, clrFrom, clrTo, !bHorz, bHorz ? 0 : 1, 0.5f);
        if (clrFrame != TI_CLR_NONE)
            DrawRound(pDC, cell, CPoint(3, 3), clrFrame);
    }
}

void CTiGdiHelper::DrawColorCube(CDC* pDC, const CRect& rect, COLORREF clr)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    // 40 % lighter at the top and bottom edges, the plain colour at mid-height.
    DrawSplitGradientRect(pDC, rect, HLS_TRANSFORM(clr, 40, 0), clr, FALSE, 0, 0.5f);
    const COLORREF frame = HLS_TRANSFORM(clr, -20, 0);
    // The same colour on every side gives a plain one-pixel frame.
    FrameSolid(hDC, rect, frame, frame);
}

void CTiGdiHelper::DrawSolidPillar(CDC* pDC, const CRect& rect, COLORREF clr, BOOL bHorz)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || rect.IsRectEmpty())
        return;
    // Lit a third of the way across its thickness, shaded toward both edges.
    DrawSplitGradientRect(pDC, rect, HLS_TRANSFORM(clr, -30, 0), HLS_TRANSFORM(clr, 50, 0), !bHorz,
                          bHorz ? 0 : 1, 0.35f);
    // The frame is 40 % darker than the bar colour.
    const COLORREF frame = HLS_TRANSFORM(clr, -40, 0);
    FrameSolid(hDC, rect, frame, frame);
}

BOOL CTiGdiHelper::Text3d(CDC* pDC, int x, int y, LPCTSTR lpszText, COLORREF clrText, COLORREF clrShadow, int dx,
                          int dy)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !lpszText)
        return FALSE;
    // The length is counted once for both passes. The string is read as wide characters.
    const int length = lstrlenW(lpszText);
    CTiTextDC text(hDC, clrShadow);
    ::TextOutW(hDC, x - 1, y - 1, lpszText, length);
    ::SetTextColor(hDC, clrText);
    // The shadow pass sits one pixel up-left. SetTextColor then switches colour for the main pass
    // drawn on top, whose result is returned.
    return ::TextOutW(hDC, x, y, lpszText, length);
}

int CTiGdiHelper::Text3d(CDC* pDC, const CRect& rect, LPCTSTR lpszText, UINT nFormat, COLORREF clrText,
                         COLORREF clrShadow, int dx, int dy)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !lpszText)
        return 0;
    CTiTextDC text(hDC, clrShadow);
    CRect shadow = rect;
    // Only the shadow pass moves by (dx, dy). Both passes draw through copies, so the caller's
    // rect is never written.
    shadow.OffsetRect(dx, dy);
    ::DrawTextW(hDC, lpszText, -1, &shadow, nFormat);
    ::SetTextColor(hDC, clrText);
    CRect r = rect;
    return ::DrawTextW(hDC, lpszText, -1, &r, nFormat);
}

void CTiGdiHelper::ShowTipData(CDC* pDC, int x, int y, LPCTSTR lpszText, BOOL bPointer, COLORREF clrFill,
                               COLORREF clrText, int nSide)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !lpszText)
        return;
    SIZE extent = {0, 0};
    ::GetTextExtentPoint32W(hDC, lpszText, lstrlenW(lpszText), &extent);
    // The box is the text size plus 8 wide and 4 high; the tick is 10 pixels with a pointer, 0
    // without.
    const int w = extent.cx + 8, h = extent.cy + 4;
    const int tick = bPointer ? 10 : 0;
    CRect box;
    RECT tickRect;
    bool tickUpright;   // a 2 by 10 tick, else 10 by 2
    // Side 2 puts the box above the point, 4 to its right, 5 to its left, and anything else below.
    // Below, 40 by 16 text at (100,100) with a pointer gives a box from (76,110) to (124,130) and
    // a tick from x 99 to 101, y 100 to 110.
    switch (nSide) {
    case 2:
        box = CRect(x - w / 2, y - tick - h, x - w / 2 + w, y - tick);
        tickRect = {x - 1, y - tick, x + 1, y};
        tickUpright = true;
        break;
    case 4:
        box = CRect(x + tick, y - h / 2, x + tick + w, y - h / 2 + h);
        tickRect = {x, y - 1, x + tick, y + 1};
        tickUpright = false;
        break;
    case 5:
        box = CRect(x - tick - w, y - h / 2, x - tick, y - h / 2 + h);
        tickRect = {x - tick, y - 1, x, y + 1};
        tickUpright = false;
        break;
    default:
        box = CRect(x - w / 2, y + tick, x - w / 2 + w, y + tick + h);
        tickRect = {x - 1, y, x + 1, y + tick};
        tickUpright = true;
        break;
    }
    FillSolid(hDC, box, clrFill);
    // Light grey on all four sides, drawn after the fill.
    FrameSolid(hDC, box, RGB(0xC0, 0xC0, 0xC0), RGB(0xC0, 0xC0, 0xC0));
    if (bPointer) {
        // An upright tick is a dark left column beside a light right column. A lying tick is a
        // dark top row over a mid-grey row.
        if (tickUpright) {
            FillSolid(hDC, RECT{tickRect.left, tickRect.top, tickRect.left + 1, tickRect.bottom}, RGB(0x0A, 0x0A, 0x0A));
            FillSolid(hDC, RECT{tickRect.left + 1, tickRect.top, tickRect.right, tickRect.bottom}, RGB(0xFA, 0xFA, 0xFA));
        } else {
            FillSolid(hDC, RECT{tickRect.left, tickRect.top, tickRect.right, tickRect.top + 1}, RGB(0x14, 0x14, 0x14));
            FillSolid(hDC, RECT{tickRect.left, tickRect.top + 1, tickRect.right, tickRect.bottom}, RGB(0x96, 0x96, 0x96));
        }
    }
    // The text is centred on one line in a copy of the box.
    CTiTextDC text(hDC, clrText);
    CRect inside = box;
    ::DrawTextW(hDC, lpszText, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
