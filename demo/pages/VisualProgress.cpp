// VisualProgress.cpp - the progress bar that the visual manager paints.
#include "VisualProgress.h"

#include <Orbal.h>

BEGIN_MESSAGE_MAP(CVisualProgress, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CVisualProgress::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CTiMemDC mem(dc.GetSafeHdc(), client.Width(), client.Height());
    if (!mem.IsValid())
        return;
    int lower = 0, upper = 0;
    GetRange(lower, upper);
    const BOOL vertical = (GetStyle() & PBS_VERTICAL) != 0;
    CTiVisualManager::GetInstance()->DrawPrcBack(&mem, CRect(0, 0, client.Width(), client.Height()), !vertical, lower,
                                                 upper, GetPos());
    dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
}

BOOL CVisualProgress::OnEraseBkgnd(CDC*) { return TRUE; }
