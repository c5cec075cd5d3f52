// TiSoftButton.cpp - soft buttons: the state machine, measuring, painting,
// the four small variants and the array manager.
//
// Sections:
//   1. Construction and copying
//   2. State machine
//   3. Measuring
//   4. Painting
//   5. Variants
//   6. Array manager
#include "TiSoftButton.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "draw/TiDCScope.h"
#include "draw/TiVisualManager.h"

namespace {

// A memory device context on the screen, for measuring text.
class CMeasureDC : public CDC
{
public:
    CMeasureDC() { CreateCompatibleDC(nullptr); }
};

} // namespace

// ===========================================================================
// 1. Construction and copying
// ===========================================================================

CTiSoftButton::CTiSoftButton(UINT nID) : m_nID(nID)
{
    m_rect.SetRectEmpty();
    m_rectRound.SetRectEmpty();
    EnableShowFocus(TRUE);
}

// The new object's icon cache starts empty, so the assignment's FreeIcons below has no handles to
// destroy.
CTiSoftButton::CTiSoftButton(const CTiSoftButton& other) : CTiWndBase(other)
{
    *this = other;
}

CTiSoftButton::~CTiSoftButton() { FreeIcons(); }

CTiSoftButton& CTiSoftButton::operator=(const CTiSoftButton& other)
{
    // Without this guard, a self-copy would free its own icons and copy fields onto themselves.
    if (&other == this)
        return *this;
    CTiWndBase::Copy(other);
    // The icons were taken out of this button's old images, so they are freed here. The cache is
    // never copied, so two buttons never destroy the same HICON.
    FreeIcons();
    m_images = other.m_images;
    m_strName = other.m_strName;
    m_nID = other.m_nID;
    m_dwData = other.m_dwData;
    m_rect = other.m_rect;
    m_bDrawBack = other.m_bDrawBack;
    m_bWithoutBack = other.m_bWithoutBack;
    m_bBorder = other.m_bBorder;
    m_bTextBold = other.m_bTextBold;
    m_bOwnTextColor = other.m_bOwnTextColor;
    m_bMenuButton = other.m_bMenuButton;
    m_nLineType = other.m_nLineType;
    m_sizeDefault = other.m_sizeDefault;
    m_sizeLimit = other.m_sizeLimit;
    m_rectRound = other.m_rectRound;
    m_style = other.m_style;
    m_pfnPaint = other.m_pfnPaint;
    // A copy never starts with a pending click, even when the source had just been released over.
    m_bPressReleased = false;
    return *this;
}

void CTiSoftButton::SetIsMenuButton(BOOL bOn, UINT nAlign)
{
    m_bMenuButton = bOn != FALSE;
    m_images.SetImageAlign(nAlign);
}

void CTiSoftButton::ContentToImage(CSize size) { m_images.SetImageSize(size); }

// ===========================================================================
// 2. State machine
// ===========================================================================

BOOL CTiSoftButton::HitTest(CPoint point) const { return GetEnable() && m_rect.PtInRect(point); }

void CTiSoftButton::Invalidate(CWnd* pWnd) const
{
    // An owner without a window gets no invalidation. FALSE leaves the background unerased because
    // OnDraw paints it.
    if (pWnd->GetSafeHwnd())
        ::InvalidateRect(pWnd->GetSafeHwnd(), &m_rect, FALSE);
}

BOOL CTiSoftButton::StateChanged(DWORD dwOld, CWnd* pWnd) const
{
    if (dwOld == m_dwState)
        return FALSE;
    Invalidate(pWnd);
    return TRUE;
}

BOOL CTiSoftButton::_tiMouseLDown(CPoint point, CWnd* pWnd)
{
    const DWORD dwOld = m_dwState;
    // Pressing outside the rectangle, or on a disabled button, clears the pressed bit instead of
    // leaving it set.
    SetMouseDown(HitTest(point));
    return StateChanged(dwOld, pWnd);
}

BOOL CTiSoftButton::_tiMouseMove(CPoint point, CWnd* pWnd)
{
    const DWORD dwOld = m_dwState;
    SetMouseHove(HitTest(point));
    return StateChanged(dwOld, pWnd);
}

BOOL CTiSoftButton::_tiMouseLUp(CPoint point, CWnd* pWnd)
{
    const DWORD dwOld = m_dwState;
    const BOOL bHit = HitTest(point);
    // Only a release that ends this button's own press can click it: a
    // press elsewhere dragged onto the button is no click.
    m_bPressReleased = IsMouseDown() && bHit;
    // The release always ends the press. Hover follows the hit, so a release over the button
    // leaves it hovered.
    SetMouseDown(FALSE);
    SetMouseHove(bHit);
    return StateChanged(dwOld, pWnd);
}

// After down over the button then up over it, hovered=1, down=0 and m_bPressReleased=1 give TRUE.
// After down elsewhere then up over it, m_bPressReleased is 0, so the result is FALSE.
BOOL CTiSoftButton::_tiClickButton() { return IsMouseHove() && !IsMouseDown() && m_bPressReleased; }

// Clears the pending click as well, so a button reset between press and release can no longer be
// clicked.
BOOL CTiSoftButton::ResetButton(CWnd* pWnd)
{
    const DWORD dwOld = m_dwState;
    SetMouseHove(FALSE);
    SetMouseDown(FALSE);
    m_bPressReleased = false;
    return StateChanged(dwOld, pWnd);
}

// ===========================================================================
// 3. Measuring
// ===========================================================================

BOOL CTiSoftButton::IsDrawBold() const { return m_bTextBold || m_logFont.lfWeight >= FW_BOLD; }

// The returned font is a member reused across calls; callers select it only for the length of a
// draw or measure.
CFont* CTiSoftButton::GetDrawFont(BOOL bUnderline)
{
    LOGFONTW lf = m_logFont;
    if (IsDrawBold())
        lf.lfWeight = FW_BOLD;
    if (bUnderline)
        lf.lfUnderline = TRUE;
    // The font is made again only when its description changed since the last paint.
    if (!m_font.GetSafeHandle() || std::memcmp(&lf, &m_lfMade, sizeof(lf)) != 0) {
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&lf);
        m_lfMade = lf;
    }
    return &m_font;
}

int CTiSoftButton::CalculateHeight(int nExtra)
{
    // A fixed height also moves the rectangle to the origin while keeping its width; the layout
    // places it afterwards with SetRect.
    if (m_sizeDefault.cy > 0) {
        m_rect = CRect(0, 0, m_rect.Width(), m_sizeDefault.cy);
        return m_rect.Height();
    }
    int nText = 0;
    if (!m_strName.IsEmpty()) {
        // The memory DC is deleted by CDC's destructor when this block ends.
        CMeasureDC dc;
        // Links are measured with the underlined font they are drawn with.
        CSelectObjectScope font(&dc, GetDrawFont(m_style == TI_SOFTBTN_LINK));
        // The current width is kept and DT_CALCRECT only grows the bottom, so word-wrapped names
        // count their extra lines.
        CRect measure(0, 0, m_rect.Width(), 0);
        dc.DrawText(m_strName, &measure, m_nTextFormat | DT_CALCRECT);
        nText = measure.Height();
    }
    const int nImage = m_images.GetImageSize().cy;
    // The taller of text and image wins: text 13, image 16, nExtra 4 gives a height of 20 from the
    // current top.
    m_rect.bottom = m_rect.top + std::max(nText, nImage) + nExtra;
    return m_rect.Height();
}

int CTiSoftButton::CalculateWidth(int nExtra)
{
    if (m_sizeDefault.cx > 0) {
        m_rect = CRect(0, 0, m_sizeDefault.cx, m_rect.Height());
        return m_rect.Width();
    }
    // A wrapping name's width depends on the width it is given, so the current width is kept.
    if (m_nTextFormat & DT_WORDBREAK)
        return m_rect.Width();
    int nText = 0;
    if (!m_strName.IsEmpty()) {
        CMeasureDC dc;
        CSelectObjectScope font(&dc, GetDrawFont(m_style == TI_SOFTBTN_LINK));
        CRect measure(0, 0, 0, 0);
        // The name is measured on one line and without the ellipsis, so its full natural width is
        // returned.
        dc.DrawText(m_strName, &measure, (m_nTextFormat | DT_CALCRECT | DT_SINGLELINE) & ~DT_END_ELLIPSIS);
        nText = measure.Width();
    }
    const int nImage = m_images.GetImageSize().cx;
    // The margin on both sides, and once more between an image and a name.
    int nMargin = 2 * m_sizeLimit.cx;
    if (nText > 0 && nImage > 0)
        nMargin += m_sizeLimit.cx;
    // Text 40, image 16 and a margin cx of 3 give 6+3=9 of margin, so 65 plus nExtra.
    int nWidth = nText + nImage + nMargin + nExtra;
    // A menu button's arrow takes its box and a gap too.
    if (m_bMenuButton)
        nWidth += CTiVisualManager::GetInstance()->GetArrowBoxSize().cx + m_sizeLimit.cx;
    // The edge the text is aligned to stays put: right alignment keeps the right edge, centring
    // keeps the midpoint (left 10, right 30, width 41 gives 0..41), and anything else keeps the
    // left edge.
    if (m_nTextFormat & DT_RIGHT) {
        m_rect.left = m_rect.right - nWidth;
    } else if (m_nTextFormat & DT_CENTER) {
        const int nCentre = (m_rect.left + m_rect.right) / 2;
        m_rect.left = nCentre - nWidth / 2;
        m_rect.right = m_rect.left + nWidth;
    } else {
        m_rect.right = m_rect.left + nWidth;
    }
    return m_rect.Width();
}

// ===========================================================================
// 4. Painting
// ===========================================================================

void CTiSoftButton::OnDraw(CDC* pDC, CWnd* pWnd)
{
    // Nothing is painted without a DC or with an empty rectangle, so unmeasured buttons stay
    // invisible.
    if (!pDC || !pDC->GetSafeHdc() || m_rect.IsRectEmpty())
        return;
    // A painter replaces every step below, including the background and the focus rectangle.
    if (m_pfnPaint) {
        m_pfnPaint(pDC, this);
        return;
    }
    CTiVisualManager* pVisual = CTiVisualManager::GetInstance();
    if (m_bDrawBack) {
        // A transparent button with an owner shows the owner's background instead of its face;
        // without an owner it falls back to the face.
        if (!IsBkTransparent() || !pWnd)
            DrawBack(pDC, m_rect, pWnd);
        else
            pVisual->DrawParentBackground(pWnd, pDC, &m_rect);
    }
    if (m_nLineType != 0)
        DrawFrontalLine(pDC, m_rect);

    CRect content = m_rect;
    // The margin shrinks every side before anything is placed.
    content.DeflateRect(m_sizeLimit);
    if (m_bMenuButton) {
        // The arrow is carved out of the content first, so image and name share only what is left.
        const UINT nArrowAlign = GetMenuFlagAlign(m_images.GetImageAlign());
        const CRect arrow = CTiGdiHelper::GetBoxFromRect(content, pVisual->GetArrowBoxSize(), nArrowAlign);
        content = CTiGdiHelper::SubtractRect(content, arrow, nArrowAlign, m_sizeLimit);
        pVisual->DrawDropArrow(pDC, arrow, m_dwState, TI_DIRECTION_DOWN);
    }
    const UINT nAlign = m_images.GetImageAlign();
    // The image box is cut from the content at its alignment; the name gets the rest minus one
    // margin of gap.
    CRect image = CTiGdiHelper::GetBoxFromRect(content, m_images.GetImageSize(), nAlign);
    CRect text = CTiGdiHelper::SubtractRect(content, image, nAlign, m_sizeLimit);
    // Offsets shift the boxes after the split, so they move the drawing without changing how space
    // is shared.
    image.OffsetRect(m_images.GetImageOffset());
    text.OffsetRect(m_ptTextOffset);
    DrawImage(pDC, image);
    DrawTextW(pDC, text);
    // The focus rectangle surrounds the whole button, not just its content.
    if (IsShowFocus() && IsFocusState())
        CTiGdiHelper::DrawFocusRect(pDC, m_rect);
}

UINT CTiSoftButton::GetMenuFlagAlign(UINT nImageAlign)
{
    // Without images the arrow takes the image alignment itself. With top images it sits
    // bottom-centre, otherwise right-centre.
    if (!m_images.ValidImageList())
        return nImageAlign;
    return (nImageAlign & TI_ALIGN_TOP) ? TI_ALIGN_BOTTOM | TI_ALIGN_HCENTER : TI_ALIGN_RIGHT | TI_ALIGN_VCENTER;
}

void CTiSoftButton::DrawBack(CDC* pDC, const CRect& rect, CWnd* pWnd)
{
    // A button without a face that is neither hovered nor pressed shows the owner's background, or
    // nothing when there is no owner.
    if (m_bWithoutBack && !IsMouseHove() && !IsMouseDown()) {
        if (pWnd)
            CTiVisualManager::GetInstance()->DrawParentBackground(pWnd, pDC, &rect);
        return;
    }
    // A null round rectangle is passed as null, leaving the shape to the visual manager.
    CTiVisualManager::GetInstance()->DrawBtnBack(pDC, rect, m_dwState, m_rectRound.IsRectNull() ? nullptr : &m_rectRound);
}

void CTiSoftButton::FreeIcons()
{
    for (IconCache& icon : m_icons) {
        if (icon.hIcon)
            ::DestroyIcon(icon.hIcon);
        // Each slot goes back to image -1 with no icon, which marks it free for GetStateIcon.
        icon = IconCache();
    }
    m_hIconList = nullptr;
}

HICON CTiSoftButton::GetStateIcon(int nImage)
{
    CImageList* pList = m_images.GetImageList();
    HIMAGELIST hList = pList ? pList->GetSafeHandle() : nullptr;
    // An out-of-range index returns null, which lets DrawImage fall back to the normal image.
    if (!hList || nImage < 0 || nImage >= ::ImageList_GetImageCount(hList))
        return nullptr;
    // Icons taken out of an earlier list, or before the images changed, are stale.
    if (hList != m_hIconList || m_images.GetVersion() != m_nIconVersion) {
        FreeIcons();
        m_hIconList = hList;
        m_nIconVersion = m_images.GetVersion();
    }
    for (const IconCache& icon : m_icons)
        if (icon.nImage == nImage && icon.hIcon)
            return icon.hIcon;
    // The cache has three slots keyed by image index. A fourth distinct index frees all of them:
    // with 0, 1 and 2 held, asking for 3 leaves only 3, in slot 0.
    for (IconCache& icon : m_icons) {
        if (icon.nImage < 0) {
            icon.nImage = nImage;
            icon.hIcon = ::ImageList_GetIcon(hList, nImage, ILD_TRANSPARENT);
            return icon.hIcon;
        }
    }
    // More than three different images were asked for: start the cache again.
    FreeIcons();
    m_hIconList = hList;
    m_icons[0].nImage = nImage;
    m_icons[0].hIcon = ::ImageList_GetIcon(hList, nImage, ILD_TRANSPARENT);
    return m_icons[0].hIcon;
}

void CTiSoftButton::DrawImage(CDC* pDC, const CRect& rect)
{
    if (!m_images.ValidImageList())
        return;
    // The state word chooses which image of the strip is drawn.
    HICON hIcon = GetStateIcon(m_images.GetDrawImages(m_dwState));
    // A strip with fewer images than states shows its normal image.
    if (!hIcon)
        hIcon = GetStateIcon(m_images.GetStateImage(TI_INDEX_NORMAL));
    if (hIcon)
        CTiVisualManager::GetInstance()->DrawButtonIcon(pDC, rect.TopLeft(), m_images.GetImageSize(), hIcon, m_dwState,
                                                        m_images.GetImageStyle());
}

void CTiSoftButton::DrawTextW(CDC* pDC, const CRect& rect)
{
    if (m_strName.IsEmpty())
        return;
    // The name is drawn with the font it was measured with, underlined for links.
    CSelectObjectScope font(pDC, GetDrawFont(m_style == TI_SOFTBTN_LINK));
    // Own colours come from the window base and ignore the visual manager's button text colours.
    if (m_bOwnTextColor)
        CTiWndBase::DrawTextW(pDC, rect, m_strName, GetDrawTextColor(m_dwState), GetTextColor(4), m_nTextFormat);
    else
        CTiVisualManager::GetInstance()->DrawBtnText(pDC, rect, m_strName, m_dwState, m_nTextFormat);
}

void CTiSoftButton::DrawFrontalLine(CDC* pDC, const CRect& rect)
{
    // The line starts 3 pixels left of the button for type 1 and 4 for others. It is inset 2
    // pixels at top and bottom.
    const CRect line(rect.left - (m_nLineType == 1 ? 3 : 4), rect.top + 2, rect.right, rect.bottom - 2);
    CTiVisualManager::GetInstance()->DrawSeparatorLine(pDC, line, m_nLineType, 4);
}

// ===========================================================================
// 5. Variants
// ===========================================================================

CTiSoftFlatButton::CTiSoftFlatButton(UINT nID) : CTiSoftButtonEx(nID) { EnableDrawBack(TRUE); }

void CTiSoftFlatButton::DrawBack(CDC* pDC, const CRect& rect, CWnd* pWnd)
{
    // The faceless case reuses the base behaviour, so only a visible face is flat.
    if (m_bWithoutBack && !IsMouseHove() && !IsMouseDown()) {
        CTiSoftButton::DrawBack(pDC, rect, pWnd);
        return;
    }
    CTiVisualManager::GetInstance()->DrawFlatBtnBack(pDC, rect, m_dwState, GetBkColors(),
                                                     m_rectRound.IsRectNull() ? nullptr : &m_rectRound);
}

CTiSoftCheckBox::CTiSoftCheckBox(UINT nID) : CTiSoftButtonEx(nID)
{
    EnableDrawBack(TRUE);
    SetWndStyle(TI_SOFTBTN_CHECKBOX);
    m_logFont.lfWeight = FW_BOLD;
    SetTextFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The face is always drawn, whatever m_bWithoutBack says.
void CTiSoftCheckBox::DrawBack(CDC* pDC, const CRect& rect, CWnd*)
{
    DWORD dwState = m_dwState;
    // A checked box looks pressed until the mouse comes over it.
    if (IsChecked() && !IsMouseHove())
        dwState |= TI_STATE_DOWN;
    CTiVisualManager::GetInstance()->DrawFlatBtnBack(pDC, rect, dwState, GetBkColors(),
                                                     m_rectRound.IsRectNull() ? nullptr : &m_rectRound);
}

void CTiSoftCheckBox::DrawTextW(CDC* pDC, const CRect& rect)
{
    if (m_strName.IsEmpty())
        return;
    // The name is drawn in black on a transparent background with the bold draw font. It ignores
    // state colours and the text format.
    CTiTextDC text(pDC->GetSafeHdc(), RGB(0, 0, 0), TRANSPARENT,
                   static_cast<HFONT>(GetDrawFont()->GetSafeHandle()));
    CRect r = rect;
    pDC->DrawText(m_strName, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CTiSoftShrinkButton::CTiSoftShrinkButton(UINT nID, BOOL bExpanded)
    : CTiSoftButtonEx(nID), m_bExpanded(bExpanded != FALSE)
{
    EnableDrawBack(TRUE);
}

void CTiSoftShrinkButton::DrawTextW(CDC* pDC, const CRect& rect)
{
    CRect first = rect;
    // A 20x20 rectangle leaves a 12x12 box, raised 3 pixels when expanded and 2 otherwise.
    first.DeflateRect(4, 4);
    const int nDirection = m_bExpanded ? TI_DIRECTION_DOWN : TI_DIRECTION_UP;
    first.OffsetRect(0, m_bExpanded ? -3 : -2);
    CRect second = first;
    // The second chevron is the first moved 4 pixels down.
    second.OffsetRect(0, 4);
    CTiGdiHelper::DrawXpTriangle(pDC, first, RGB(0, 0, 0), nDirection, 2);
    CTiGdiHelper::DrawXpTriangle(pDC, second, RGB(0, 0, 0), nDirection, 2);
}

CTiSoftCloseButton::CTiSoftCloseButton(UINT nID) : CTiSoftButtonEx(nID) { EnableDrawBack(TRUE); }

void CTiSoftCloseButton::DrawTextW(CDC* pDC, const CRect& rect)
{
    // The cross is two diagonals of a 6x6 box centred in the rectangle, drawn with a 2-pixel black
    // pen.
    const CRect box = CTiGdiHelper::GetBoxFromRect(rect, CSize(6, 6), TI_ALIGN_HCENTER | TI_ALIGN_VCENTER);
    CTiPenDC pen(pDC->GetSafeHdc(), RGB(0, 0, 0), 2);
    CTiGdiHelper::Line(pDC, box.TopLeft(), box.BottomRight());
    CTiGdiHelper::Line(pDC, CPoint(box.left, box.bottom), CPoint(box.right, box.top));
}

// ===========================================================================
// 6. Array manager
// ===========================================================================

CTiSoftButtonArrayManager::~CTiSoftButtonArrayManager() { RemoveAllButton(); }

void CTiSoftButtonArrayManager::AddButton(CTiSoftButtonEx* pButton)
{
    if (pButton)
        m_buttons.Add(pButton);
}

BOOL CTiSoftButtonArrayManager::RemoveButton(UINT nID)
{
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        if (m_buttons[i]->GetID() == nID) {
            // Only the first button with the id is deleted; later duplicates stay.
            delete m_buttons[i];
            m_buttons.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

// The manager owns every button, so the pointers are deleted before the array is emptied.
void CTiSoftButtonArrayManager::RemoveAllButton()
{
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        delete m_buttons[i];
    m_buttons.RemoveAll();
}

CTiSoftButtonEx* CTiSoftButtonArrayManager::GetButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_buttons.GetSize() ? m_buttons[nIndex] : nullptr;
}

CTiSoftButtonEx* CTiSoftButtonArrayManager::GetButton(CPoint point) const
{
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        if (m_buttons[i]->HitTest(point))
            return m_buttons[i];
    return nullptr;
}

CTiSoftButtonEx* CTiSoftButtonArrayManager::GetButtonByID(UINT nID) const
{
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        if (m_buttons[i]->GetID() == nID)
            return m_buttons[i];
    return nullptr;
}

void CTiSoftButtonArrayManager::DrawButton(CDC* pDC, CWnd* pWnd)
{
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        m_buttons[i]->OnDraw(pDC, pWnd);
}

CRect CTiSoftButtonArrayManager::AdjustButton(const CRect& rect)
{
    CRect rest = rect;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        CTiSoftButtonEx* pButton = m_buttons[i];
        // Width is measured before height, so wrapped names are measured at their new width.
        const int w = pButton->CalculateWidth(0);
        const int h = pButton->CalculateHeight(0);
        const CSize size(w, h);
        const CPoint off = pButton->GetButtonOffset();
        // Each aligned button takes its size plus offset off that side of the remaining rectangle.
        // In rest (0,0,100,20), a right button of width 16 with off.x 2 lands at 82..98 and leaves
        // the right edge at 82. Buttons with any other alignment are neither placed nor given
        // space.
        switch (pButton->GetButtonAlign()) {
        case TI_ALIGN_LEFT:
            pButton->SetRect(CTiGdiHelper::GetBoxFromRect(
                CRect(rest.left + off.x, rest.top + off.y, rest.right, rest.bottom), size,
                TI_ALIGN_LEFT | TI_ALIGN_VCENTER));
            rest.left += off.x + w;
            break;
        case TI_ALIGN_RIGHT:
            pButton->SetRect(CTiGdiHelper::GetBoxFromRect(
                CRect(rest.left, rest.top + off.y, rest.right - off.x, rest.bottom), size,
                TI_ALIGN_RIGHT | TI_ALIGN_VCENTER));
            rest.right -= off.x + w;
            break;
        case TI_ALIGN_TOP:
            pButton->SetRect(CTiGdiHelper::GetBoxFromRect(
                CRect(rest.left + off.x, rest.top + off.y, rest.right, rest.bottom), size,
                TI_ALIGN_TOP | TI_ALIGN_HCENTER));
            rest.top += off.y + h;
            break;
        case TI_ALIGN_BOTTOM:
            pButton->SetRect(CTiGdiHelper::GetBoxFromRect(
                CRect(rest.left + off.x, rest.top, rest.right, rest.bottom - off.y), size,
                TI_ALIGN_BOTTOM | TI_ALIGN_HCENTER));
            rest.bottom -= off.y + h;
            break;
        default:
            break;
        }
    }
    return rest;
}

BOOL CTiSoftButtonArrayManager::CheckButtonState(CPoint point, int nEvent, CTiSoftButtonEx*& pClicked, CWnd* pWnd)
{
    BOOL bChanged = FALSE;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        CTiSoftButtonEx* pButton = m_buttons[i];
        switch (nEvent) {
        case TI_SOFTBTN_EVENT_DOWN:
            bChanged |= pButton->_tiMouseLDown(point, pWnd);
            break;
        case TI_SOFTBTN_EVENT_MOVE:
            bChanged |= pButton->_tiMouseMove(point, pWnd);
            break;
        case TI_SOFTBTN_EVENT_UP:
            if (pButton->_tiMouseLUp(point, pWnd)) {
                bChanged = TRUE;
                if (pButton->_tiClickButton()) {
                    pClicked = pButton;
                    // A click returns at once, so later buttons neither get this release nor are
                    // reset.
                    return bChanged | 1;
                }
            }
            break;
        default:
            break;
        }
        // A button the point is not over loses hover and press after every event. Dragging off a
        // pressed button therefore cancels its press, and coming back to release is no click.
        if (!pButton->HitTest(point))
            bChanged |= pButton->ResetButton(pWnd);
    }
    return bChanged;
}
