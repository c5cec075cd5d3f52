// SoftButtonPage.h - the showcase page of soft buttons: every variant in its
// states, painted by the buttons themselves through the current visual
// manager, and a strip of live buttons to hover and click.
//
// Classes: CLiveSoftButtons, CSoftButtonPage. Functions: PaintSoftButtonShowcase.
#pragma once

#include "PanelPage.h"

// Paints the soft button groups into rect of pDC; laid out for about 480 by 270 pixels and up.
void PaintSoftButtonShowcase(CDC* pDC, const CRect& rect);
// Where the live strip goes in a page of that size.
CRect LiveSoftButtonsRect(const CRect& rect);

// A window whose soft buttons follow the mouse: a push button that counts its
// clicks, a check box that toggles, and a close button that resets the count.
class CLiveSoftButtons : public CWnd
{
public:
    CLiveSoftButtons();
    BOOL Make(CWnd* pParent, const CRect& rect);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    void Feed(CPoint point, int nEvent);
    void OnClicked(CTiSoftButtonEx* pButton);

    CTiSoftButtonArrayManager m_buttons;
    int m_nClicks = 0;
    bool m_bTracking = false;
};

// The gallery's "Soft buttons" tab.
class CSoftButtonPage : public CPanelPage
{
public:
    CSoftButtonPage() : CPanelPage(PaintSoftButtonShowcase) {}
    CString GetTitle() const override { return _T("Soft buttons"); }
    CString GetSlug() const override { return _T("softbuttons"); }

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CLiveSoftButtons m_live;
};
