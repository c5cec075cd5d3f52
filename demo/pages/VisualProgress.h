// VisualProgress.h - a progress bar control painted by the current visual
// manager, so that it follows a change of manager like the library's own
// controls.
//
// Classes: CVisualProgress.
#pragma once

#include <afxcmn.h>

// A progress bar control whose bar the visual manager paints (DrawPrcBack).
class CVisualProgress : public CProgressCtrl
{
protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
