// TiTabPaintManager.cpp - CTiTabPaintManager.
//
// Sections:
//   1. Strategies, options and observers
//   2. Fonts and metrics
//   3. Layout (reposition, size to fit, navigate buttons, ensure visible)
//   4. Measuring and drawing a tab's content
//   5. Painting the strip
#include "TiTabPaintManager.h"

#include "TiTabAppearanceSet.h"
#include "TiTabColorSet.h"
#include "TiTabManager.h"
#include "draw/TiDCScope.h"
#include "draw/TiGdiHelper.h"

#include <algorithm>
#include <vector>

namespace {

// Eight tints, indexed by a marker's offset from TiTabOneNoteColorBlue in the order of
// TiTabOneNoteColor; GetOneNoteColor is the only reader.
const COLORREF kOneNoteColors[TI_TAB_ONENOTE_COLORS] = {
    0xE4A88A, 0x75DBFF, 0x9FCDBD, 0x9F9EF0, 0xE1A6BA, 0xB4BF9A, 0x83B6F7, 0xC0ABD8,
};

} // namespace

// ===========================================================================
// 1. Strategies, options and observers
// ===========================================================================

CTiTabPaintManager::CTiTabPaintManager()
{
    // This must come first: it creates the appearance set and, through SetAppearanceSet, the
    // default colour set, and RefreshMetrics below dereferences both without a null check. The
    // observer list is still empty, so its notification reaches no one.
    SetAppearance(TiTabAppearancePropertyPage2003);
    // m_bUseStandardFont starts TRUE, so this builds all four fonts from the system's icon-title
    // font.
    RefreshMetrics();
}

CTiTabPaintManager::~CTiTabPaintManager()
{
    // Both strategies are owned here; SetAppearanceSet and SetColorSet delete the set they
    // replace, so only the last one of each is left to free.
    delete m_pAppearanceSet;
    delete m_pColorSet;
}

CTiTabPaintManager::CAppearanceSet* CTiTabPaintManager::SetAppearance(TiTabAppearanceStyle style)
{
    // The style is recorded as given, even when it falls through to the default set: an unknown
    // value is stored but a PropertyPage2003 set is installed.
    m_appearance = style;
    switch (style) {
    case TiTabAppearanceExcel:
        return SetAppearanceSet(new CAppearanceSetExcel);
    case TiTabAppearancePropertyPageFlat:
        return SetAppearanceSet(new CAppearanceSetPropertyPageFlat);
    case TiTabAppearanceFlat:
        return SetAppearanceSet(new CAppearanceSetFlat);
    case TiTabAppearanceVisio:
        return SetAppearanceSet(new CAppearanceSetVisio);
    default:
        return SetAppearanceSet(new CAppearanceSetPropertyPage2003);
    }
}

CTiTabPaintManager::CAppearanceSet* CTiTabPaintManager::SetAppearanceSet(CAppearanceSet* pSet)
{
    // Passing the set already installed deletes nothing and keeps it; null keeps the current set.
    // In both cases the call still notifies and returns the current set.
    if (pSet && pSet != m_pAppearanceSet) {
        delete m_pAppearanceSet;
        m_pAppearanceSet = pSet;
        // The back pointer is set before RefreshMetrics runs on the new set.
        pSet->m_pPaintManager = this;
        pSet->RefreshMetrics();
        // This replaces the colour set as well, so a colour set chosen earlier is lost and
        // observers are told twice: once from SetColorSet and once below.
        SetColor(pSet->GetDefaultColorSet());
    }
    OnPropertyChanged();
    return m_pAppearanceSet;
}

CTiTabPaintManager::CColorSet* CTiTabPaintManager::SetColor(TiTabColorStyle style)
{
    // Only single bits pick a set; a mask such as TiTabColorOffice2003 | TiTabColorWhidbey (6)
    // reaches the default branch, though m_color keeps 6.
    m_color = style;
    switch (style) {
    case TiTabColorOffice2003:
        return SetColorSet(new CColorSetOffice2003);
    case TiTabColorWhidbey:
        return SetColorSet(new CColorSetWhidbey);
    default:
        return SetColorSet(new CColorSetDefault);
    }
}

CTiTabPaintManager::CColorSet* CTiTabPaintManager::SetColorSet(CColorSet* pSet)
{
    if (pSet && pSet != m_pColorSet) {
        delete m_pColorSet;
        m_pColorSet = pSet;
        pSet->m_pPaintManager = this;
        pSet->RefreshMetrics();
    }
    OnPropertyChanged();
    return m_pColorSet;
}

void CTiTabPaintManager::SetPosition(TiTabPosition position)
{
    m_position = position;
    OnPropertyChanged();
}

void CTiTabPaintManager::SetLayout(TiTabLayoutStyle layout)
{
    m_layout = layout;
    OnPropertyChanged();
}

void CTiTabPaintManager::DisableLunaColors(BOOL bDisable)
{
    m_bDisableLunaColors = bDisable;
    // The colour sets read this flag, so metrics are refreshed before observers are told.
    RefreshMetrics();
    OnPropertyChanged();
}

void CTiTabPaintManager::SetOneNoteColors(BOOL bOneNote)
{
    m_bOneNoteColors = bOneNote;
    RefreshMetrics();
}

COLORREF CTiTabPaintManager::GetOneNoteColor(TiTabOneNoteColor color)
{
    // The subtraction is unsigned, so any value below the first marker wraps to a huge index and
    // fails the test. Example: TiTabOneNoteColorRed gives index 3, the fourth tint; a plain RGB
    // value such as 0x00FF00 wraps and comes back unchanged.
    const DWORD nIndex = static_cast<DWORD>(color) - TiTabOneNoteColorBlue;
    return nIndex < TI_TAB_ONENOTE_COLORS ? kOneNoteColors[nIndex] : static_cast<COLORREF>(color);
}

void CTiTabPaintManager::AddObserver(CTiTabManagerAtom* pObserver)
{
    // A linear scan keeps each pointer at most once, so each observer is notified once per change.
    for (INT_PTR i = 0; i < m_observers.GetSize(); ++i)
        if (m_observers[i] == pObserver)
            return;
    m_observers.Add(pObserver);
}

void CTiTabPaintManager::RemoveObserver(CTiTabManagerAtom* pObserver)
{
    for (INT_PTR i = 0; i < m_observers.GetSize(); ++i)
        if (m_observers[i] == pObserver) {
            // AddObserver allows no duplicates, so removing the first match removes the pointer
            // entirely.
            m_observers.RemoveAt(i);
            return;
        }
}

void CTiTabPaintManager::OnPropertyChanged()
{
    // By index: an observer may register another one while it is told.
    for (INT_PTR i = 0; i < m_observers.GetSize(); ++i)
        m_observers[i]->OnPropertyChanged();
}

void CTiTabPaintManager::FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton, CRect& rc)
{
    m_pColorSet->FillNavigateButton(pDC, pButton, rc);
}

// ===========================================================================
// 2. Fonts and metrics
// ===========================================================================

void CTiTabPaintManager::RefreshMetrics()
{
    // If SystemParametersInfoW fails, the fonts built earlier stay. Passing TRUE keeps the
    // standard-font flag set for the next refresh.
    if (m_bUseStandardFont) {
        LOGFONT lf = {};
        if (::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &lf, 0))
            SetFontIndirect(&lf, TRUE);
    }
    // The colour set refreshes before the appearance set.
    m_pColorSet->RefreshMetrics();
    m_pAppearanceSet->RefreshMetrics();
}

void CTiTabPaintManager::SetFontIndirect(const LOGFONT* lf, BOOL bUseStandardFont)
{
    m_bUseStandardFont = bUseStandardFont;
    // With a null lf only the flag changes; the four existing fonts are kept.
    if (!lf)
        return;
    // A CFont holds one handle, so each old font is released before it is created again.
    m_fntNormal.DeleteObject();
    m_fntBold.DeleteObject();
    m_fntVerticalNormal.DeleteObject();
    m_fntVerticalBold.DeleteObject();

    LOGFONT font = *lf;
    // With m_bBoldNormal the normal font uses weight 700, the same as the bold font.
    font.lfWeight = m_bBoldNormal ? FW_BOLD : FW_NORMAL;
    m_fntNormal.CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_fntBold.CreateFontIndirect(&font);

    // Text running down the strip; a face that draws well turned.
    const CString face = CTiGdiHelper::GetVerticalFontName(TRUE);
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    // Escapement is in tenths of a degree: 2700 turns the line of text to run downward;
    // orientation 900 turns each glyph.
    font.lfEscapement = 2700;
    font.lfOrientation = 900;
    // Negative heights are character heights; any height from -1 to -10 is raised to -11 for the
    // turned fonts only, so -8 becomes -11. Positive (cell) heights and zero are left as they are.
    if (font.lfHeight < 0 && font.lfHeight > -11)
        font.lfHeight = -11;
    font.lfWeight = m_bBoldNormal ? FW_BOLD : FW_NORMAL;
    m_fntVerticalNormal.CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    m_fntVerticalBold.CreateFontIndirect(&font);
}

// ===========================================================================
// 3. Layout
// ===========================================================================

void CTiTabPaintManager::RepositionTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    // The header starts empty and both the control and client rectangles start as the whole of rc;
    // the appearance set then fills in the header and tabs.
    pManager->m_rcHeader.SetRectEmpty();
    pManager->m_rcControl = rc;
    pManager->m_rcClient = rc;
    m_pAppearanceSet->RepositionTabControl(pManager, pDC, rc);
    // The client rectangle is cut down only after the appearance set has laid out the strip.
    AdjustClientRect(pManager, pManager->m_rcClient);
}

void CTiTabPaintManager::AdjustClientRect(CTiTabManager* pManager, CRect& rc)
{
    if (pManager->IsDrawStaticFrame())
        CAppearanceSet::DeflateRectEx(rc, 2, 1, 2, 2, pManager->GetPosition());
    // Without items only the frame inset applies; the appearance set's own client adjustment is
    // skipped.
    if (pManager->GetItemCount() > 0)
        m_pAppearanceSet->AdjustClientRect(pManager, rc);
}

void CTiTabPaintManager::RepositionTabControlEx(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    const TiTabPosition position = pManager->GetPosition();
    const BOOL bHorz = pManager->IsHorizontalPosition();
    // This is the same frame inset DrawTabControlEx applies, so the layout and the painting agree
    // on where the strip starts.
    if (pManager->IsDrawStaticFrame())
        CAppearanceSet::DeflateRectEx(rc, 2, 1, 2, 2, position);
    rc.DeflateRect(&m_rcControlMargin);

    // The header rectangle is set even when there are no items; only the tabs are skipped then.
    pManager->m_rcHeader = m_pAppearanceSet->GetHeaderRect(rc, pManager);
    const int nCount = pManager->GetItemCount();
    if (nCount == 0)
        return;

    const CRect margin = m_pAppearanceSet->GetHeaderMargin();
    const int nHeight = m_pAppearanceSet->GetButtonHeight(pManager);
    // Across the strip every tab starts at the same place.
    int nCross = 0;
    switch (position) {
    // margin.top is measured from the side the strip lies on. Example for bottom: rc.bottom 200,
    // margin.top 2, height 20 gives nCross 178, so the tabs span 178 to 198.
    case TiTabPositionTop: nCross = rc.top + margin.top; break;
    case TiTabPositionBottom: nCross = rc.bottom - margin.top - nHeight; break;
    case TiTabPositionLeft: nCross = rc.left + margin.top; break;
    case TiTabPositionRight: nCross = rc.right - margin.top - nHeight; break;
    }

    for (int i = 0; i < nCount; ++i) {
        CTiTabManagerItem* pItem = pManager->GetItem(i);
        // Hidden items get length 0: they still receive a rectangle but take no room.
        pItem->m_nButtonLength = pItem->IsVisible() ? m_pAppearanceSet->GetButtonLength(pDC, pItem) : 0;
    }

    // Room for tabs excludes both header margins and every navigate button shown always, using its
    // width across a horizontal strip or its height down a vertical one.
    int nAvailable = pManager->GetRectLength(rc) - margin.left - margin.right;
    for (int i = 0; i < pManager->GetNavigateButtonCount(); ++i) {
        const CTiTabManagerNavigateButton* pButton = pManager->GetNavigateButton(i);
        if (pButton->GetShowMode() == CTiTabManagerNavigateButton::showAlways)
            nAvailable -= bHorz ? pButton->GetSize().cx : pButton->GetSize().cy;
    }
    // Shrinking happens after every length is measured and before any rectangle is placed.
    if (m_layout == TiTabLayoutSizeToFit)
        SizeToFit(pManager, nAvailable);

    // A strip scrolled back never leaves room after its last tab.
    if (pManager->m_nHeaderOffset < 0) {
        // Besides measuring, this call places the navigate buttons. Example: area 300, tabs 500,
        // offset -250: 500 - 250 = 250 < 300, so the offset becomes -200 and the last tab ends at
        // the area's end. When all tabs fit, the offset returns to 0.
        const int nArea = pManager->GetRectLength(RepositionNavigateButtons(pManager, pManager->m_rcHeader));
        const int nTotal = pManager->GetItemsLength();
        if (nTotal + pManager->m_nHeaderOffset < nArea)
            pManager->m_nHeaderOffset = std::min(0, nArea - nTotal);
    }

    // Tabs are laid end to end from the scrolled start, so a negative offset moves the first tabs
    // before the header.
    int nPos = (bHorz ? rc.left : rc.top) + margin.left + pManager->m_nHeaderOffset;
    for (int i = 0; i < nCount; ++i) {
        CTiTabManagerItem* pItem = pManager->GetItem(i);
        const int nLength = pItem->m_nButtonLength;
        pItem->m_rcItem = bHorz ? CRect(nPos, nCross, nPos + nLength, nCross + nHeight)
                                : CRect(nCross, nPos, nCross + nHeight, nPos + nLength);
        nPos += nLength;
    }

    // The buttons are placed again and the header is cut to the room left for the tabs, which
    // DrawTabControlEx also clips to.
    const CRect rcTabs = RepositionNavigateButtons(pManager, pManager->m_rcHeader);
    if (bHorz)
        pManager->m_rcHeader.right = rcTabs.right;
    else
        pManager->m_rcHeader.bottom = rcTabs.bottom;
}

CRect CTiTabPaintManager::RepositionNavigateButtons(CTiTabManager* pManager, CRect rc)
{
    const CRect margin = m_pAppearanceSet->GetHeaderMargin();
    if (pManager->IsHorizontalPosition()) {
        // The leading end skips both header margins; the trailing end gives up one pixel.
        rc.left += margin.left + margin.right;
        rc.right -= 1;
    } else {
        rc.top += margin.left + margin.right;
        rc.bottom -= 1;
    }
    for (int i = pManager->GetNavigateButtonCount() - 1; i >= 0; --i)
        pManager->GetNavigateButton(i)->Reposition(rc);
    return rc;
}

void CTiTabPaintManager::SizeToFit(CTiTabManager* pManager, int nWidth)
{
    const int nCount = pManager->GetItemCount();
    const int nTotal = pManager->GetItemsLength();
    // Nothing shrinks when the tabs already fit.
    if (nCount == 0 || nWidth >= nTotal)
        return;
    auto length = [pManager](int i) -> int& { return pManager->GetItem(i)->m_nButtonLength; };
    if (nCount == 1) {
        // A single tab simply takes the whole width.
        length(0) = nWidth;
        return;
    }

    std::vector<int> order(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        order[static_cast<size_t>(i)] = i;
    // The order runs longest first; a stable sort keeps equal tabs in index order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return length(a) > length(b); });

    // Level the longest run down to the next length while that is not enough.
    int nExcess = nTotal - nWidth;
    // nRun only grows: tabs levelled down equal the next length, so the sorted order still holds
    // and the run simply widens.
    int nRun = 1;
    for (;;) {
        const int nLongest = length(order[0]);
        while (nRun < nCount && length(order[static_cast<size_t>(nRun)]) == nLongest)
            ++nRun;
        if (nRun == nCount) {
            // Once every tab has the same length, each gets nWidth / nCount. The remainder is
            // dropped, so a width of 100 over three tabs gives 33 each, 99 in all.
            for (int i = 0; i < nCount; ++i)
                length(i) = nWidth / nCount;
            return;
        }
        const int nNext = length(order[static_cast<size_t>(nRun)]);
        if ((nLongest - nNext) * nRun >= nExcess) {
            for (int i = 0; i < nRun; ++i)
                length(order[static_cast<size_t>(i)]) -= nExcess / nRun;
            return;
        }
        nExcess -= (nLongest - nNext) * nRun;
        for (int i = 0; i < nRun; ++i)
            length(order[static_cast<size_t>(i)]) = nNext;
    }
}

void CTiTabPaintManager::EnsureVisible(CTiTabManager* pManager, CTiTabManagerItem* pItem)
{
    if (!pItem)
        return;
    const CRect rcHeader = pManager->m_rcHeader;
    const CRect rcItem = pItem->GetRect();
    // An empty rectangle means the strip or item has not been laid out, so no scrolling happens.
    if (rcHeader.IsRectEmpty() || rcItem.IsRectEmpty())
        return;
    const CRect margin = m_pAppearanceSet->GetHeaderMargin();
    int nOffset = pManager->m_nHeaderOffset;
    if (pManager->IsHorizontalPosition()) {
        if (rcItem.left < rcHeader.left)
            nOffset = margin.left + nOffset - rcItem.left + rcHeader.left;
        else if (rcItem.right > rcHeader.right)
            nOffset = nOffset - rcItem.right + rcHeader.right;
    } else {
        if (rcItem.top < rcHeader.top)
            nOffset = margin.left + nOffset - rcItem.top + rcHeader.top;
        else if (rcItem.bottom > rcHeader.bottom)
            nOffset = nOffset - rcItem.bottom + rcHeader.bottom;
    }
    pManager->SetHeaderOffset(nOffset);
}

int CTiTabPaintManager::_GetButtonLength(int nValue, int nMin, int nMax) const
{
    int nLength = nValue + m_rcButtonMargin.left + m_rcButtonMargin.right;
    // Zero or negative limits are ignored. Example: 50 plus margins 4 and 4 gives 58; a minimum of
    // 60 makes it 60. The maximum is applied last, so it wins when the minimum exceeds it.
    if (nMin > 0 && nMin > nLength)
        nLength = nMin;
    if (nMax > 0 && nMax < nLength)
        nLength = nMax;
    return nLength;
}

// ===========================================================================
// 4. Measuring and drawing a tab's content
// ===========================================================================

CString CTiTabPaintManager::StripMnemonics(const CString& strText)
{
    CString result;
    const int nLength = strText.GetLength();
    for (int i = 0; i < nLength; ++i) {
        // Example: "Save && &Exit" becomes "Save & Exit"; a lone "&" at the end is dropped.
        if (strText[i] != _T('&'))
            result += strText[i];
        else if (i + 1 < nLength && strText[i + 1] == _T('&'))
            result += strText[++i];
    }
    return result;
}

int CTiTabPaintManager::GetPrefixTextExtent(CDC* pDC, const CString& strText, UINT nFormat) const
{
    const CString shown = (nFormat & DT_NOPREFIX) ? strText : StripMnemonics(strText);
    // An empty caption measures 0 without a call to the device.
    return shown.IsEmpty() ? 0 : pDC->GetTextExtent(shown).cx;
}

int CTiTabPaintManager::GetWidestCaption(CDC* pDC, CTiTabManager* pManager, UINT nFormat) const
{
    int nWidest = 0;
    for (int i = 0; i < pManager->GetItemCount(); ++i)
        nWidest = std::max(nWidest, GetPrefixTextExtent(pDC, pManager->GetItemCaption(pManager->GetItem(i)), nFormat));
    return nWidest;
}

int CTiTabPaintManager::DrawSingleButtonIconAndText(CDC* pDC, CTiTabManagerItem* pItem, CRect rc, BOOL bDraw)
{
    CTiTabManager* pManager = pItem->GetTabManager();
    const BOOL bHorz = pManager->IsHorizontalPosition();
    const BOOL bSelected = pItem->IsSelected();
    // Left and right strips use the turned fonts; bold applies only to the selected tab of an
    // active manager.
    CFont* pFont = m_bBoldSelected && bSelected && pManager->IsActive() ? GetBoldFont(!bHorz) : GetFont(!bHorz);
    CSize szIcon = m_szIcon;
    // This call is used only for its result, which decides below whether room is reserved for an
    // icon and whether one is drawn.
    const BOOL bIcon = pManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    // In the compressed layout only the selected tab carries a caption.
    const BOOL bCaption = m_layout != TiTabLayoutCompressed || bSelected;
    const UINT nPrefix = m_bDrawTextNoPrefix ? DT_NOPREFIX : 0;

    if (!bDraw) {
        CSize szButton, szMin, szMax;
        pManager->GetItemMetrics(&szButton, &szMin, &szMax);
        // Every tab gets the manager's button length, whatever its content.
        if (m_layout == TiTabLayoutFixed)
            return _GetButtonLength(szButton.cx, szMin.cx, szMax.cx);
        const int nIconExtent = bHorz ? szIcon.cx : szIcon.cy;
        if (!bCaption)
            return _GetButtonLength(nIconExtent + 8, szMin.cx, szMax.cx);
        CSelectObjectScope font(pDC, pFont);
        // A selected compressed tab is as long as the widest caption of all items, not its own.
        const int nText = m_layout == TiTabLayoutCompressed
                              ? GetWidestCaption(pDC, pManager, nPrefix)
                              : GetPrefixTextExtent(pDC, pManager->GetItemCaption(pItem), nPrefix);
        // Example: icon 16, caption 60, margins 4 and 4: 16 + 12 + 60 + 8 = 96.
        return _GetButtonLength((bIcon ? nIconExtent : 0) + 12 + nText, szMin.cx, szMax.cx);
    }

    m_pColorSet->SetTextColor(pDC, pItem);
    const CRect& margin = m_rcButtonMargin;
    const TiTabPosition position = pManager->GetPosition();
    if (bHorz) {
        rc.left += margin.left + 6;
        // The margins swap for bottom strips, so margin.top always falls on the tab's edge away
        // from the page.
        if (position == TiTabPositionBottom)
            rc.DeflateRect(0, margin.bottom, 0, margin.top);
        else
            rc.DeflateRect(0, margin.top, 0, margin.bottom);
        if (bIcon) {
            // Icon room is reserved even when the tab is too narrow to draw the icon.
            if (rc.Width() > szIcon.cx)
                pManager->DrawIcon(pDC, CPoint(rc.left - 1, rc.CenterPoint().y - szIcon.cy / 2), pItem, TRUE, szIcon);
            rc.left += szIcon.cx + 2;
        }
        if (bCaption && rc.left < rc.right) {
            rc.right -= 2 + margin.right;
            CSelectObjectScope font(pDC, pFont);
            DrawCaption(pDC, pItem, rc, FALSE);
        }
    } else {
        rc.top += margin.left + 6;
        // Right strips mirror left ones, as bottom strips mirror top ones.
        if (position == TiTabPositionRight)
            rc.DeflateRect(margin.bottom, 0, margin.top, 0);
        else
            rc.DeflateRect(margin.top, 0, margin.bottom, 0);
        if (bIcon) {
            if (rc.Height() > szIcon.cy)
                pManager->DrawIcon(pDC, CPoint(rc.CenterPoint().x - szIcon.cx / 2, rc.top - 1), pItem, TRUE, szIcon);
            rc.top += szIcon.cy + 2;
        }
        // A turned caption is drawn only when more than 8 pixels remain.
        if (bCaption && rc.top + 8 < rc.bottom) {
            rc.bottom -= 2 + margin.right;
            CSelectObjectScope font(pDC, pFont);
            DrawCaption(pDC, pItem, rc, TRUE);
        }
    }
    return 0;
}

void CTiTabPaintManager::DrawCaption(CDC* pDC, CTiTabManagerItem* pItem, CRect rc, BOOL bVertical)
{
    CString caption = pItem->GetTabManager()->GetItemCaption(pItem);
    if (!bVertical) {
        const UINT nFormat = DT_VCENTER | DT_SINGLELINE | (m_bDrawTextNoPrefix ? DT_NOPREFIX : 0);
        if (m_bDrawTextPathEllipsis)
            DrawTextPathEllipsis(pDC, caption, rc, nFormat);
        else
            pDC->DrawText(caption, &rc, nFormat | DT_END_ELLIPSIS);
        return;
    }
    // Turned text: the rectangle's width is the room down the strip and its
    // top-left corner the start of the text's top edge, which faces right.
    if (!m_bDrawTextNoPrefix)
        caption = StripMnemonics(caption);
    TEXTMETRIC tm = {};
    pDC->GetTextMetrics(&tm);
    // Example: rc spans x 100 to 120 and tmHeight is 14: the centre is 110 and x is 117, so the
    // turned glyphs cover 103 to 117, centred on the tab.
    const int x = rc.CenterPoint().x + tm.tmHeight / 2;
    CRect run(x, rc.top, x + rc.Height(), rc.top + tm.tmHeight);
    // Mnemonics were already stripped, so no prefix handling is needed. The run rectangle is in
    // unturned coordinates and does not cover the drawn glyphs, hence DT_NOCLIP.
    const UINT nFormat = DT_NOPREFIX | DT_SINGLELINE | DT_NOCLIP;
    if (m_bDrawTextPathEllipsis)
        DrawTextPathEllipsis(pDC, caption, run, nFormat);
    else
        pDC->DrawText(caption, &run, nFormat | DT_END_ELLIPSIS);
}

void CTiTabPaintManager::DrawTextPathEllipsis(CDC* pDC, const CString& strText, CRect rc, UINT nFormat)
{
    // Any ellipsis flag is removed so that only one shortening applies: the platform's for paths,
    // otherwise the cut below.
    nFormat &= ~(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    if (strText.Find(_T('\\')) >= 0) {
        CString text = strText;
        pDC->DrawText(text, &rc, nFormat | DT_PATH_ELLIPSIS);
        return;
    }
    const int nRoom = rc.Width();
    const int nWidth = GetPrefixTextExtent(pDC, strText, nFormat);
    // Text that fits is drawn whole.
    if (nWidth <= nRoom) {
        pDC->DrawText(strText, &rc, nFormat);
        return;
    }
    const CString dots = _T("...");
    const int nDots = GetPrefixTextExtent(pDC, dots, nFormat);
    // When even the dots do not fit, only the dots are drawn.
    if (nDots > nRoom) {
        pDC->DrawText(dots, &rc, nFormat);
        return;
    }
    const int nLength = strText.GetLength();
    // cut(n) keeps n characters, with the extra one at the front: n = 5 keeps the first 3 and the
    // last 2.
    auto cut = [&](int n) { return strText.Left(n - n / 2) + dots + strText.Right(n / 2); };
    auto fits = [&](int n) { return GetPrefixTextExtent(pDC, cut(n), nFormat) <= nRoom; };
    // The first guess scales the length by the room left after the dots. Example: 40 characters,
    // width 400, room 200, dots 20 give 40 × 180 / 400 = 18. The product is 64-bit to avoid
    // overflow.
    int n = static_cast<int>(static_cast<long long>(nLength) * (nRoom - nDots) / nWidth);
    n = std::clamp(n, 0, nLength);
    while (n < nLength && fits(n + 1))
        ++n;
    // n may reach 0, leaving "...", which fits because nDots is within the room.
    while (n > 0 && !fits(n))
        --n;
    pDC->DrawText(cut(n), &rc, nFormat);
}

// ===========================================================================
// 5. Painting the strip
// ===========================================================================

void CTiTabPaintManager::DrawTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    m_pAppearanceSet->DrawTabControl(pManager, pDC, rc);
}

void CTiTabPaintManager::DrawTabControlEx(CTiTabManager* pManager, CDC* pDC, CRect rc)
{
    if (pManager->IsDrawStaticFrame()) {
        CRect rcFrame = rc;
        // The outer line uses the border colour and the inner line the control face; the strip
        // then starts inside both.
        pDC->Draw3dRect(&rcFrame, m_pColorSet->m_clrFrameBorder, m_pColorSet->m_clrFrameBorder);
        rcFrame.DeflateRect(1, 1);
        pDC->Draw3dRect(&rcFrame, m_pColorSet->m_clrControlFace, m_pColorSet->m_clrControlFace);
        // As in the layout: on the header side the strip starts on the inner frame line.
        CAppearanceSet::DeflateRectEx(rc, 2, 1, 2, 2, pManager->GetPosition());
    }
    if (m_bFillBackground)
        pDC->FillSolidRect(&rc, m_pColorSet->m_clrControlFace);
    rc.DeflateRect(&m_rcControlMargin);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    // Without a background fill the header is only measured, not painted.
    CRect rcHeader = m_bFillBackground ? m_pAppearanceSet->FillTabControl(pManager, pDC, rc)
                                       : m_pAppearanceSet->GetHeaderRect(rc, pManager);
    const BOOL bHorz = pManager->IsHorizontalPosition();
    // The header ends at the start of the nearest visible button, so no tab is painted under a
    // button.
    for (int i = 0; i < pManager->GetNavigateButtonCount(); ++i) {
        const CRect rcButton = pManager->GetNavigateButton(i)->GetRect();
        if (rcButton.IsRectEmpty())
            continue;
        if (bHorz)
            rcHeader.right = std::min(rcHeader.right, rcButton.left);
        else
            rcHeader.bottom = std::min(rcHeader.bottom, rcButton.top);
    }

    {
        CTiClipDC clip(pDC->GetSafeHdc());
        pDC->IntersectClipRect(&rcHeader);
        m_pColorSet->SelectClipRgn(pDC, rcHeader, pManager);
        CTiTabManagerItem* pSelected = pManager->GetSelectedItem();
        auto drawable = [&](CTiTabManagerItem* pItem) {
            CRect rcMeet;
            return pItem->IsVisible() && rcMeet.IntersectRect(&rcHeader, pItem->GetRect());
        };
        // Tabs are painted from last to first, so a lower-index tab overlaps the one after it.
        for (int i = pManager->GetItemCount() - 1; i >= 0; --i) {
            CTiTabManagerItem* pItem = pManager->GetItem(i);
            if (pItem != pSelected && drawable(pItem))
                m_pAppearanceSet->DrawSingleButton(pDC, pItem);
        }
        // The selected tab lies over its neighbours.
        if (pSelected && drawable(pSelected))
            m_pAppearanceSet->DrawSingleButton(pDC, pSelected);
    }

    // The buttons are painted after the clipped block, outside the tab area.
    for (int i = pManager->GetNavigateButtonCount() - 1; i >= 0; --i)
        pManager->GetNavigateButton(i)->Draw(pDC);
    pDC->SetBkMode(nOldMode);
}
