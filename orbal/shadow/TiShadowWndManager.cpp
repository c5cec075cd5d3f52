// TiShadowWndManager.cpp - the shadow strips and their process-wide manager.
//
// Sections:
//   1. The owner hook: tells the strips what their owner does
//   2. Strip geometry and shading
//   3. CTShadowWnd: placing, imaging and following
//   4. CTiShadowWndManager: the pool
#include "TiShadowWndManager.h"

#include "draw/TiColorManager.h"
#include "draw/TiDCScope.h"
#include "windows/TiWndHook.h"

#include <algorithm>

namespace {

// Timer id used by pseudo-mode strips to wait before taking their snapshot and showing.
const UINT_PTR kShowTimer = 1;       // pseudo mode: show once the screen has repainted
// Index passed to CTiColorManager::GetColor for the plain fill OnPaint uses when there is neither
// alpha nor a snapshot.
const int kThemeButtonShadow = 16;   // colour slot of the button shadow

const wchar_t* StripClassName()
{
    // The function-local static registers the class on the first call only, and later strips reuse
    // the name.
    static const LPCTSTR name = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return name;
}

} // namespace

// ---------------------------------------------------------------------------
// 1. The owner hook: it passes every message on unchanged and then posts what
// matters to the strip, so the strip does its work after the owner's.

class CTShadowOwnerHook : public CTiWndHook
{
public:
    explicit CTShadowOwnerHook(HWND hShadow) : m_hShadow(hShadow) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The owner's own handling runs first. The strip's work is posted rather than sent, so it
        // happens after the owner has finished moving or being destroyed.
        const LRESULT lResult = CTiWndHook::WindowProc(message, wParam, lParam);
        if (message == WM_DESTROY) {
            ::PostMessageW(m_hShadow, WM_TI_SHADOW_DESTROY, 0, 0);
        } else if (message == WM_WINDOWPOSCHANGED) {
            const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
            // The change is reported unless both SWP_NOSIZE and SWP_NOMOVE are set, meaning the
            // window moved or resized.
            const UINT nStill = SWP_NOSIZE | SWP_NOMOVE;
            // Showing or hiding counts as a change too: a hidden window casts no shadow.
            if ((pPos->flags & nStill) != nStill || (pPos->flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) != 0)
                ::PostMessageW(m_hShadow, WM_TI_SHADOW_UPDATE, 0, 0);
        }
        return lResult;
    }

private:
    HWND m_hShadow;
};

// ---------------------------------------------------------------------------
// 2. Strip geometry and shading

CRect CTShadowWnd::StripRect(int nSide, const CRect& rectOwner, int nDepth)
{
    // With owner (100,100,300,200) and depth 4, the bottom strip is (104,200,304,204), taking in
    // the corner square. The right strip is (300,104,304,200) and stops at the owner's bottom
    // edge.
    if (nSide == TI_SHADOW_BOTTOM)
        return CRect(rectOwner.left + nDepth, rectOwner.bottom, rectOwner.right + nDepth, rectOwner.bottom + nDepth);
    return CRect(rectOwner.right, rectOwner.top + nDepth, rectOwner.right + nDepth, rectOwner.bottom);
}

BYTE CTShadowWnd::StripAlpha(int nSide, int x, int y, int cx, int cy)
{
    // i runs across the strip and j along it, both growing toward the owner;
    // away from the end squares j stays at its largest.
    const int d = TI_SHADOW_DEPTH;
    int i = 0;
    int j = d - 1;
    if (nSide == TI_SHADOW_BOTTOM) {
        // For the bottom strip, row y=0 touches the owner and gets i=3. At the corner end, j
        // shrinks toward the far right edge, so the corner fades out.
        i = d - 1 - std::min(y, d - 1);
        if (x < d)
            j = x;
        else if (x >= cx - d)
            j = cx - 1 - x;
    } else {
        // The right strip fades in only at its top end; its bottom end meets the bottom strip,
        // which holds the corner.
        i = d - 1 - std::min(x, d - 1);
        if (y < d)
            j = y;
    }
    (void)cy;
    // Alpha runs from 3 at the outermost corner pixel to 3*4*4 = 48 in the body beside the owner.
    // For example, bottom strip x=0, y=0 gives 3*4*1 = 12.
    return static_cast<BYTE>(3 * (i + 1) * (j + 1));
}

int CTShadowWnd::StripDarkening(int nSide, int x, int y, int cx, int cy)
{
    // Indexed by distance from the owner: 60 is removed from each channel in the row beside it,
    // down to 15 at the outer edge.
    static const int kBody[TI_SHADOW_DEPTH] = {60, 45, 30, 15};
    const int d = TI_SHADOW_DEPTH;
    (void)cy;
    if (nSide == TI_SHADOW_BOTTOM) {
        if (y >= d)
            return 0;
        // End squares fade with both offsets: x=0, y=0 gives 3*1*4 = 12, and x=3, y=0 gives 48.
        if (x < d)
            return 3 * (x + 1) * (d - y);
        if (x >= cx - d)
            return 3 * (cx - x) * (d - y);
        return kBody[y];
    }
    if (x >= d)
        return 0;
    if (y < d)
        return 3 * (d - x) * (y + 1);
    return kBody[x];
}

void CTShadowWnd::DarkenStrip(DWORD* pBits, int nSide, int cx, int cy, const CRect& rectExclude)
{
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            if (rectExclude.PtInRect(CPoint(x, y)))
                continue;
            const int nLoss = StripDarkening(nSide, x, y, cx, cy);
            DWORD& px = pBits[y * cx + x];
            const int r = std::max(0, static_cast<int>((px >> 16) & 0xFF) - nLoss);
            const int g = std::max(0, static_cast<int>((px >> 8) & 0xFF) - nLoss);
            const int b = std::max(0, static_cast<int>(px & 0xFF) - nLoss);
            // Each channel drops by nLoss but stops at 0, so with loss 60, 0x00A0B0C0 becomes
            // 0x00648478 and a channel of 40 becomes 0.
            px = static_cast<DWORD>((r << 16) | (g << 8) | b);
        }
    }
}

// ---------------------------------------------------------------------------
// 3. CTShadowWnd

IMPLEMENT_DYNAMIC(CTShadowWnd, CWnd)

BEGIN_MESSAGE_MAP(CTShadowWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCHITTEST()
    ON_MESSAGE(WM_TI_SHADOW_UPDATE, &CTShadowWnd::OnOwnerChanged)
    ON_MESSAGE(WM_TI_SHADOW_DESTROY, &CTShadowWnd::OnOwnerDestroyed)
END_MESSAGE_MAP()

CTShadowWnd::CTShadowWnd() = default;

CTShadowWnd::~CTShadowWnd()
{
    delete m_pOwnerHook;
    delete m_pSnapshot;
}

CDC* CTShadowWnd::GetSnapshot() const { return m_pSnapshot; }

BOOL CTShadowWnd::Place(const CRect& rect, BOOL bAlpha)
{
    m_bAlpha = bAlpha;
    // Alpha and pseudo modes are exclusive, decided at each placement from the manager's current
    // setting.
    m_bPseudo = !bAlpha;
    const DWORD dwExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | (bAlpha ? WS_EX_LAYERED : 0);
    // A strip taken from the pool may still hold a handle whose window is gone. Detaching it lets
    // CreateEx attach a fresh window to the same object.
    if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) {
        // A pooled strip whose window went with the window that owned it.
        if (m_hWnd != nullptr)
            Detach();
        if (!CreateEx(dwExStyle, StripClassName(), L"", WS_POPUP, rect.left, rect.top, rect.Width(), rect.Height(),
                      nullptr, nullptr))
            return FALSE;
    } else {
        // A reused window gets WS_EX_LAYERED added or removed to match the mode, and is
        // repositioned hidden so ShowStrip decides when it appears.
        ModifyStyleEx(bAlpha ? 0 : WS_EX_LAYERED, bAlpha ? WS_EX_LAYERED : 0);
        SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    return TRUE;
}

CRect CTShadowWnd::ExcludedInStrip() const
{
    if (m_rectExclude.IsRectEmpty())
        return CRect();
    CRect rectWnd;
    ::GetWindowRect(m_hWnd, &rectWnd);
    CRect rect = m_rectExclude;
    // m_rectExclude is in screen coordinates; subtracting the strip's own screen origin makes it
    // match the pixel loops' (x, y).
    rect.OffsetRect(-rectWnd.left, -rectWnd.top);
    return rect;
}

void CTShadowWnd::PrepareImage()
{
    if (m_bAlpha)
        UpdateAlphaImage();
}

BOOL CTShadowWnd::UpdateAlphaImage()
{
    // The function comes from the manager, so a replacement set with SetUpdateLayeredWindowPtr is
    // used here. If it is null, the strip stays without an image.
    TiUpdateLayeredWindowProc pfnUpdate = CTiShadowWndManager::GetInstance()->GetUpdateLayeredWindowPtr();
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    if (pfnUpdate == nullptr || rect.IsRectEmpty())
        return FALSE;
    CTiMemDC image(rect.Width(), rect.Height());
    if (!image.IsValid())
        return FALSE;
    // Black with per-pixel alpha: premultiplied, so only the alpha byte is set.
    const CRect rectExclude = ExcludedInStrip();
    DWORD* pBits = image.Bits();
    for (int y = 0; y < rect.Height(); ++y) {
        for (int x = 0; x < rect.Width(); ++x) {
            const BYTE alpha = rectExclude.PtInRect(CPoint(x, y))
                                   ? 0
                                   : StripAlpha(m_nSide, x, y, rect.Width(), rect.Height());
            // Colour bytes are left 0: premultiplied black needs only the alpha byte, and excluded
            // pixels get alpha 0, fully clear.
            pBits[y * rect.Width() + x] = static_cast<DWORD>(alpha) << 24;
        }
    }
    ::GdiFlush();
    HDC hScreen = ::GetDC(nullptr);
    POINT ptDst = {rect.left, rect.top};
    SIZE size = {rect.Width(), rect.Height()};
    POINT ptSrc = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // ptDst and size also place and size the layered window on the screen, as the alpha image
    // supplies the whole content of the strip.
    const BOOL bDone = pfnUpdate(m_hWnd, hScreen, &ptDst, &size, image.GetSafeHdc(), &ptSrc, 0, &blend, ULW_ALPHA);
    ::ReleaseDC(nullptr, hScreen);
    return bDone;
}

void CTShadowWnd::TakeSnapshot()
{
    // The old snapshot is released even when no new one can be made, so OnPaint falls back to the
    // plain fill.
    delete m_pSnapshot;
    m_pSnapshot = nullptr;
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    if (rect.IsRectEmpty())
        return;
    auto* pImage = new CTiMemDC(rect.Width(), rect.Height());
    if (!pImage->IsValid()) {
        delete pImage;
        return;
    }
    HDC hScreen = ::GetDC(nullptr);
    ::BitBlt(pImage->GetSafeHdc(), 0, 0, rect.Width(), rect.Height(), hScreen, rect.left, rect.top, SRCCOPY);
    ::ReleaseDC(nullptr, hScreen);
    ::GdiFlush();
    // Bits are written directly after GdiFlush, so the screen copy is complete before darkening.
    DarkenStrip(pImage->Bits(), m_nSide, rect.Width(), rect.Height(), ExcludedInStrip());
    m_pSnapshot = pImage;
}

void CTShadowWnd::ShowStrip()
{
    if (m_bPseudo) {
        // The snapshot must be of the screen without the strip on it: hide,
        // let everything under it repaint, then take it and show.
        ShowWindow(SW_HIDE);
        ::RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        // Timer messages are retrieved after paint messages, so the 1 ms timer lets this thread's
        // pending repaints run first. OnTimer then takes the snapshot and shows the strip.
        SetTimer(kShowTimer, 1);
        return;
    }
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CTShadowWnd::FollowOwner()
{
    if (m_hOwner == nullptr)
        return;
    if (!::IsWindow(m_hOwner)) {
        // The owner died without the hook's message reaching the strip, so the strip goes back to
        // the pool here.
        CTiShadowWndManager::GetInstance()->DestroyShadow(this);
        return;
    }
    if (!::IsWindowVisible(m_hOwner) || ::IsIconic(m_hOwner)) {
        // A pending pseudo-mode show is cancelled, so the strip cannot reappear over a hidden or
        // minimised owner.
        KillTimer(kShowTimer);
        ShowWindow(SW_HIDE);
        return;
    }
    CRect rectOwner;
    ::GetWindowRect(m_hOwner, &rectOwner);
    const CRect rect = StripRect(m_nSide, rectOwner, m_nDepth);
    // Re-laying out only on a real change, or when the strip is hidden, avoids re-imaging on every
    // posted update.
    if (rectOwner != m_rectOwner || !IsWindowVisible()) {
        m_rectOwner = rectOwner;
        SetWindowPos(&CWnd::wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOACTIVATE | (m_bPseudo ? SWP_HIDEWINDOW : 0));
        PrepareImage();
        ShowStrip();
    }
}

void CTShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    // In alpha mode nothing is drawn here, because the image was handed over in UpdateAlphaImage.
    // CPaintDC still validates the update region.
    if (m_bPseudo && m_pSnapshot != nullptr)
        dc.BitBlt(0, 0, rect.Width(), rect.Height(), m_pSnapshot, 0, 0, SRCCOPY);
    else if (!m_bAlpha)
        dc.FillSolidRect(&rect, CTiColorManager::Instance()->GetColor(kThemeButtonShadow));
}

// Reporting the background as erased keeps anything from being filled before OnPaint draws.
BOOL CTShadowWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void CTShadowWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kShowTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kShowTimer);
    // The owner may have hidden or minimised during the timer delay, and then the strip stays
    // hidden.
    if (m_hOwner != nullptr && m_bFollowOwner && (!::IsWindowVisible(m_hOwner) || ::IsIconic(m_hOwner)))
        return;
    TakeSnapshot();
    SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
}

// Clicking a strip never activates it, so focus stays with the owner.
int CTShadowWnd::OnMouseActivate(CWnd*, UINT, UINT) { return MA_NOACTIVATE; }

// HTTRANSPARENT makes hit testing pass over the strip to the window beneath it.
UINT CTShadowWnd::OnNcHitTest(CPoint) { return static_cast<UINT>(HTTRANSPARENT); }

LRESULT CTShadowWnd::OnOwnerChanged(WPARAM, LPARAM)
{
    // Fixed-rectangle shadows still receive updates from their owner's hook, but ignore them
    // because m_bFollowOwner is FALSE.
    if (m_bFollowOwner)
        FollowOwner();
    return 0;
}

LRESULT CTShadowWnd::OnOwnerDestroyed(WPARAM, LPARAM)
{
    // The message is posted, so the strip may already have been recycled; m_hOwner is null then,
    // and DestroyShadow would also ignore a strip that is not active.
    if (m_hOwner != nullptr)
        CTiShadowWndManager::GetInstance()->DestroyShadow(this);
    return 0;
}

// ---------------------------------------------------------------------------
// 4. CTiShadowWndManager

CTiShadowWndManager::CTiShadowWndManager() : m_pfnUpdateLayeredWindow(PlatformUpdateLayeredWindow()) {}

CTiShadowWndManager::~CTiShadowWndManager() { DestroyAll(); }

CTiShadowWndManager* CTiShadowWndManager::GetInstance()
{
    // Built on first call and destroyed at process exit, when its destructor empties both lists
    // through DestroyAll.
    static CTiShadowWndManager manager;
    return &manager;
}

TiUpdateLayeredWindowProc CTiShadowWndManager::PlatformUpdateLayeredWindow()
{
    HMODULE hUser = ::GetModuleHandleW(L"USER32");
    // The function is looked up at run time, so the module loads where it is absent, and strips
    // then fall back to pseudo mode.
    return hUser ? reinterpret_cast<TiUpdateLayeredWindowProc>(
                       reinterpret_cast<void*>(::GetProcAddress(hUser, "UpdateLayeredWindow")))
                 : nullptr;
}

CTShadowWnd* CTiShadowWndManager::GetShadow(HWND hOwner, int nSide) const
{
    // Linear search of active strips only; idle ones have a null owner.
    for (POSITION pos = m_active.GetHeadPosition(); pos != nullptr;) {
        CTShadowWnd* pShadow = m_active.GetNext(pos);
        if (pShadow->m_hOwner == hOwner && pShadow->m_nSide == nSide)
            return pShadow;
    }
    return nullptr;
}

BOOL CTiShadowWndManager::SetShadow(CWnd* pWnd, LPCRECT lpExclude)
{
    return SetShadow(pWnd->GetSafeHwnd(), lpExclude);
}

BOOL CTiShadowWndManager::SetShadow(HWND hWnd, LPCRECT lpExclude)
{
    if (!::IsWindow(hWnd))
        return FALSE;
    // A window casts one shadow: asking again lays the one it has out anew.
    RemoveShadow(hWnd);
    CRect rectOwner;
    ::GetWindowRect(hWnd, &rectOwner);
    const CRect rectExclude = lpExclude ? CRect(*lpExclude) : CRect();
    const BOOL bBottom = CreateShadow(TI_SHADOW_BOTTOM, CTShadowWnd::StripRect(TI_SHADOW_BOTTOM, rectOwner),
                                      rectExclude, hWnd, TRUE) != nullptr;
    const BOOL bRight = CreateShadow(TI_SHADOW_RIGHT, CTShadowWnd::StripRect(TI_SHADOW_RIGHT, rectOwner),
                                     rectExclude, hWnd, TRUE) != nullptr;
    // Either strip can fail on its own; the other then stays active, and the result is FALSE.
    return bBottom && bRight;
}

BOOL CTiShadowWndManager::SetShadow(const CRect& rect, HWND hOwner)
{
    if (rect.IsRectEmpty())
        return FALSE;
    const BOOL bBottom =
        CreateShadow(TI_SHADOW_BOTTOM, CTShadowWnd::StripRect(TI_SHADOW_BOTTOM, rect), CRect(), hOwner, FALSE) !=
        nullptr;
    const BOOL bRight =
        CreateShadow(TI_SHADOW_RIGHT, CTShadowWnd::StripRect(TI_SHADOW_RIGHT, rect), CRect(), hOwner, FALSE) !=
        nullptr;
    return bBottom && bRight;
}

void CTiShadowWndManager::RemoveShadow(HWND hOwner)
{
    if (hOwner == nullptr)
        return;
    for (POSITION pos = m_active.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos past this node before DestroyShadow removes it, so the loop survives
        // the removal.
        CTShadowWnd* pShadow = m_active.GetNext(pos);
        if (pShadow->m_hOwner == hOwner)
            DestroyShadow(pShadow);
    }
}

CTShadowWnd* CTiShadowWndManager::CreateShadow(int nSide, const CRect& rect, const CRect& rectExclude, HWND hOwner,
                                                BOOL bFollow)
{
    // Idle strips are reused head first; a new object is made only when the pool is empty.
    CTShadowWnd* pShadow = m_idle.IsEmpty() ? new CTShadowWnd : m_idle.RemoveHead();
    pShadow->m_nSide = nSide;
    pShadow->m_rectExclude = rectExclude;
    pShadow->m_hOwner = hOwner;
    pShadow->m_bFollowOwner = bFollow && hOwner != nullptr;
    // On failure the strip is reset and returned to the pool, with no hook and not in the active
    // list.
    if (!pShadow->Place(rect, AlphaShadow())) {
        pShadow->m_hOwner = nullptr;
        pShadow->m_bFollowOwner = FALSE;
        m_idle.AddTail(pShadow);
        return nullptr;
    }
    if (hOwner != nullptr) {
        // Each placement gets a new hook for its owner, and DestroyShadow deletes it. Recording
        // the owner rectangle lets FollowOwner tell later moves apart.
        pShadow->m_pOwnerHook = new CTShadowOwnerHook(pShadow->m_hWnd);
        pShadow->m_pOwnerHook->HookWindow(hOwner);
        ::GetWindowRect(hOwner, &pShadow->m_rectOwner);
    }
    m_active.AddTail(pShadow);
    pShadow->PrepareImage();
    CWnd* pMainWnd = AfxGetMainWnd();
    // The strip is owned by the main window unless the strip itself is that window.
    if (pMainWnd != nullptr && pMainWnd->GetSafeHwnd() != pShadow->m_hWnd)
        pShadow->SetOwner(pMainWnd);
    // A following strip shows with its owner, not before it.
    if (!pShadow->m_bFollowOwner || (::IsWindowVisible(hOwner) && !::IsIconic(hOwner)))
        pShadow->ShowStrip();
    return pShadow;
}

void CTiShadowWndManager::DestroyShadow(CTShadowWnd* pShadow)
{
    POSITION pos = m_active.Find(pShadow);
    // Strips not in the active list are ignored, so repeated calls, such as a posted destroy after
    // RemoveShadow, do nothing.
    if (pos == nullptr)
        return;
    delete pShadow->m_pOwnerHook;
    pShadow->m_pOwnerHook = nullptr;
    delete pShadow->m_pSnapshot;
    pShadow->m_pSnapshot = nullptr;
    pShadow->m_bFollowOwner = FALSE;
    pShadow->m_hOwner = nullptr;
    pShadow->m_rectOwner.SetRectEmpty();
    // The window is kept, only hidden and its timer stopped, so the pool can reuse it; its handle
    // may already be gone with the owner.
    if (::IsWindow(pShadow->m_hWnd)) {
        pShadow->KillTimer(kShowTimer);
        pShadow->ShowWindow(SW_HIDE);
    }
    m_active.RemoveAt(pos);
    m_idle.AddTail(pShadow);
}

void CTiShadowWndManager::DestroyAll()
{
    // Active strips pass through DestroyShadow first, releasing hooks and snapshots, so the idle
    // loop sees every strip.
    while (!m_active.IsEmpty())
        DestroyShadow(m_active.GetHead());
    while (!m_idle.IsEmpty()) {
        CTShadowWnd* pShadow = m_idle.RemoveHead();
        const HWND hWnd = pShadow->GetSafeHwnd();
        // Only the thread that made a window may destroy it; elsewhere the
        // object lets go of it and the system ends it with its thread.
        if (hWnd != nullptr &&
            (!::IsWindow(hWnd) || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId()))
            pShadow->Detach();
        else if (hWnd != nullptr)
            pShadow->DestroyWindow();
        // The object is deleted whether its window was destroyed, detached or already gone.
        delete pShadow;
    }
}
