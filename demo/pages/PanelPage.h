// PanelPage.h - gallery pages that one painted panel fills.
//
// Classes: CShowcasePanel, CPanelPage.
//
// A panel paints a picture function off screen and copies it to the window
// in one step; it follows changes of the system colours. A panel page is made
// from an empty child-dialog template in memory, so that it needs no
// resources of its own, and keeps its panel as large as itself.
#pragma once

#include <Orbal.h>

#include <functional>

#include "ShowcasePages.h"

// Paints a showcase into rect of pDC.
typedef void (*ShowcasePaintProc)(CDC* pDC, const CRect& rect);

// Paints a window's client area off screen with paint, then copies it to the
// window in one step; for WM_PAINT handlers.
void PaintOffScreen(CWnd* pWnd, const std::function<void(CDC* pDC, const CRect& rect)>& paint);

// Creates a page from an empty child-dialog template in memory, for pages
// that make their controls themselves.
BOOL CreateEmptyChildPage(CDialog* pPage, CWnd* pParentWnd);

// Makes font a copy of the font of pPage's parent (the tab control, which has the dialog's font), or
// of the default GUI font when the parent has none; for pages that make their controls themselves.
void CopyParentFont(CWnd* pPage, CFont& font);

// A child window that shows what a paint function draws.
class CShowcasePanel : public CWnd
{
public:
    explicit CShowcasePanel(ShowcasePaintProc pfnPaint) : m_pfnPaint(pfnPaint) {}

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    ShowcasePaintProc m_pfnPaint;
};

// A tab page filled by one panel.
class CPanelPage : public CShowcasePage
{
public:
    explicit CPanelPage(ShowcasePaintProc pfnPaint) : m_panel(pfnPaint) {}
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CShowcasePanel m_panel;
};
