// TiJobTransacting.h - a work-in-progress indicator: a row of blocks in which
// one highlighted block moves back and forth.
//
// Classes: CTiJobTransacting.
//
// The blocks share the control's width with a gap between them; the active
// block takes theme colour 43, the others theme colour 30 (read when the
// control is made). Timer 211 moves the active block while the indicator
// plays; each end block shows for two ticks, so three blocks run
// 0, 1, 2, 2, 1, 0, 0, 1, ... The timer stops with Stop and with the window.
#pragma once

#include "controls/TiStatic.h"

// The moving-block indicator, painted off screen like every CTiStatic-based control.
class AFX_EXT_CLASS CTiJobTransacting : public CTiStatic
{
    DECLARE_DYNAMIC(CTiJobTransacting)
public:
    CTiJobTransacting();
    ~CTiJobTransacting() override;

// Attributes
    // The number of blocks (10) and the gap between them in pixels (3); a count below 1 is ignored.
    void SetBlockInfo(int nCount, int nGap);
    int GetBlockCount() const { return m_nBlockCount; }
    int GetBlockGap() const { return m_nBlockGap; }
    // Milliseconds between two moves (100); a playing indicator takes the new pace at once.
    void SetRate(UINT nElapse);
    UINT GetRate() const { return m_nElapse; }
    // The blocks' corner radius (1).
    void SetBlockRound(int nRadius) { m_nRound = nRadius; }
    int GetBlockRound() const { return m_nRound; }
    // The colour of the moving block (theme colour 43 by default).
    void SetActiveColor(COLORREF clr) { m_clrActive = clr; }
    COLORREF GetActiveColor() const { return m_clrActive; }
    // The colour of the other blocks (theme colour 30 by default).
    void SetNormalColor(COLORREF clr) { m_clrNormal = clr; }
    COLORREF GetNormalColor() const { return m_clrNormal; }
    // The highlighted block (0-based) and whether it moves toward the last one.
    int GetCurrentBlock() const { return m_nCurrent; }
    BOOL IsMovingForward() const { return m_bForward; }
    // The rectangle of block nIndex in a client rectangle.
    CRect GetBlockRect(const CRect& rect, int nIndex) const;

// Operations
    // Starts moving (with bRestart from the first block, moving forward) and redraws.
    void Play(BOOL bRestart = FALSE);
    // Stops moving (with bRestart back on the first block) and redraws.
    void Stop(BOOL bRestart = FALSE);

// Overridables
    // Every block, the current one active.
    void OnDraw(CDC* pDC, const CRect& rect) override;
    // One block: an outline 30 % darker, inside it a gradient from white to the colour and back.
    virtual void DrawBlock(CDC* pDC, const CRect& rect, BOOL bActive);

// Message map and handlers
protected:
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // One step of the block: forward to the last, then back to the first.
    void Advance();

    COLORREF m_clrActive;
    COLORREF m_clrNormal;
    int m_nBlockGap = 3;
    int m_nBlockCount = 10;
    int m_nCurrent = 0;
    UINT m_nElapse = 100;
    int m_nRound = 1;
    BOOL m_bForward = TRUE;
    BOOL m_bPlaying = FALSE;
};
