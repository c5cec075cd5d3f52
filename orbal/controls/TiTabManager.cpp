// TiTabManager.cpp - CTiTabManagerItem, CTiTabManagerNavigateButton and CTiTabManager.
//
// Sections:
//   1. Capture loops: waiting for messages and ticks while a button is held
//   2. Items
//   3. Navigate buttons (back, forward, close)
//   4. The manager: items, selection, geometry, look
//   5. The manager: mouse, reordering and tooltips
#include "TiTabManager.h"

#include "TiTabAppearanceSet.h"
#include "TiTabColorSet.h"
#include "draw/TiVisualManager.h"
#include "windows/TiWndBase.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <vector>

// ===========================================================================
// 1. Capture loops
// ===========================================================================

namespace {

// A pressed navigate button acts this often.
const DWORD kTickMs = 20;
// Each tick of an arrow scrolls the strip this far.
const int kScrollStep = 20;

// The capture loops branch on this result: Message is handled by the caller, Tick drives the
// held-button repeat, and Lost ends the loop just as a release or cancel does.
enum class CaptureEvent
{
    Message,   // msg holds a message for the loop
    Tick,      // the wait ran out
    Lost,      // the window no longer has the capture, or the program quits
};

// The next message while hWnd holds the capture. Sleeps in the platform's
// wait until a message arrives or dwWaitMs pass: the loops never spin. A
// WM_QUIT is posted again for the outer loop.
CaptureEvent NextCaptureEvent(HWND hWnd, MSG& msg, DWORD dwWaitMs)
{
    // The wait can also return when input is waiting, so the loop goes round again to re-check the
    // capture and peek once more; only a timeout or a message leaves it.
    for (;;) {
        // Checked before every peek, so the loop also ends when a dispatched message or another
        // window takes the capture away.
        if (::GetCapture() != hWnd)
            return CaptureEvent::Lost;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The quit is posted again with the same exit code, so the application's outer loop
            // still sees it and ends after this loop has cleaned up.
            if (msg.message != WM_QUIT)
                return CaptureEvent::Message;
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            return CaptureEvent::Lost;
        }
        // With no handles this waits only for input. MWMO_INPUTAVAILABLE also wakes it for input
        // already in the queue. With INFINITE, as ReOrder passes, it never returns Tick.
        if (::MsgWaitForMultipleObjectsEx(0, nullptr, dwWaitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT)
            return CaptureEvent::Tick;
    }
}

// Messages that end a capture loop without a click.
bool IsCancelMessage(const MSG& msg)
{
    // WM_CANCELMODE arrives when the system takes the mouse mode away; a right press or Escape
    // lets the user abandon a press or a drag.
    return msg.message == WM_CANCELMODE || msg.message == WM_RBUTTONDOWN ||
           (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE);
}

// Scrolls the strip back (toward its first tab) while held.
class CNavigateButtonBack : public CTiTabManagerNavigateButton
{
public:
    explicit CNavigateButtonBack(CTiTabManager* pManager) : CTiTabManagerNavigateButton(pManager, idBack, showWhenNeeded) {}

protected:
    void OnExecute(BOOL bTick) override
    {
        // Only ticks scroll, so releasing the button adds no extra step. The offset rises toward
        // 0, and SetHeaderOffset clamps it: at -10 one step gives 10, stored as 0.
        if (bTick)
            m_pManager->SetHeaderOffset(m_pManager->GetHeaderOffset() + kScrollStep);
    }
    void DrawEntry(CDC* pDC, CRect rc) override
    {
        rc.DeflateRect(2, 3, 4, 3);
        CTiVisualManager::GetInstance()->DrawDropArrow(
            pDC, rc, GetGlyphState(), m_pManager->IsHorizontalPosition() ? TI_DIRECTION_LEFT : TI_DIRECTION_UP);
    }
    // IsNeeded matters only because the button is constructed with showWhenNeeded.
    BOOL IsNeeded(int nAvailable) const override { return ArrowsNeeded(m_pManager, nAvailable); }
    // Scrolling back is possible only while the strip is scrolled away from its start; an offset
    // of 0 means the first tab sits at the header's start.
    BOOL CalcEnabled(int) const override { return m_pManager->GetHeaderOffset() < 0; }

public:
    // Arrows show unless the tabs are sized to fit, or all fit and none are scrolled away.
    static BOOL ArrowsNeeded(CTiTabManager* pManager, int nAvailable)
    {
        CTiTabPaintManager* pPaintManager = pManager->GetPaintManager();
        // In this layout the arrows never show, whatever the offset.
        if (pPaintManager->GetLayout() == TiTabLayoutSizeToFit)
            return FALSE;
        const CRect margin = pPaintManager->GetAppearanceSet()->GetHeaderMargin();
        // Example: tabs totalling 300 with margins 4 and 4 give 300 - 1 + 8 = 307, which fits in
        // 310. If the strip is still scrolled (offset below 0), the arrows stay so it can be
        // scrolled back.
        const BOOL bAllFit = pManager->GetItemsLength() - 1 + margin.left + margin.right <= nAvailable;
        return !bAllFit || pManager->GetHeaderOffset() < 0;
    }
};

// Scrolls the strip forward (toward its last tab) while held.
class CNavigateButtonForward : public CTiTabManagerNavigateButton
{
public:
    explicit CNavigateButtonForward(CTiTabManager* pManager)
        : CTiTabManagerNavigateButton(pManager, idForward, showWhenNeeded)
    {
    }

protected:
    void OnExecute(BOOL bTick) override
    {
        if (bTick)
            m_pManager->SetHeaderOffset(m_pManager->GetHeaderOffset() - kScrollStep);
    }
    void DrawEntry(CDC* pDC, CRect rc) override
    {
        rc.DeflateRect(3, 3);
        CTiVisualManager::GetInstance()->DrawDropArrow(
            pDC, rc, GetGlyphState(), m_pManager->IsHorizontalPosition() ? TI_DIRECTION_RIGHT : TI_DIRECTION_DOWN);
    }
    // Both arrows share one rule, so they always appear and disappear together.
    BOOL IsNeeded(int nAvailable) const override { return CNavigateButtonBack::ArrowsNeeded(m_pManager, nAvailable); }
    // Enabled while tabs lie beyond the two arrows at the end of the strip.
    BOOL CalcEnabled(int nAvailable) const override
    {
        const CRect margin = m_pManager->GetPaintManager()->GetAppearanceSet()->GetHeaderMargin();
        const int nRoom = nAvailable - margin.left - margin.right;
        // The 28 matches two arrows of the default width 14. Example: tabs 500, offset -100,
        // available 320, margins 4 + 4: nRoom is 312 and 400 > 284, so enabled. At offset -220,
        // 280 > 284 fails and the button disables.
        return m_pManager->GetItemsLength() + m_pManager->GetHeaderOffset() > nRoom - 28;
    }
};

// Closes the selected tab when clicked.
class CNavigateButtonClose : public CTiTabManagerNavigateButton
{
public:
    // showNever keeps it out of the layout until SetShowMode gives it another mode.
    explicit CNavigateButtonClose(CTiTabManager* pManager) : CTiTabManagerNavigateButton(pManager, idClose, showNever) {}

protected:
    void OnExecute(BOOL bTick) override
    {
        // Only the release over the button closes; ticks while held do nothing. The base
        // OnNavigateButtonClick ignores the call, so a derived manager must act on idClose.
        if (!bTick)
            m_pManager->OnNavigateButtonClick(idClose);
    }
    void DrawEntry(CDC* pDC, CRect rc) override
    {
        rc.DeflateRect(3, 4);
        CTiVisualManager::GetInstance()->DrawCloseFlag(pDC, rc, GetGlyphState());
    }
};

} // namespace

// ===========================================================================
// 2. Items
// ===========================================================================

void CTiTabManagerItem::InternalRelease()
{
    // The item deletes itself when the last reference goes; the caller must not touch it after
    // this call.
    if (--m_nRefCount == 0)
        delete this;
}

// A removed item has a null manager, so it always reports FALSE here and in IsHighlighted.
BOOL CTiTabManagerItem::IsSelected() const { return m_pTabManager && m_pTabManager->GetSelectedItem() == this; }

BOOL CTiTabManagerItem::IsHighlighted() const
{
    return m_pTabManager && m_pTabManager->GetHighlightedItem() == this;
}

void CTiTabManagerItem::Reposition()
{
    if (m_pTabManager)
        m_pTabManager->Reposition();
}

void CTiTabManagerItem::SetCaption(LPCTSTR lpszCaption)
{
    // An unchanged caption skips the relayout; the other setters below relayout even when the
    // value is the same.
    if (m_strCaption == lpszCaption)
        return;
    m_strCaption = lpszCaption;
    Reposition();
}

void CTiTabManagerItem::SetImageIndex(int nImage)
{
    m_nImage = nImage;
    Reposition();
}

void CTiTabManagerItem::SetVisible(BOOL bVisible)
{
    m_bVisible = bVisible;
    Reposition();
}

void CTiTabManagerItem::SetEnabled(BOOL bEnabled)
{
    m_bEnabled = bEnabled;
    Reposition();
}

void CTiTabManagerItem::SetColor(COLORREF clr)
{
    // A colour does not change any tab's size, so a redraw is enough and no relayout happens.
    m_clrItem = clr;
    if (m_pTabManager)
        m_pTabManager->RedrawControl();
}

void CTiTabManagerItem::Select()
{
    if (m_pTabManager)
        m_pTabManager->SetSelectedItem(this);
}

void CTiTabManagerItem::Remove()
{
    // Deleting uses m_nIndex, which OnItemsChanged keeps current. If the manager held the only
    // reference, the item is deleted inside this call.
    if (m_pTabManager)
        m_pTabManager->DeleteItem(m_nIndex);
}

// ===========================================================================
// 3. Navigate buttons
// ===========================================================================

CTiTabManagerNavigateButton::CTiTabManagerNavigateButton(CTiTabManager* pManager, UINT nID, int nShowMode)
    : m_pManager(pManager), m_nID(nID), m_nShowMode(nShowMode)
{
}

void CTiTabManagerNavigateButton::Reposition(CRect& rc)
{
    // The room along the strip from the header's start to where this button ends.
    const CRect rcHeader = m_pManager->GetHeaderRect();
    const BOOL bHorz = m_pManager->IsHorizontalPosition();
    // The +1 counts rc's far edge as inside. Example: header left 10 and rc.right 209 give 200.
    const int nAvailable = bHorz ? rc.right + 1 - rcHeader.left : rc.bottom + 1 - rcHeader.top;
    // A hidden button gets an empty rect and leaves rc untouched, so the room stays with the
    // header and the other buttons.
    if (m_nShowMode == showNever || (m_nShowMode == showWhenNeeded && !IsNeeded(nAvailable))) {
        m_rcButton.SetRectEmpty();
        return;
    }
    if (bHorz) {
        const int cy = (rc.top + rc.bottom) / 2;
        // Writing the top as cy + cy/2 - cy keeps the height exactly m_size.cy for odd sizes. With
        // rc 0..20 and a height of 15: cy is 10, top 10 + 7 - 15 = 2, bottom 17.
        m_rcButton.SetRect(rc.right - m_size.cx, cy + m_size.cy / 2 - m_size.cy, rc.right, cy + m_size.cy / 2);
        // The button's width is taken from rc, so the next button placed from this rc lands before
        // it.
        rc.right -= m_size.cx;
    } else {
        const int cx = (rc.left + rc.right) / 2;
        m_rcButton.SetRect(cx - m_size.cx / 2, rc.bottom - m_size.cy, cx - m_size.cx / 2 + m_size.cx, rc.bottom);
        rc.bottom -= m_size.cy;
    }
    // The button is enabled using the same nAvailable the show test used.
    m_bEnabled = CalcEnabled(nAvailable);
}

DWORD CTiTabManagerNavigateButton::GetGlyphState() const
{
    // Disabled and not pressed gives 0.
    return (m_bEnabled ? TI_STATE_ENABLED : 0) | (m_bPressed ? TI_STATE_DOWN : 0);
}

void CTiTabManagerNavigateButton::Draw(CDC* pDC)
{
    // Hidden buttons paint nothing.
    if (m_rcButton.IsRectEmpty())
        return;
    // The fill and the glyph work on a copy, so neither can move m_rcButton.
    CRect rc = m_rcButton;
    m_pManager->GetPaintManager()->FillNavigateButton(pDC, this, rc);
    DrawEntry(pDC, rc);
}

void CTiTabManagerNavigateButton::SetPressed(BOOL bPressed)
{
    // Redraws only on a real change, so repeated moves over the button do not repaint.
    if (m_bPressed == bPressed)
        return;
    m_bPressed = bPressed;
    m_pManager->RedrawControl();
}

void CTiTabManagerNavigateButton::PerformClick(HWND hWnd, CPoint pt)
{
    // The refusal covers this window's own capture too, so a second pressed loop or a drag can
    // never start inside another.
    if (::GetCapture() != nullptr || !m_bEnabled)
        return;
    ::SetCapture(hWnd);
    // While locked, PerformMouseMove ignores hover changes caused by messages dispatched inside
    // the loop.
    m_pManager->m_bMouseLocked = TRUE;
    SetPressed(TRUE);

    BOOL bClick = FALSE;
    // The first action comes one full tick after the press, not on the press itself.
    DWORD dwLastTick = ::GetTickCount();
    for (;;) {
        // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        const DWORD dwElapsed = ::GetTickCount() - dwLastTick;
        if (dwElapsed >= kTickMs) {
            dwLastTick += dwElapsed;
            // Each scroll repositions, which recomputes m_bEnabled through CalcEnabled, so the
            // back arrow stops by itself once the offset reaches 0.
            if (m_bEnabled)
                OnExecute(TRUE);
        }
        MSG msg;
        // The wait is what is left of the tick: 7 ms elapsed gives a wait of 13; after an action
        // the full 20.
        const CaptureEvent event = NextCaptureEvent(hWnd, msg, dwElapsed >= kTickMs ? kTickMs : kTickMs - dwElapsed);
        if (event == CaptureEvent::Lost)
            break;
        if (event == CaptureEvent::Tick)
            continue;
        // The pressed look follows the pointer on and off the button. Ticks are gated only by
        // m_bEnabled, so they keep running while the button is held.
        if ((msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) && msg.hwnd == hWnd) {
            // The low word of lParam gives x and the high word gives y, in hWnd's client
            // coordinates.
            pt = CPoint(static_cast<DWORD>(msg.lParam));
            SetPressed(m_rcButton.PtInRect(pt));
        }
        if (msg.message == WM_LBUTTONUP) {
            // Releasing off the button counts as no click.
            bClick = m_bPressed;
            break;
        }
        if (IsCancelMessage(msg))
            break;
        // Other messages are dispatched so painting and other work go on. Mouse moves for other
        // windows are dropped.
        if (msg.message != WM_MOUSEMOVE) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    // The capture is released only if it is still ours; it may already have been lost.
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_pManager->m_bMouseLocked = FALSE;
    SetPressed(FALSE);
    // Hover was frozen during the loop, so it is recomputed from the real cursor now that the lock
    // is off.
    m_pManager->PerformMouseMove(hWnd, CTiTabManager::GetCursorClientPos(hWnd));
    // The click runs after the capture, lock and pressed state are reset, so the action runs
    // outside the loop.
    if (bClick)
        OnExecute(FALSE);
}

// ===========================================================================
// 4. The manager: items, selection, geometry, look
// ===========================================================================

CTiTabManager::CTiTabManager()
{
    // The order gives indexes 0, 1 and 2, matching idBack, idForward and idClose, which
    // GetNavigateButton relies on.
    m_arrNavigateButtons.Add(new CNavigateButtonBack(this));
    m_arrNavigateButtons.Add(new CNavigateButtonForward(this));
    m_arrNavigateButtons.Add(new CNavigateButtonClose(this));
}

CTiTabManager::~CTiTabManager()
{
    // The pointers are cleared before any release, so none can dangle. Items kept alive by extra
    // references survive with a null manager.
    m_pSelected = m_pHighlighted = nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        m_arrItems[i]->m_pTabManager = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        delete m_arrNavigateButtons[i];
}

CTiTabManagerItem* CTiTabManager::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_arrItems[nIndex] : nullptr;
}

int CTiTabManager::GetItemsLength() const
{
    // Every item is counted, hidden ones included, at whatever length layout last gave it.
    int nLength = 0;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        nLength += m_arrItems[i]->m_nButtonLength;
    return nLength;
}

CTiTabManagerItem* CTiTabManager::AddItem(int nIndex, CTiTabManagerItem* pItem)
{
    if (!pItem)
        pItem = new CTiTabManagerItem;
    pItem->m_pTabManager = this;
    // Any index outside 0..count appends; for example -1 adds at the end.
    if (nIndex < 0 || nIndex > GetItemCount())
        nIndex = GetItemCount();
    m_arrItems.InsertAt(nIndex, pItem);
    // Tints cycle through the markers by insertion count. The counter is never reset, so deletions
    // do not restart the cycle.
    pItem->m_clrItem = TiTabOneNoteColorBlue + static_cast<COLORREF>(m_nItemColor % TI_TAB_ONENOTE_COLORS);
    ++m_nItemColor;
    OnItemsChanged();
    return pItem;
}

BOOL CTiTabManager::DeleteItem(int nIndex)
{
    CTiTabManagerItem* pItem = GetItem(nIndex);
    if (!pItem)
        return FALSE;
    // Nothing may point at the item once it is released.
    const BOOL bSelected = pItem == m_pSelected;
    // Clearing m_pSelected first makes SetSelectedItem below see a change and select the new item.
    if (bSelected)
        m_pSelected = nullptr;
    if (pItem == m_pHighlighted)
        m_pHighlighted = nullptr;
    m_arrItems.RemoveAt(nIndex);
    pItem->m_pTabManager = nullptr;
    pItem->InternalRelease();
    // SetCurSel picks by array position, so it selects the item that slid into nIndex even before
    // renumbering. Example: three items, selected index 2 deleted, then 2 clamps to 1, the new
    // last item. Deleting the only item leaves no selection.
    if (bSelected)
        SetCurSel(nIndex);
    OnItemsChanged();
    return TRUE;
}

void CTiTabManager::DeleteAllItems()
{
    m_pSelected = m_pHighlighted = nullptr;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        m_arrItems[i]->m_pTabManager = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
    OnItemsChanged();
}

void CTiTabManager::MoveItem(CTiTabManagerItem* pItem, int nIndex)
{
    if (!pItem || pItem->m_pTabManager != this)
        return;
    // The target is clamped against the count after removal. Example: four items, moving index 1
    // to 10 clamps to 3, the end.
    m_arrItems.RemoveAt(pItem->m_nIndex);
    nIndex = std::clamp(nIndex, 0, GetItemCount());
    m_arrItems.InsertAt(nIndex, pItem);
    OnItemsChanged();
}

void CTiTabManager::OnItemsChanged()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        m_arrItems[i]->m_nIndex = static_cast<int>(i);
    Reposition();
}

void CTiTabManager::SetCurSel(int nIndex)
{
    if (GetItemCount() == 0) {
        SetSelectedItem(nullptr);
        return;
    }
    // Out-of-range indexes clamp: -5 selects the first item, 99 the last.
    SetSelectedItem(GetItem(std::clamp(nIndex, 0, GetItemCount() - 1)));
}

void CTiTabManager::SetSelectedItem(CTiTabManagerItem* pItem)
{
    // Re-selecting the same item neither relays out nor scrolls.
    if (pItem == m_pSelected)
        return;
    m_pSelected = pItem;
    // The layout runs first so EnsureVisible works on current rects.
    Reposition();
    EnsureVisible(pItem);
}

void CTiTabManager::EnsureVisible(CTiTabManagerItem* pItem) { GetPaintManager()->EnsureVisible(this, pItem); }

void CTiTabManager::SetHeaderOffset(int nOffset)
{
    // Positive offsets clamp to 0; an unchanged offset skips the relayout.
    nOffset = std::min(nOffset, 0);
    if (nOffset == m_nHeaderOffset)
        return;
    m_nHeaderOffset = nOffset;
    Reposition();
}

BOOL CTiTabManager::IsHorizontalPosition() const
{
    // GetPosition is a non-const virtual, hence the cast.
    const TiTabPosition position = const_cast<CTiTabManager*>(this)->GetPosition();
    return position == TiTabPositionTop || position == TiTabPositionBottom;
}

void CTiTabManager::SetActive(BOOL bActive)
{
    m_bActive = bActive;
    RedrawControl();
}

void CTiTabManager::SetItemMetrics(CSize szButton, CSize szMin, CSize szMax)
{
    m_szButton = szButton;
    m_szButtonMin = szMin;
    m_szButtonMax = szMax;
    Reposition();
}

void CTiTabManager::GetItemMetrics(CSize* pszButton, CSize* pszMin, CSize* pszMax)
{
    if (pszButton)
        *pszButton = m_szButton;
    if (pszMin)
        *pszMin = m_szButtonMin;
    if (pszMax)
        *pszMax = m_szButtonMax;
}

CTiTabManagerNavigateButton* CTiTabManager::FindNavigateButton(UINT nID) const
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        if (m_arrNavigateButtons[i]->GetID() == nID)
            return m_arrNavigateButtons[i];
    return nullptr;
}

CTiTabManagerNavigateButton* CTiTabManager::GetNavigateButton(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetNavigateButtonCount() ? m_arrNavigateButtons[nIndex] : nullptr;
}

CString CTiTabManager::GetItemCaption(CTiTabManagerItem* pItem) { return pItem->m_strCaption; }

int CTiTabManager::GetItemIcon(CTiTabManagerItem* pItem) { return pItem->m_nImage; }

COLORREF CTiTabManager::GetItemColor(CTiTabManagerItem* pItem)
{
    return CTiTabPaintManager::GetOneNoteColor(static_cast<TiTabOneNoteColor>(pItem->m_clrItem));
}

CString CTiTabManager::GetItemTooltip(CTiTabManagerItem* pItem) { return pItem->m_strTooltip; }

// The base ignores this; the paint manager used is whatever GetPaintManager returns.
void CTiTabManager::SetPaintManager(CTiTabPaintManager*) {}

BOOL CTiTabManager::IsDrawStaticFrame() { return GetPaintManager()->m_bStaticFrame; }

TiTabPosition CTiTabManager::GetPosition() { return GetPaintManager()->GetPosition(); }

TiTabLayoutStyle CTiTabManager::GetLayout() { return GetPaintManager()->GetLayout(); }

TiTabAppearanceStyle CTiTabManager::GetAppearance() { return GetPaintManager()->GetAppearance(); }

TiTabColorStyle CTiTabManager::GetColor() { return GetPaintManager()->GetColor(); }

void CTiTabManager::SetPosition(TiTabPosition position)
{
    GetPaintManager()->SetPosition(position);
    Reposition();
}

void CTiTabManager::SetLayoutStyle(TiTabLayoutStyle layout)
{
    GetPaintManager()->SetLayout(layout);
    Reposition();
}

void CTiTabManager::ShowIcons(BOOL bShow)
{
    GetPaintManager()->m_bShowIcons = bShow;
    Reposition();
}

CTiTabPaintManager::CAppearanceSet* CTiTabManager::SetAppearance(TiTabAppearanceStyle style)
{
    CTiTabPaintManager::CAppearanceSet* pSet = GetPaintManager()->SetAppearance(style);
    Reposition();
    return pSet;
}

CTiTabPaintManager::CAppearanceSet* CTiTabManager::SetAppearanceSet(CTiTabPaintManager::CAppearanceSet* pSet)
{
    pSet = GetPaintManager()->SetAppearanceSet(pSet);
    Reposition();
    return pSet;
}

CTiTabPaintManager::CAppearanceSet* CTiTabManager::GetAppearanceSet() { return GetPaintManager()->GetAppearanceSet(); }

CTiTabPaintManager::CColorSet* CTiTabManager::SetColor(TiTabColorStyle style)
{
    CTiTabPaintManager::CColorSet* pSet = GetPaintManager()->SetColor(style);
    Reposition();
    return pSet;
}

CTiTabPaintManager::CColorSet* CTiTabManager::SetColorSet(CTiTabPaintManager::CColorSet* pSet)
{
    pSet = GetPaintManager()->SetColorSet(pSet);
    Reposition();
    return pSet;
}

CTiTabPaintManager::CColorSet* CTiTabManager::GetColorSet() { return GetPaintManager()->GetColorSet(); }

void CTiTabManager::OnItemClick(CTiTabManagerItem* pItem) { SetSelectedItem(pItem); }

void CTiTabManager::OnNavigateButtonClick(UINT) {}

void CTiTabManager::OnPropertyChanged() { Reposition(); }

// ===========================================================================
// 5. The manager: mouse, reordering and tooltips
// ===========================================================================

CTiTabManagerItem* CTiTabManager::HitTest(CPoint pt) const
{
    // The header test applies only once layout has given the header a rect.
    if (!m_rcControl.PtInRect(pt))
        return nullptr;
    if (!m_rcHeader.IsRectEmpty() && !m_rcHeader.PtInRect(pt))
        return nullptr;
    // The first match in array order wins; hidden and disabled tabs are skipped.
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i) {
        CTiTabManagerItem* pItem = m_arrItems[i];
        if (pItem->IsEnabled() && pItem->IsVisible() && pItem->GetRect().PtInRect(pt))
            return pItem;
    }
    return nullptr;
}

BOOL CTiTabManager::PerformClick(HWND hWnd, CPoint pt, BOOL bButtonsOnly)
{
    // Buttons are tested before tabs, so a button always wins where they overlap. A hidden
    // button's empty rect never contains a point.
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i) {
        CTiTabManagerNavigateButton* pButton = m_arrNavigateButtons[i];
        if (pButton->GetRect().PtInRect(pt)) {
            pButton->PerformClick(hWnd, pt);
            return TRUE;
        }
    }
    if (bButtonsOnly)
        return FALSE;
    CTiTabManagerItem* pItem = HitTest(pt);
    if (!pItem)
        return FALSE;
    // With reordering on, the press starts a drag, and the click comes from ReOrder after the
    // release.
    if (IsAllowReorder())
        ReOrder(hWnd, pt, pItem);
    else
        OnItemClick(pItem);
    return TRUE;
}

void CTiTabManager::TrackMouseLeave(HWND hWnd)
{
    // The hover time is 0 because only the leave notification is asked for.
    TRACKMOUSEEVENT tme = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, hWnd, 0};
    ::TrackMouseEvent(&tme);
}

CPoint CTiTabManager::GetCursorClientPos(HWND hWnd)
{
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(hWnd, &pt);
    return pt;
}

void CTiTabManager::PerformMouseMove(HWND hWnd, CPoint pt)
{
    if (IsMouseLocked())
        return;
    // Only the active window shows hover; an inactive one lets it go.
    if (::GetActiveWindow() != ::GetAncestor(hWnd, GA_ROOT))
        pt = CPoint(-1, -1);

    // The hot tab depends on hot tracking; button highlights are updated in every case.
    if (GetPaintManager()->m_bHotTracking) {
        CTiTabManagerItem* pHit = HitTest(pt);
        if (pHit != m_pHighlighted) {
            m_pHighlighted = pHit;
            RedrawControl();
            // Leave tracking is requested only when something became hot, so the later
            // WM_MOUSELEAVE can clear it.
            if (pHit)
                TrackMouseLeave(hWnd);
        }
    }
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i) {
        CTiTabManagerNavigateButton* pButton = m_arrNavigateButtons[i];
        const BOOL bOver = pButton->GetRect().PtInRect(pt);
        if (bOver != pButton->m_bHighlighted) {
            pButton->m_bHighlighted = bOver;
            RedrawControl();
            if (bOver)
                TrackMouseLeave(hWnd);
        }
    }
}

void CTiTabManager::ReOrder(HWND hWnd, CPoint, CTiTabManagerItem* pItem)
{
    // Both items are held: a message dispatched during the drag may delete them.
    CTiTabManagerItem* pPrevious = m_pSelected;
    pItem->InternalAddRef();
    if (pPrevious)
        pPrevious->InternalAddRef();
    // The dragged tab is set as selected directly, without SetSelectedItem, so it shows as
    // selected without scrolling into view; the real selection happens after the drag.
    m_pSelected = pItem;
    if (GetPaintManager()->m_bHotTracking)
        m_pHighlighted = pItem;
    Reposition();

    // Hits are tested against the slots as they were when the drag began, not the live rects that
    // move after each swap.
    std::vector<CRect> rects;
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); ++i)
        rects.push_back(m_arrItems[i]->GetRect());

    ::SetCapture(hWnd);
    m_bMouseLocked = TRUE;
    MSG msg;
    // The wait is INFINITE, so there are no ticks. A lost capture ends the drag like a release
    // does.
    while (NextCaptureEvent(hWnd, msg, INFINITE) == CaptureEvent::Message) {
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWnd) {
            const CPoint ptMove(static_cast<DWORD>(msg.lParam));
            // Both bounds are checked because a dispatched message may add or remove items
            // mid-drag.
            for (int i = 0; i < GetItemCount() && i < static_cast<int>(rects.size()); ++i) {
                if (m_arrItems[i] != pItem && rects[static_cast<size_t>(i)].PtInRect(ptMove) &&
                    pItem->m_pTabManager == this) {
                    // The two items swap places rather than shift. Example: with A B C, dragging A
                    // over slot 2 gives C B A.
                    m_arrItems[pItem->m_nIndex] = m_arrItems[i];
                    m_arrItems[i] = pItem;
                    OnItemsChanged();
                    break;
                }
            }
            continue;
        }
        // A release or a cancel keeps the order reached so far.
        if (msg.message == WM_LBUTTONUP || IsCancelMessage(msg))
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    m_bMouseLocked = FALSE;

    PerformMouseMove(hWnd, GetCursorClientPos(hWnd));
    // The field goes back to the old selection (unless the drag's messages
    // changed it), so that the click below selects the dragged tab properly.
    if (m_pSelected == pItem)
        m_pSelected = pPrevious && pPrevious->m_pTabManager == this ? pPrevious : nullptr;
    // A tab removed during the drag is not clicked.
    if (pItem->m_pTabManager == this)
        OnItemClick(pItem);
    // These releases may delete items removed during the drag, so neither pointer is used
    // afterwards.
    pItem->InternalRelease();
    if (pPrevious)
        pPrevious->InternalRelease();
}

INT_PTR CTiTabManager::PerformToolHitTest(HWND hWnd, CTiTabManagerItem* pItem, TOOLINFO* pTI) const
{
    // Returning -1 tells the caller there is no tool here.
    if (!pItem || !pTI || pTI->cbSize < 40)
        return -1;
    const CString tooltip = const_cast<CTiTabManager*>(this)->GetItemTooltip(pItem);
    if (tooltip.IsEmpty())
        return -1;
    pTI->hwnd = hWnd;
    pTI->rect = pItem->GetRect();
    // The tool id and the return value are both the item's current index, which changes when tabs
    // are reordered.
    pTI->uId = static_cast<UINT_PTR>(pItem->GetIndex());
    // _wcsdup allocates with malloc and returns null if allocation fails.
    pTI->lpszText = _wcsdup(tooltip);
    return pItem->GetIndex();
}
