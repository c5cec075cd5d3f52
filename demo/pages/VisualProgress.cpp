// VisualProgress.cpp - the progress bar that the visual manager paints.
#include "VisualProgress.h"

#include "PanelPage.h"

BEGIN_MESSAGE_MAP(CVisualProgress, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CVisualProgress::OnPaint()
{
    // The range, orientation and position are read before painting, and the lambda captures them
    // by reference; the bar is horizontal unless PBS_VERTICAL is set.
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    const BOOL vertical = (GetStyle() & PBS_VERTICAL) != 0;
    const int pos = GetPos();
    PaintOffScreen(this, [&](CDC* pDC, const CRect& rect) {
        CTiVisualManager::GetInstance()->DrawPrcBack(pDC, rect, !vertical, lower, upper, pos);
    });
}

// Reporting the background as erased leaves all the drawing to OnPaint, with no separate erase
// before it.
BOOL CVisualProgress::OnEraseBkgnd(CDC*) { return TRUE; }
