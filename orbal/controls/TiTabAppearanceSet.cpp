// TiTabAppearanceSet.cpp - the appearance sets of CTiTabPaintManager.
//
// Sections:
//   1. Figures: tab shapes written for a top strip, turned for the others
//   2. CAppearanceSet: metrics, bands, layout and painting entry, helpers
//   3. Flat and PropertyPageFlat
//   4. Excel
//   5. PropertyPage2003
//   6. Visio
#include "TiTabAppearanceSet.h"

#include "TiTabColorSet.h"
#include "TiTabManager.h"
#include "draw/TiDCScope.h"

#include <algorithm>
#include <vector>

// ===========================================================================
// 1. Figures
// ===========================================================================

namespace {

// A tab's figure is written as if the strip lay on top: u runs along the
// strip from L to R, v across it from T (away from the client) to B (the
// client side). Pixel() turns such a pixel for the real position; Edge()
// turns a polygon corner, so that mirrored polygons cover the same pixels.
class TabFigure
{
public:
    TabFigure(const CRect& rc, TiTabPosition position) : m_rc(rc), m_position(position)
    {
        // For a left or right strip u follows y and v follows x, so L..R span rc's top to bottom
        // and T..B its left to right; R and B stay exclusive like a RECT's right and bottom. Map
        // mirrors the bottom and right positions, so T names the side away from the client in
        // every position.
        const bool bHorz = position == TiTabPositionTop || position == TiTabPositionBottom;
        L = bHorz ? rc.left : rc.top;
        R = bHorz ? rc.right : rc.bottom;
        T = bHorz ? rc.top : rc.left;
        B = bHorz ? rc.bottom : rc.right;
    }

    // Pixel and Edge differ only for mirrored positions. A pixel at v covers [v, v+1), so its
    // mirror lies one less than a gridline's: with rc.top 0 and rc.bottom 20 on a bottom strip,
    // Pixel(u, 0) gives y 19 while Edge(u, 0) gives y 20.
    CPoint Pixel(int u, int v) const { return Map(u, v, 1); }
    CPoint Edge(int u, int v) const { return Map(u, v, 0); }
    // A pixel step turned like the figure.
    CPoint Delta(int du, int dv) const
    {
        // A step is turned without any offset, matching Map's linear part: bottom negates dv, left
        // swaps the axes, right swaps them and negates dv. DrawPolyLine sums such steps after a
        // Pixel() start.
        switch (m_position) {
        case TiTabPositionBottom: return CPoint(du, -dv);
        case TiTabPositionLeft: return CPoint(dv, du);
        case TiTabPositionRight: return CPoint(-dv, du);
        default: return CPoint(du, dv);
        }
    }
    // A one-pixel line from one pixel of the figure to another (the end excluded).
    void Line(CDC* pDC, COLORREF clr, int u1, int v1, int u2, int v2) const
    {
        // A TI_CLR_NONE colour leaves the line out entirely, before any pen is made.
        if (clr == TI_CLR_NONE)
            return;
        CTiPenDC pen(pDC->GetSafeHdc(), clr);
        pDC->MoveTo(Pixel(u1, v1));
        pDC->LineTo(Pixel(u2, v2));
    }

    // Bounds in figure coordinates; callers compute every point as offsets from these.
    int L, T, R, B;

private:
    CPoint Map(int u, int v, int nPixel) const
    {
        switch (m_position) {
        // Bottom mirrors v about rc's horizontal centre line and right about its vertical one;
        // left needs no mirror because its T is already the outer side.
        case TiTabPositionBottom: return CPoint(u, m_rc.top + m_rc.bottom - nPixel - v);
        case TiTabPositionLeft: return CPoint(v, u);
        case TiTabPositionRight: return CPoint(m_rc.left + m_rc.right - nPixel - v, u);
        default: return CPoint(u, v);
        }
    }

    CRect m_rc;
    TiTabPosition m_position;
};

// Narrows the clip to a region given in logical coordinates.
void IntersectClipRgn(CDC* pDC, CRgn& rgn)
{
    // SelectClipRgn takes a region in device units, so the region is moved by where the logical
    // origin lands on the device; only this translation is applied.
    CPoint origin(0, 0);
    pDC->LPtoDP(&origin);
    rgn.OffsetRgn(origin);
    pDC->SelectClipRgn(&rgn, RGN_AND);
    // The region is moved back so the caller still holds it in logical coordinates, as
    // PropertyPageFlat needs for its FrameRgn after clipping.
    rgn.OffsetRgn(-origin.x, -origin.y);
}

} // namespace

// ===========================================================================
// 2. CAppearanceSet
// ===========================================================================

CTiTabPaintManager::CColorSet* CTiTabPaintManager::CAppearanceSet::GetColorSet() const
{
    return m_pPaintManager->m_pColorSet;
}

void CTiTabPaintManager::CAppearanceSet::RefreshMetrics()
{
    // A DC on the screen lets the font be measured without any window.
    CClientDC dc(nullptr);
    CSelectObjectScope font(&dc, &m_pPaintManager->m_fntNormal);
    // Example: a space 16 pixels high gives 19; one 13 high gives 16, which is raised to 18.
    m_nButtonHeight = std::max(18, static_cast<int>(dc.GetTextExtent(_T(" ")).cy) + 3);
}

int CTiTabPaintManager::CAppearanceSet::GetButtonHeight(CTiTabManager* pManager)
{
    // Only the button margins count here; GetHeaderRect adds the header margins on top.
    const CRect& margin = m_pPaintManager->m_rcButtonMargin;
    const int nMargins = margin.top + margin.bottom;
    CSize szMin;
    pManager->GetItemMetrics(nullptr, &szMin, nullptr);
    // Example: m_nButtonHeight 18 and button margins 1 and 1 give 20; a manager minimum of 22
    // lifts it to 22.
    int nHeight = std::max(m_nButtonHeight + nMargins, static_cast<int>(szMin.cy));
    CSize szIcon = m_pPaintManager->m_szIcon;
    // DrawIcon is called with no DC and FALSE as a query; when it returns nonzero, the larger side
    // of szIcon plus 4 and the margins is a lower bound, so a 16 by 16 icon with margins 1 and 1
    // needs 22.
    if (pManager->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon))
        nHeight = std::max(nHeight, static_cast<int>(std::max(szIcon.cx, szIcon.cy)) + 4 + nMargins);
    return nHeight;
}

int CTiTabPaintManager::CAppearanceSet::GetButtonLength(CDC* pDC, CTiTabManagerItem* pItem)
{
    // An empty rectangle and FALSE make the call a measurement; its return value is taken as the
    // length.
    return m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, CRect(), FALSE);
}

CRect CTiTabPaintManager::CAppearanceSet::GetHeaderMargin() { return m_rcHeaderMargin; }

CRect CTiTabPaintManager::CAppearanceSet::GetClientMargin() { return m_pPaintManager->m_rcClientMargin; }

CRect CTiTabPaintManager::CAppearanceSet::GetHeaderRect(CRect rc, CTiTabManager* pManager)
{
    // The margin's top and bottom are used whatever the position, since they are relative to it:
    // the band's thickness across the strip is the tab height plus both.
    const CRect margin = GetHeaderMargin();
    const int nThickness = GetButtonHeight(pManager) + margin.top + margin.bottom;
    // Example: tab height 20 and the Flat margin (2, 2, 4, 0) give 22; for a top strip in (0, 0,
    // 200, 100) the band is (0, 0, 200, 22).
    switch (pManager->GetPosition()) {
    case TiTabPositionLeft: rc.right = rc.left + nThickness; break;
    case TiTabPositionBottom: rc.top = rc.bottom - nThickness; break;
    case TiTabPositionRight: rc.left = rc.right - nThickness; break;
    default: rc.bottom = rc.top + nThickness; break;
    }
    return rc;
}

CRect CTiTabPaintManager::CAppearanceSet::GetClientRect(CRect rc, CTiTabManager* pManager)
{
    // The client starts on the header's last row, so the frame FillHeaderAndClient draws around
    // the client lies on that row; in the example above the client is (0, 21, 200, 100).
    const CRect rcHeader = GetHeaderRect(rc, pManager);
    switch (pManager->GetPosition()) {
    case TiTabPositionLeft: rc.left = rcHeader.right - 1; break;
    case TiTabPositionBottom: rc.bottom = rcHeader.top + 1; break;
    case TiTabPositionRight: rc.right = rcHeader.left + 1; break;
    default: rc.top = rcHeader.bottom - 1; break;
    }
    return rc;
}

void CTiTabPaintManager::CAppearanceSet::DrawTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    m_pPaintManager->DrawTabControlEx(pManager, pDC, rc);
}

// Nothing is filled and an empty rectangle comes back.
CRect CTiTabPaintManager::CAppearanceSet::FillTabControl(CTiTabManager*, CDC*, CRect) { return CRect(); }

void CTiTabPaintManager::CAppearanceSet::RepositionTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    m_pPaintManager->RepositionTabControlEx(pManager, pDC, rc);
}

void CTiTabPaintManager::CAppearanceSet::AdjustClientRect(CTiTabManager* pManager, CRect& rc)
{
    // The steps follow the painting's nesting: control margin, then the header band, then the
    // client margin, then the frame.
    rc.DeflateRect(&m_pPaintManager->m_rcControlMargin);
    rc = GetClientRect(rc, pManager);
    rc.DeflateRect(GetClientMargin());
    switch (m_pPaintManager->GetClientFrameStyle()) {
    // Style 0 frames the whole client, so two pixels come off each side; style 1 draws only the
    // line on the client's header side, so one pixel comes off that side, turned by DeflateRectEx;
    // other styles leave rc as it is.
    case 0: rc.DeflateRect(2, 2); break;
    case 1: DeflateRectEx(rc, 0, 1, 0, 0, pManager->GetPosition()); break;
    default: break;
    }
}

void CTiTabPaintManager::CAppearanceSet::DrawSingleButton(CDC*, CTiTabManagerItem*) {}

void CTiTabPaintManager::CAppearanceSet::DrawWorkspacePart(CDC* pDC, RECT* rc, TiTabWorkspacePart part)
{
    CColorSet* pColors = GetColorSet();
    CRect rect(rc);
    // Without a static frame only two parts do anything: the client rectangle handed back grows by
    // two pixels on each side, and splitters are filled with the end colour of the header face.
    if (!m_pPaintManager->m_bStaticFrame) {
        if (part == TiTabWorkspacePartClient)
            ::InflateRect(rc, 2, 2);
        else if (part == TiTabWorkspacePartVSplitter || part == TiTabWorkspacePartHSplitter)
            pDC->FillSolidRect(&rect, pColors->m_clrHeaderFace.m_clrEnd);
        return;
    }
    switch (part) {
    case TiTabWorkspacePartFrame:
        // The frame is drawn from (0, 0), not from rect's corner: an outer rectangle in the frame
        // border colour and, one pixel inside on the left, right and bottom, lines in the button
        // face colour.
        pDC->Draw3dRect(1, 0, rect.Width() - 2, rect.Height() - 1, CColorSet::GetThemeColor(COLOR_BTNFACE),
                        CColorSet::GetThemeColor(COLOR_BTNFACE));
        pDC->Draw3dRect(0, 0, rect.Width(), rect.Height(), pColors->m_clrFrameBorder, pColors->m_clrFrameBorder);
        break;
    case TiTabWorkspacePartClient:
        // For the client part rc is changed in place for the caller: its top moves up one pixel.
        rc->top -= 1;
        break;
    case TiTabWorkspacePartVSplitter:
        // Splitters get the control face with a one-pixel border on the right edge (vertical) or
        // the bottom edge (horizontal).
        pDC->FillSolidRect(&rect, pColors->m_clrControlFace);
        pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), pColors->m_clrFrameBorder);
        break;
    case TiTabWorkspacePartHSplitter:
        pDC->FillSolidRect(&rect, pColors->m_clrControlFace);
        pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, pColors->m_clrFrameBorder);
        break;
    }
}

int CTiTabPaintManager::CAppearanceSet::GetSupportedColorSets()
{
    // Flat, property-page and Excel tabs inherit this mask; Visio narrows it.
    return TiTabColorDefault | TiTabColorOffice2003 | TiTabColorWhidbey;
}

TiTabColorStyle CTiTabPaintManager::CAppearanceSet::GetDefaultColorSet() { return TiTabColorDefault; }

void CTiTabPaintManager::CAppearanceSet::DrawPolyLine(CDC* pDC, COLORREF clr, const POINT* pts, int nCount)
{
    if (clr == TI_CLR_NONE || nCount < 2)
        return;
    // Only the first point is absolute; each later one is a step from the previous, so the copy
    // becomes running sums. Example: (10, 20), (3, -3), (5, 0) become (10, 20), (13, 17), (18,
    // 17).
    std::vector<POINT> points(pts, pts + nCount);
    for (int i = 1; i < nCount; ++i) {
        points[static_cast<size_t>(i)].x += points[static_cast<size_t>(i) - 1].x;
        points[static_cast<size_t>(i)].y += points[static_cast<size_t>(i) - 1].y;
    }
    CTiPenDC pen(pDC->GetSafeHdc(), clr);
    // Polyline leaves the last point's pixel unpainted, as LineTo does.
    pDC->Polyline(points.data(), nCount);
}

COLORREF CTiTabPaintManager::CAppearanceSet::FillButton(CDC* pDC, CTiTabManagerItem* pItem, const POINT* pts,
                                                       int nCount, TiTabPosition, BOOL bAbsolute)
{
    std::vector<POINT> points(pts, pts + nCount);
    // With bAbsolute FALSE the points are steps, summed as in DrawPolyLine.
    if (!bAbsolute)
        for (size_t i = 1; i < points.size(); ++i) {
            points[i].x += points[i - 1].x;
            points[i].y += points[i - 1].y;
        }
    CRgn rgn;
    CRect box;
    // With fewer than three points, a region that fails or one with nothing inside, no fill is
    // painted and the item's colour from the colour set comes back for the caller's lines.
    // CreatePolygonRgn leaves out the polygon's right and bottom edges, which is why callers build
    // corners with TabFigure::Edge.
    if (nCount < 3 || !rgn.CreatePolygonRgn(points.data(), nCount, ALTERNATE) || rgn.GetRgnBox(&box) == NULLREGION)
        return GetColorSet()->GetItemColor(pItem);

    // The fill runs over the polygon's bounding box, off screen, and shows through the polygon.
    CTiMemDC face(pDC->GetSafeHdc(), box.Width(), box.Height());
    // The colour set paints a rectangle of the box's size at the memory DC's origin, so its fill
    // is laid out over the polygon's bounds rather than over the item's rectangle.
    const COLORREF clr = GetColorSet()->FillPropertyButton(&face, CRect(0, 0, box.Width(), box.Height()), pItem);
    CTiClipDC clip(pDC->GetSafeHdc());
    IntersectClipRgn(pDC, rgn);
    // The blit puts the box back at its place; the clip narrowed to the region keeps only the
    // polygon's pixels.
    pDC->BitBlt(box.left, box.top, box.Width(), box.Height(), &face, 0, 0, SRCCOPY);
    return clr;
}

void CTiTabPaintManager::CAppearanceSet::DrawSingleLineBorder(CDC* pDC, CRect rc, TiTabPosition position,
                                                              COLORREF clr1, COLORREF clr2)
{
    // Only one side is drawn, the one that adjoins the header for a client rectangle: top and left
    // take clr1, bottom and right take clr2.
    switch (position) {
    case TiTabPositionTop:
        if (clr1 != TI_CLR_NONE)
            pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr1);
        break;
    case TiTabPositionLeft:
        if (clr1 != TI_CLR_NONE)
            pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr1);
        break;
    case TiTabPositionBottom:
        if (clr2 != TI_CLR_NONE)
            pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr2);
        break;
    case TiTabPositionRight:
        if (clr2 != TI_CLR_NONE)
            pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr2);
        break;
    }
}

void CTiTabPaintManager::CAppearanceSet::InflateRectEx(CRect& rc, int l, int t, int r, int b, TiTabPosition position)
{
    // Relative sides map to physical ones: on a left strip the relative top (away from the client)
    // is the physical left and the relative left is the top; on a right strip the relative bottom
    // (client side) is the physical left. Example: (2, 3, 6, 0) on a left strip grows left 3, top
    // 2, right 0, bottom 6.
    switch (position) {
    case TiTabPositionLeft: rc.InflateRect(t, l, b, r); break;
    case TiTabPositionBottom: rc.InflateRect(l, b, r, t); break;
    case TiTabPositionRight: rc.InflateRect(b, l, t, r); break;
    default: rc.InflateRect(l, t, r, b); break;
    }
}

void CTiTabPaintManager::CAppearanceSet::InflateRectEx(CRect& rc, const CRect& margin, TiTabPosition position)
{
    InflateRectEx(rc, margin.left, margin.top, margin.right, margin.bottom, position);
}

void CTiTabPaintManager::CAppearanceSet::DeflateRectEx(CRect& rc, int l, int t, int r, int b, TiTabPosition position)
{
    InflateRectEx(rc, -l, -t, -r, -b, position);
}

void CTiTabPaintManager::CAppearanceSet::DeflateRectEx(CRect& rc, const CRect& margin, TiTabPosition position)
{
    InflateRectEx(rc, -margin.left, -margin.top, -margin.right, -margin.bottom, position);
}

CRect CTiTabPaintManager::CAppearanceSet::FillHeaderAndClient(CTiTabManager* pManager, CDC* pDC, CRect rc,
                                                              COLORREF clrFrame)
{
    // The header is filled first so the client's frame, drawn next, lies over the header's last
    // row, which the two share.
    const CRect rcHeader = GetHeaderRect(rc, pManager);
    GetColorSet()->FillHeader(pDC, rcHeader, pManager);
    const CRect rcClient = GetClientRect(rc, pManager);
    // Style 0 fills and frames the client; style 1 leaves the client unfilled and draws one line
    // on its header side; other styles draw nothing for the client.
    switch (m_pPaintManager->GetClientFrameStyle()) {
    case 0:
        GetColorSet()->FillClient(pDC, rcClient, pManager);
        pDC->Draw3dRect(&rcClient, clrFrame, clrFrame);
        break;
    case 1:
        DrawSingleLineBorder(pDC, rcClient, pManager->GetPosition(), clrFrame, clrFrame);
        break;
    default:
        break;
    }
    // The header rectangle comes back whatever the frame style.
    return rcHeader;
}

// ===========================================================================
// 3. Flat and PropertyPageFlat
// ===========================================================================

CTiTabPaintManager::CAppearanceSetFlat::CAppearanceSetFlat() { m_rcHeaderMargin.SetRect(2, 2, 4, 0); }

CRect CTiTabPaintManager::CAppearanceSetFlat::FillTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    return FillHeaderAndClient(pManager, pDC, rc, GetColorSet()->m_clrFrameBorder);
}

CRect CTiTabPaintManager::CAppearanceSetFlat::GetButtonFrame(CTiTabManagerItem* pItem) const
{
    CRect rc = pItem->GetRect();
    const TiTabPosition position = pItem->GetTabManager()->GetPosition();
    // One more pixel along the strip puts a tab's far border on the first column of the next tab,
    // so neighbours share one line: item (10, 0, 60, 20) on a top strip gets frame (10, 0, 61,
    // 20), its right border at x 60, where a tab starting at 60 draws its left border.
    if (pItem->GetTabManager()->IsHorizontalPosition())
        rc.right += 1;
    else
        rc.bottom += 1;
    // The selected tab reaches over the client's frame line.
    if (pItem->IsSelected())
        InflateRectEx(rc, 0, 0, 0, 1, position);
    return rc;
}

void CTiTabPaintManager::CAppearanceSetFlat::DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem)
{
    const CRect rc = GetButtonFrame(pItem);
    const COLORREF clrFrame = GetColorSet()->m_clrFrameBorder;
    // Order: fill, then the frame over the fill's edge, then icon and text inside the item's own
    // rectangle, not the enlarged frame.
    GetColorSet()->FillPropertyButton(pDC, rc, pItem);
    pDC->Draw3dRect(&rc, clrFrame, clrFrame);
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

void CTiTabPaintManager::CAppearanceSetPropertyPageFlat::DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem)
{
    const CRect rc = GetButtonFrame(pItem);
    const TiTabPosition position = pItem->GetTabManager()->GetPosition();
    const COLORREF clrFrame = GetColorSet()->m_clrFrameBorder;
    {
        // The inner block ends the clip object's life before the icon and text are drawn, so the
        // content is not cut by the tab's shape.
        CTiClipDC clip(pDC->GetSafeHdc());
        if (m_bSquareCorners) {
            // The two outer corner pixels stay unpainted.
            const TabFigure figure(rc, position);
            // Pixel(L, T) and Pixel(R - 1, T) are the first and last pixels of the outer row,
            // turned to the real position.
            for (const CPoint& pt : {figure.Pixel(figure.L, figure.T), figure.Pixel(figure.R - 1, figure.T)})
                pDC->ExcludeClipRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
            GetColorSet()->FillPropertyButton(pDC, rc, pItem);
            pDC->Draw3dRect(&rc, clrFrame, clrFrame);
        } else {
            // Rounded on the outer side only: the round rectangle runs on past the client side.
            CRect rcRound = rc;
            // Growing the relative bottom by 6 pushes the round rectangle's client-side corners
            // past rc, where the AND with rc cuts them away.
            InflateRectEx(rcRound, 0, 0, 0, 6, position);
            CRgn round, shape;
            // CreateRoundRectRgn leaves out its right and bottom edges, hence the +1 so the region
            // covers rc's last column and row.
            round.CreateRoundRectRgn(rcRound.left, rcRound.top, rcRound.right + 1, rcRound.bottom + 1, 6, 6);
            shape.CreateRectRgnIndirect(&rc);
            shape.CombineRgn(&shape, &round, RGN_AND);
            IntersectClipRgn(pDC, shape);
            GetColorSet()->FillPropertyButton(pDC, rc, pItem);
            CBrush frame(clrFrame);
            // FrameRgn paints a one-pixel border inside the region, so the outline follows the
            // rounded corners.
            pDC->FrameRgn(&shape, &frame, 1, 1);
        }
    }
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// ===========================================================================
// 4. Excel
// ===========================================================================

CTiTabPaintManager::CAppearanceSetExcel::CAppearanceSetExcel() { m_rcHeaderMargin.SetRect(2, 3, 2, 0); }

CRect CTiTabPaintManager::CAppearanceSetExcel::GetHeaderMargin()
{
    CRect margin = m_rcHeaderMargin;
    // Half the tab height is added at both ends for the slanted sides that reach beyond each tab's
    // rectangle. Example: height 20 with the Excel base of 2 gives left and right margins of 12.
    margin.left += m_nButtonHeight / 2;
    margin.right += m_nButtonHeight / 2;
    return margin;
}

void CTiTabPaintManager::CAppearanceSetExcel::DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem)
{
    const TiTabPosition position = pItem->GetTabManager()->GetPosition();
    const TabFigure f(pItem->GetRect(), position);
    // B is the last pixel row. Each slant runs d along the strip for 2d across, and the trapezoid
    // is shifted d/2 inward. Example: a top-strip item (100, 0, 180, 20) gives T 0, B 19, d 9, L
    // 104, R 176 and corners (104, 19), (113, 1), (176, 1), (185, 19): the base runs five pixels
    // into the next tab.
    const int T = f.T, B = f.B - 1, d = (B - T) / 2, L = f.L + d / 2, R = f.R - d / 2;

    const POINT corners[4] = {f.Edge(L, B), f.Edge(L + d, B - 2 * d), f.Edge(R, B - 2 * d), f.Edge(R + d, B)};
    const COLORREF clrFill = FillButton(pDC, pItem, corners, 4, position);

    CColorSet* pColors = GetColorSet();
    const BOOL bSelected = pItem->IsSelected();
    const COLORREF* c = bSelected ? pColors->m_clrSelectedLines : pColors->m_clrNormalLines;
    // The outer edge away from the client: c0 on top, c1 when the figure is mirrored.
    const COLORREF clrOuter = position == TiTabPositionBottom || position == TiTabPositionRight ? c[1] : c[0];
    // Inner bevels are drawn first and outer edges last, so the outer lines win where they meet;
    // the inner ones lie one pixel inside the outer left and top edges and one pixel before the
    // outer right edge.
    f.Line(pDC, c[3], L + 1, B - 1, L + d + 1, T);
    f.Line(pDC, c[3], L + d, T + 1, R, T + 1);
    f.Line(pDC, c[4], R - 1, T, R + d - 1, B);
    f.Line(pDC, c[0], L, B - 1, L + d, T);
    f.Line(pDC, clrOuter, L + d, T, R, T);
    f.Line(pDC, c[2], R, T, R + d, B);
    if (bSelected)
        f.Line(pDC, clrFill, L, B, R + d, B);

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// ===========================================================================
// 5. PropertyPage2003
// ===========================================================================

CTiTabPaintManager::CAppearanceSetPropertyPage2003::CAppearanceSetPropertyPage2003()
{
    m_rcHeaderMargin.SetRect(2, 3, 6, 0);
}

void CTiTabPaintManager::CAppearanceSetPropertyPage2003::RefreshMetrics() { CAppearanceSet::RefreshMetrics(); }

CRect CTiTabPaintManager::CAppearanceSetPropertyPage2003::GetHeaderMargin()
{
    CRect margin = m_rcHeaderMargin;
    // The whole tab height is added at the start for the leading slant, which reaches about one
    // tab height before each tab's rectangle; the far end keeps only its fixed margin.
    margin.left += m_nButtonHeight;
    return margin;
}

CRect CTiTabPaintManager::CAppearanceSetPropertyPage2003::FillTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    return FillHeaderAndClient(pManager, pDC, rc, GetColorSet()->m_clrPropertyPageBorderSelected);
}

void CTiTabPaintManager::CAppearanceSetPropertyPage2003::DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem)
{
    const TiTabPosition position = pItem->GetTabManager()->GetPosition();
    const TabFigure f(pItem->GetRect(), position);
    // h is the last pixel row's distance from the top; the slant rises h - 3 rows while running h
    // - 3 columns along the strip.
    const int L = f.L, T = f.T, R = f.R, B = f.B, h = B - 1 - T;

    // The leading edge slants out over the previous tab as it nears the client.
    const POINT corners[4] = {f.Edge(R - 1, B - 1), f.Edge(R - 1, T + 1), f.Edge(L + 4, T + 1), f.Edge(L + 7 - h, B - 2)};
    const COLORREF clrFill = FillButton(pDC, pItem, corners, 4, position);

    CColorSet* pColors = GetColorSet();
    const BOOL bSelected = pItem->IsSelected();
    COLORREF clrOutline = bSelected ? pColors->m_clrPropertyPageBorderSelected : pColors->m_clrPropertyPageBorder;
    COLORREF clrLight = bSelected ? RGB(255, 255, 255) : pColors->m_clrPropertyPageFaceLight;
    // A selected tab gets white bevel lines on both sides.
    COLORREF clrDark = bSelected ? RGB(255, 255, 255) : pColors->m_clrPropertyPageFaceDark;
    // With hot highlighting on, a hot tab's outline and bevels all take the start colour of the
    // state-button border, over the selection colours.
    if (m_bHotTabHighlight && pItem->IsHighlighted())
        clrOutline = clrLight = clrDark = pColors->m_clrStateButtonBorder.m_clrStart;

    // The selected tab covers the client's frame line beneath it.
    if (bSelected)
        f.Line(pDC, clrFill, L + 6 - h, B - 1, R - 1, B - 1);
    // The light bevel follows the slant and the top one pixel inside the outline; the dark one
    // runs down the far side.
    f.Line(pDC, clrLight, L + 7 - h, B - 2, L + 4, T + 2);
    f.Line(pDC, clrLight, L + 4, T + 2, L + 5, T + 1);
    f.Line(pDC, clrLight, L + 5, T + 1, R - 3, T + 1);
    f.Line(pDC, clrDark, R - 2, T + 2, R - 2, B - 1);

    // The outline walks the slant, a corner step, the top, another corner step and the far side.
    // In the example above it runs (86, 19), (103, 2), (105, 0), (157, 0), (159, 2), (159, 20);
    // Polyline leaves the last pixel out, so it ends on row 19.
    const POINT outline[6] = {f.Pixel(L + 5 - h, B - 1), f.Delta(h - 2, 2 - h), f.Delta(2, -2),
                              f.Delta(R - L - 8, 0),    f.Delta(2, 2),       f.Delta(0, h - 1)};
    DrawPolyLine(pDC, clrOutline, outline, 6);

    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// ===========================================================================
// 6. Visio
// ===========================================================================

CRect CTiTabPaintManager::CAppearanceSetVisio::GetHeaderRect(CRect, CTiTabManager*) { return CRect(); }

CRect CTiTabPaintManager::CAppearanceSetVisio::GetClientRect(CRect rc, CTiTabManager* pManager)
{
    // The page lies under the selected bar: k + 1 bars above it and n - k - 1 below, each h high,
    // after a one-pixel top frame row.
    const int h = GetButtonHeight(pManager);
    const int n = pManager->GetItemCount();
    const int nStyle = m_pPaintManager->GetClientFrameStyle();
    CTiTabManagerItem* pSelected = pManager->GetSelectedItem();
    CRect rcClient = rc;
    if (pSelected) {
        const int k = pSelected->GetIndex();
        // Example: rc (0, 0, 200, 300), h 20, four bars, the second selected (k 1): top 41 and
        // bottom max(260, 61) = 260; the bars RepositionTabControl lays out end at 41 and start
        // again at 260.
        rcClient.top = rc.top + (k + 1) * h + 1;
        // The page keeps at least one bar's height even when the bars below would run past rc.
        rcClient.bottom = std::max(static_cast<int>(rc.bottom) - (n - k - 1) * h, static_cast<int>(rcClient.top) + h);
        // With a frame drawn and the last bar selected, the page stops one row short so the
        // frame's bottom line stays visible.
        if (k == n - 1 && nStyle != 2)
            rcClient.bottom -= 1;
    } else {
        // Without a selection the page sits below every bar and may be empty.
        rcClient.top = rc.top + n * h + 1;
        rcClient.bottom = std::max(rc.bottom, rcClient.top);
    }
    // With a frame the page stays one pixel in from each side, the same inset RepositionTabControl
    // gives the bars.
    if (nStyle != 2)
        rcClient.DeflateRect(1, 0);
    return rcClient;
}

void CTiTabPaintManager::CAppearanceSetVisio::RepositionTabControl(CTiTabManager* pManager, CDC*, CRect rc)
{
    rc.DeflateRect(&m_pPaintManager->m_rcControlMargin);
    // Bars take the place of the header and navigation buttons, so their rectangles are emptied.
    pManager->m_rcHeader.SetRectEmpty();
    for (int i = 0; i < pManager->GetNavigateButtonCount(); ++i)
        pManager->GetNavigateButton(i)->m_rcButton.SetRectEmpty();

    const int h = GetButtonHeight(pManager);
    const int n = pManager->GetItemCount();
    const int nInset = m_pPaintManager->GetClientFrameStyle() != 2 ? 1 : 0;
    CTiTabManagerItem* pSelected = pManager->GetSelectedItem();
    // y starts under the one-pixel top frame row.
    int y = rc.top + 1;
    for (int i = 0; i < n; ++i) {
        CTiTabManagerItem* pItem = pManager->GetItem(i);
        pItem->m_rcItem.SetRect(rc.left + nInset, y, rc.right - nInset, y + h);
        pItem->m_nButtonLength = pItem->m_rcItem.Width();
        // The selected bar's page lies under it; the bars after it go to the bottom.
        if (pItem == pSelected)
            y = std::min(std::max(y + 2 * h, static_cast<int>(rc.bottom) - (n - i - 1) * h),
                         static_cast<int>(rc.bottom) - 1);
        else
            y += h;
    }
}

void CTiTabPaintManager::CAppearanceSetVisio::AdjustClientRect(CTiTabManager* pManager, CRect& rc)
{
    // No frame is taken off here, unlike the base: GetClientRect already keeps the page inside the
    // frame.
    rc.DeflateRect(&m_pPaintManager->m_rcControlMargin);
    rc = GetClientRect(rc, pManager);
    rc.DeflateRect(GetClientMargin());
}

void CTiTabPaintManager::CAppearanceSetVisio::DrawTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    CColorSet* pColors = GetColorSet();
    // The whole control gets the control face first, margin included.
    pDC->FillSolidRect(&rc, pColors->m_clrControlFace);
    rc.DeflateRect(&m_pPaintManager->m_rcControlMargin);
    CTiClipDC clip(pDC->GetSafeHdc());
    // Bars and frame are clipped to the area inside the control margin.
    pDC->IntersectClipRect(&rc);
    // Transparent mode lets the text lie over each bar's fill.
    pDC->SetBkMode(TRANSPARENT);
    // Style 2 draws only a top line, and only when there are bars.
    if (m_pPaintManager->GetClientFrameStyle() != 2)
        pDC->Draw3dRect(&rc, pColors->m_clrFrameBorder, pColors->m_clrFrameBorder);
    else if (pManager->GetItemCount() > 0)
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, pColors->m_clrFrameBorder);
    // Bars are drawn from last to first; hidden bars and those outside rc are skipped.
    for (int i = pManager->GetItemCount() - 1; i >= 0; --i) {
        CTiTabManagerItem* pItem = pManager->GetItem(i);
        CRect rcMeet;
        if (pItem->IsVisible() && rcMeet.IntersectRect(&rc, pItem->GetRect()))
            DrawSingleButton(pDC, pItem);
    }
}

void CTiTabPaintManager::CAppearanceSetVisio::DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem)
{
    CColorSet* pColors = GetColorSet();
    CRect rc = pItem->GetRect();
    pColors->FillPropertyButton(pDC, rc, pItem);
    // Highlight on the top and left, frame border on the bottom and right.
    pDC->Draw3dRect(&rc, pColors->m_clrBorderHighlight, pColors->m_clrFrameBorder);
    // A grip of short dashes near the right end.
    const COLORREF clrGrip = CColorSet::GetThemeColor(35);
    // Dashes are three pixels wide on every second row from four below the top to four above the
    // bottom: a bar from 0 to 20 gets seven, at rows 4 to 16.
    for (int y = rc.top + 4; y < rc.bottom - 3; y += 2)
        pDC->FillSolidRect(rc.right - 7, y, 3, 1, clrGrip);
    // The icon and text are laid out left of the grip.
    rc.right -= 7;
    m_pPaintManager->DrawSingleButtonIconAndText(pDC, pItem, rc, TRUE);
}
