// TiJobTransacting.cpp - CTiJobTransacting.
#include "TiJobTransacting.h"

#include "draw/TiColorManager.h"
#include "draw/TiGdiHelper.h"

#include <algorithm>

namespace {

// Timer id of the moves; OnTimer passes every other id on to CTiStatic.
const UINT_PTR kMoveTimer = 211;

} // namespace

IMPLEMENT_DYNAMIC(CTiJobTransacting, CTiStatic)

CTiJobTransacting::CTiJobTransacting()
    : m_clrActive(CTiColorManager::Instance()->GetColor(43)), m_clrNormal(CTiColorManager::Instance()->GetColor(30))
{
}

CTiJobTransacting::~CTiJobTransacting() = default;

void CTiJobTransacting::SetBlockInfo(int nCount, int nGap)
{
    // GetBlockRect divides by the block count, so 0 must never reach m_nBlockCount.
    if (nCount < 1)
        return;
    m_nBlockCount = nCount;
    m_nBlockGap = nGap;
    // Keeps the highlighted index valid: current 7 with a new count of 5 becomes 4.
    m_nCurrent = std::min(m_nCurrent, nCount - 1);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CTiJobTransacting::SetRate(UINT nElapse)
{
    m_nElapse = nElapse;
    // Setting the same timer id again replaces the running timer, so the new pace applies from the
    // next tick.
    if (m_bPlaying && m_hWnd)
        SetTimer(kMoveTimer, m_nElapse);
}

CRect CTiJobTransacting::GetBlockRect(const CRect& rect, int nIndex) const
{
    // Width 100, 10 blocks, gap 3: each block is (100 - 27) / 10 = 7.3 wide, and block 9 runs from
    // int(10.3 * 9) = 92 to 99. A control too narrow for its gaps gets a negative width and empty
    // rectangles, which DrawBlock skips.
    const double dWidth = static_cast<double>(rect.Width() - (m_nBlockCount - 1) * m_nBlockGap) / m_nBlockCount;
    const int left = rect.left + static_cast<int>((m_nBlockGap + dWidth) * nIndex);
    return CRect(left, rect.top, left + static_cast<int>(dWidth), rect.bottom);
}

void CTiJobTransacting::Play(BOOL bRestart)
{
    if (bRestart) {
        m_nCurrent = 0;
        m_bForward = TRUE;
    }
    if (!m_hWnd)
        return;
    Invalidate(FALSE);
    UpdateWindow();
    // A failed SetTimer leaves the indicator not playing, so SetRate will not start it either.
    m_bPlaying = SetTimer(kMoveTimer, m_nElapse) != 0;
}

void CTiJobTransacting::Stop(BOOL bRestart)
{
    if (bRestart) {
        m_nCurrent = 0;
        m_bForward = TRUE;
    }
    m_bPlaying = FALSE;
    if (!m_hWnd)
        return;
    KillTimer(kMoveTimer);
    Invalidate(FALSE);
    UpdateWindow();
}

void CTiJobTransacting::Advance()
{
    // At an end the direction flips without a move, which is why each end block shows for two
    // ticks; with a single block the index stays 0.
    if (m_bForward) {
        if (m_nCurrent + 1 >= m_nBlockCount)
            m_bForward = FALSE;
        else
            ++m_nCurrent;
    } else {
        if (m_nCurrent - 1 < 0)
            m_bForward = TRUE;
        else
            --m_nCurrent;
    }
}

void CTiJobTransacting::OnDraw(CDC* pDC, const CRect& rect)
{
    for (int i = 0; i < m_nBlockCount; ++i)
        DrawBlock(pDC, GetBlockRect(rect, i), i == m_nCurrent);
}

void CTiJobTransacting::DrawBlock(CDC* pDC, const CRect& rect, BOOL bActive)
{
    if (rect.IsRectEmpty())
        return;
    const COLORREF clr = bActive ? m_clrActive : m_clrNormal;
    CTiGdiHelper::DrawRound(pDC, rect, CPoint(2 * m_nRound, 2 * m_nRound), CTiGdiHelper::HLS_TRANSFORM(clr, -30, 0));
    CRect inner = rect;
    // One pixel in from each side, so the gradient leaves the outline visible.
    inner.DeflateRect(1, 1);
    if (!inner.IsRectEmpty())
        CTiGdiHelper::DrawSplitGradientRect(pDC, inner, RGB(255, 255, 255), clr, FALSE, 0, 0.5f);
}

BEGIN_MESSAGE_MAP(CTiJobTransacting, CTiStatic)
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CTiJobTransacting::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kMoveTimer) {
        CTiStatic::OnTimer(nIDEvent);
        return;
    }
    Advance();
    Invalidate(FALSE);
    UpdateWindow();
}

void CTiJobTransacting::OnDestroy()
{
    KillTimer(kMoveTimer);
    m_bPlaying = FALSE;
    CTiStatic::OnDestroy();
}
