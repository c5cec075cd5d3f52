// DrawingPanel.h - CDrawingPanel, a static control of a dialog template that
// paints a sampler of the framework's drawing wrappers.
#pragma once

#include <afxwin.h>

class CDrawingPanel : public CStatic
{
protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    // Paints the whole sampler into dc (an off-screen context) over rect.
    void Draw(CDC& dc, const CRect& rect);
    void DrawBackground(CDC& dc, const CRect& rect);
    void DrawSwatches(CDC& dc, const CRect& rect);
    void DrawShapes(CDC& dc, const CRect& rect);
    void DrawTitle(CDC& dc, const CRect& rect);
};
