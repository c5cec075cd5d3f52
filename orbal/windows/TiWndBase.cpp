// TiWndBase.cpp - CTiWndBase: colours by state, cursors, listeners, text
// drawing and the window placement helpers.
//
// Sections:
//   1. Construction and copying
//   2. Colours and state
//   3. Cursors
//   4. Messages and listeners
//   5. Drawing
//   6. Window helpers
#include "TiWndBase.h"

#include "draw/TiColorManager.h"
#include "draw/TiGdiHelper.h"
#include "draw/TiImageHelper.h"

// ===========================================================================
// 1. Construction and copying
// ===========================================================================

CTiWndBase::CTiWndBase()
{
    m_logFont = LOGFONTW{};
    CTiGdiHelper::GetSysLogFont(m_logFont, 2, -1);
    for (HCURSOR& hCursor : m_hCursor)
        hCursor = nullptr;
    m_rectSpare.SetRectEmpty();
    InitColors();
}

CTiWndBase::CTiWndBase(const CTiWndBase& other)
{
    for (HCURSOR& hCursor : m_hCursor)
        hCursor = nullptr;
    Copy(other);
}

// Destroys the three owned cursors; the listener handles are only forgotten, since the windows
// they name are not owned here.
CTiWndBase::~CTiWndBase()
{
    FreeResources();
    m_listeners.RemoveAll();
}

CTiWndBase& CTiWndBase::operator=(const CTiWndBase& other)
{
    Copy(other);
    return *this;
}

// Self-assignment returns at once, so no cursor is duplicated and then swapped in place over
// itself.
void CTiWndBase::Copy(const CTiWndBase& other)
{
    if (&other == this)
        return;
    m_logFont = other.m_logFont;
    m_ptTextOffset = other.m_ptTextOffset;
    m_bText3D = other.m_bText3D;
    m_bBkTransparent = other.m_bBkTransparent;
    m_bAutoPlacement = other.m_bAutoPlacement;
    m_bThemeVisual = other.m_bThemeVisual;
    m_bShowFocus = other.m_bShowFocus;
    m_dwBackDrawMode = other.m_dwBackDrawMode;
    m_dwState = other.m_dwState;
    m_nTextFormat = other.m_nTextFormat;
    // Copies all six text and six background colours, so a copy made by the copy constructor has
    // the source's colours rather than the theme defaults.
    for (int i = 0; i < TI_COLOR_INDEXES; ++i) {
        m_clrText[i] = other.m_clrText[i];
        m_clrBk[i] = other.m_clrBk[i];
    }
    m_rectSpare = other.m_rectSpare;
    m_listeners.Copy(other.m_listeners);
    // Each object owns its cursors: take a duplicate of every one the source holds.
    for (int i = 0; i < 3; ++i) {
        // CopyIcon gives a separate handle, and ReplaceCursor destroys this object's old one, so
        // neither object can destroy a cursor the other still uses.
        if (other.m_hCursor[i])
            ReplaceCursor(i, reinterpret_cast<HCURSOR>(::CopyIcon(other.m_hCursor[i])));
    }
}

// ===========================================================================
// 2. Colours and state
// ===========================================================================

void CTiWndBase::InitColors()
{
    // Entry i of each table is the theme slot for colour index i; a negative text slot means plain
    // white instead of a theme colour, as for index 4.
    static const int kTextSlots[TI_COLOR_INDEXES] = {48, 48, 49, 51, -1, 48};
    static const int kBkSlots[TI_COLOR_INDEXES] = {30, 43, 44, 37, 53, 54};
    const CTiColorManager* theme = CTiColorManager::Instance();
    for (int i = 0; i < TI_COLOR_INDEXES; ++i) {
        m_clrText[i] = kTextSlots[i] < 0 ? RGB(255, 255, 255) : theme->GetColor(kTextSlots[i]);
        m_clrBk[i] = theme->GetColor(kBkSlots[i]);
    }
}

void CTiWndBase::SetTextColor(COLORREF clr, int nIndex)
{
    if (nIndex >= 0 && nIndex < TI_COLOR_INDEXES)
        m_clrText[nIndex] = clr;
}

COLORREF CTiWndBase::GetTextColor(int nIndex) const
{
    // An index outside 0-5 reads index 0: GetTextColor(7) returns the normal-state text colour.
    return m_clrText[nIndex >= 0 && nIndex < TI_COLOR_INDEXES ? nIndex : 0];
}

void CTiWndBase::SetBkColor(COLORREF clr, int nIndex)
{
    if (nIndex >= 0 && nIndex < TI_COLOR_INDEXES)
        m_clrBk[nIndex] = clr;
}

COLORREF CTiWndBase::GetBkColor(int nIndex) const
{
    return m_clrBk[nIndex >= 0 && nIndex < TI_COLOR_INDEXES ? nIndex : 0];
}

// The order of the tests decides mixed states: a word without the enabled bit gives 3 even when
// pressed (0x20 gives 3), pressed beats hover (0x31 gives 2), hover alone gives 1 (0x11), and 0x01
// gives 0.
int CTiWndBase::GetStateIndex(DWORD dwState)
{
    if (!(dwState & TI_STATE_ENABLED))
        return 3;
    if (dwState & TI_STATE_DOWN)
        return 2;
    if (dwState & (TI_STATE_SELECTED | TI_STATE_HOVER))
        return 1;
    return 0;
}

// Several bits may be passed at once: SetMwStateItem(TI_STATE_HOVER | TI_STATE_DOWN, FALSE) clears
// both.
void CTiWndBase::SetMwStateItem(DWORD dwBits, BOOL bOn)
{
    if (bOn)
        m_dwState |= dwBits;
    else
        m_dwState &= ~dwBits;
}

// The font's description is copied only when the font has a handle and GetLogFont succeeds;
// otherwise the current description stays.
void CTiWndBase::tiSetFont(CFont& font)
{
    LOGFONTW lf;
    if (font.GetSafeHandle() && font.GetLogFont(&lf))
        m_logFont = lf;
}

// ===========================================================================
// 3. Cursors
// ===========================================================================

void CTiWndBase::ReplaceCursor(int nIndex, HCURSOR hCursor)
{
    // The old handle is destroyed before the new one is stored, so each slot holds at most one
    // owned cursor; storing null just empties the slot. The index is not checked here: every
    // caller checks 0-2 first.
    if (m_hCursor[nIndex])
        ::DestroyCursor(m_hCursor[nIndex]);
    m_hCursor[nIndex] = hCursor;
}

BOOL CTiWndBase::tiSetCursor(UINT nIDResource, int nIndex)
{
    // Bad arguments return before the slot is touched, so the old cursor stays; a load that fails
    // has already destroyed it and leaves the slot null.
    if (!nIDResource || nIndex < 0 || nIndex > 2)
        return FALSE;
    ReplaceCursor(nIndex, CTiImageHelper::LoadCursorW(nIDResource));
    return m_hCursor[nIndex] != nullptr;
}

BOOL CTiWndBase::tiSetCursor(LPCTSTR lpszFileName, int nIndex)
{
    if (!lpszFileName || !*lpszFileName || nIndex < 0 || nIndex > 2)
        return FALSE;
    ReplaceCursor(nIndex, CTiImageHelper::LoadCursorW(lpszFileName, 0, 0, LR_LOADFROMFILE));
    return m_hCursor[nIndex] != nullptr;
}

BOOL CTiWndBase::tiSetCursor(HICON hCursor, int nIndex)
{
    if (!hCursor || nIndex < 0 || nIndex > 2)
        return FALSE;
    // The caller's handle is duplicated, so the caller keeps ownership of its own handle and may
    // destroy it.
    ReplaceCursor(nIndex, reinterpret_cast<HCURSOR>(::CopyIcon(hCursor)));
    return m_hCursor[nIndex] != nullptr;
}

BOOL CTiWndBase::tiSetAniCursor(UINT nIDResource, int nIndex)
{
    if (!nIDResource || nIndex < 0 || nIndex > 2)
        return FALSE;
    ReplaceCursor(nIndex, CTiImageHelper::LoadAniCursor(nIDResource));
    return m_hCursor[nIndex] != nullptr;
}

HCURSOR CTiWndBase::tiGetCursor(int nIndex) const
{
    return nIndex >= 0 && nIndex <= 2 ? m_hCursor[nIndex] : nullptr;
}

void CTiWndBase::FreeResources()
{
    for (int i = 0; i < 3; ++i)
        ReplaceCursor(i, nullptr);
}

// ===========================================================================
// 4. Messages and listeners
// ===========================================================================

LRESULT CTiWndBase::tiSendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle or a window that no longer exists gives 0 without sending.
    return hWnd && ::IsWindow(hWnd) ? ::SendMessageW(hWnd, message, wParam, lParam) : 0;
}

LRESULT CTiWndBase::tiSendMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // GetSafeHwnd gives null for a null pWnd, so a null pointer also yields 0.
    return tiSendMessage(pWnd->GetSafeHwnd(), message, wParam, lParam);
}

BOOL CTiWndBase::tiPostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return hWnd && ::IsWindow(hWnd) ? ::PostMessageW(hWnd, message, wParam, lParam) : FALSE;
}

BOOL CTiWndBase::tiPostMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return tiPostMessage(pWnd->GetSafeHwnd(), message, wParam, lParam);
}

void CTiWndBase::AddListener(HWND hWnd) { m_listeners.Add(hWnd); }

void CTiWndBase::RemoveListener(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i) {
        if (m_listeners[i] == hWnd) {
            // Only the first match is removed: a window added twice must be removed twice.
            m_listeners.RemoveAt(i);
            return;
        }
    }
}

LRESULT CTiWndBase::SendMessageToListeners(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Listener results are OR-ed together: replies 1 and 2 give 3, and a dead listener adds 0.
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i)
        result |= tiSendMessage(m_listeners[i], message, wParam, lParam);
    return result;
}

LRESULT CTiWndBase::PostMessageToListeners(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Each post gives TRUE or FALSE, so the result is nonzero when at least one post was queued.
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i)
        result |= tiPostMessage(m_listeners[i], message, wParam, lParam);
    return result;
}

// ===========================================================================
// 5. Drawing
// ===========================================================================

BOOL CTiWndBase::DrawTextW(CDC* pDC, int x, int y, LPCTSTR lpszText, COLORREF clrText, COLORREF clrShadow)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !lpszText)
        return FALSE;
    // The 3D path hands the whole drawing to Text3d, so the background mode and colour restoring
    // below apply only to the flat path.
    if (m_bText3D)
        return CTiGdiHelper::Text3d(pDC, x, y, lpszText, clrText, clrShadow);
    // The old mode and colour are put back afterwards so the caller's DC is left as it was.
    const int oldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(hDC, clrText);
    const BOOL result = ::TextOutW(hDC, x, y, lpszText, lstrlenW(lpszText));
    ::SetTextColor(hDC, oldColor);
    ::SetBkMode(hDC, oldMode);
    return result;
}

int CTiWndBase::DrawTextW(CDC* pDC, const CRect& rect, LPCTSTR lpszText, COLORREF clrText, COLORREF clrShadow,
                          UINT nFormat)
{
    HDC hDC = pDC->GetSafeHdc();
    if (!hDC || !lpszText)
        return 0;
    if (m_bText3D)
        return CTiGdiHelper::Text3d(pDC, rect, lpszText, nFormat, clrText, clrShadow, 1, 1);
    const int oldMode = ::SetBkMode(hDC, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(hDC, clrText);
    // A local copy is passed because DrawTextW may change the rectangle (with DT_CALCRECT), while
    // the caller's rect is const; -1 tells it the text is null-terminated.
    CRect r = rect;
    const int result = ::DrawTextW(hDC, lpszText, -1, &r, nFormat);
    ::SetTextColor(hDC, oldColor);
    ::SetBkMode(hDC, oldMode);
    return result;
}

// ===========================================================================
// 6. Window helpers
// ===========================================================================

namespace {

bool Contains(const CUIntArray* pList, UINT nID)
{
    // A null list contains nothing, so a missing exclude list excludes no child.
    if (!pList)
        return false;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i)
        if ((*pList)[i] == nID)
            return true;
    return false;
}

} // namespace

void CTiWndBase::EnableGroupItem(CWnd* pParent, BOOL bEnable, const CUIntArray* pInclude,
                                 const CUIntArray* pExclude)
{
    HWND hParent = pParent->GetSafeHwnd();
    if (!hParent)
        return;
    // An empty include list counts as none given, so every child is a candidate; the exclude test
    // runs first and wins over include.
    const bool onlyIncluded = pInclude && !pInclude->IsEmpty();
    // GW_CHILD and GW_HWNDNEXT walk only the direct children; controls inside a group box's own
    // child window are not reached.
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        const UINT nID = static_cast<UINT>(::GetDlgCtrlID(hChild));
        if (Contains(pExclude, nID))
            continue;
        if (onlyIncluded && !Contains(pInclude, nID))
            continue;
        ::EnableWindow(hChild, bEnable);
    }
}

UINT CTiWndBase::MoveWndFromConsultAndDesktop(CWnd* pWnd, CWnd* pReference, UINT nFlags, int nGap)
{
    HWND hWnd = pWnd->GetSafeHwnd(), hRef = pReference->GetSafeHwnd();
    if (!hWnd || !hRef)
        return 0;
    CRect rect, reference;
    ::GetWindowRect(hWnd, &rect);
    ::GetWindowRect(hRef, &reference);
    CRect primary;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0);
    // The placement is limited by the primary monitor's work area; the clamp below then uses the
    // work area of the monitor under the cursor.
    const UINT used = CTiGdiHelper::GetRectFromConsultAndLimit(rect, reference, primary, nFlags, nGap);
    // Back inside the work area under the cursor, a whole-rectangle shift per edge.
    const CRect work = CTiGdiHelper::GetWorkArea();
    // Each edge test shifts the whole rectangle and keeps its size: left -30 with work.left 0
    // moves it 30 to the right. Right is tested after left, so a window wider than the work area
    // ends flush with the right edge.
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    HWND hParent = ::GetParent(hWnd);
    // A child window is moved in its parent's client coordinates, so the two corner points of the
    // screen rectangle are mapped first.
    if (hParent && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    ::MoveWindow(hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    return used;
}

// ===========================================================================
// Overridables
// ===========================================================================

BOOL CTiWndBase::SavePlacement(const wchar_t*) { return FALSE; }
// Both base versions return FALSE; a derived window overrides them to store and restore its
// placement under lpszSection.
BOOL CTiWndBase::LoadPlacement(const wchar_t*) { return FALSE; }
