// TiTabAppearanceSet.h - the shapes and metrics of tabs: the appearance sets a
// CTiTabPaintManager paints with.
//
// Classes: CTiTabPaintManager::CAppearanceSet and its five kinds
// CAppearanceSetFlat, CAppearanceSetPropertyPageFlat, CAppearanceSetExcel,
// CAppearanceSetPropertyPage2003, CAppearanceSetVisio.
//
// Margins given "relative to the position" are written for a strip on top:
// left is the start of the strip, top the side away from the client, right
// the far end, bottom the client side; InflateRectEx turns them for the other
// three positions.
#pragma once

#include "TiTabPaintManager.h"

// The base appearance: header and client bands, tab height and length; its
// tabs draw nothing but their content.
class AFX_EXT_CLASS CTiTabPaintManager::CAppearanceSet
{
    friend class CTiTabPaintManager;

public:
    CAppearanceSet() = default;
    virtual ~CAppearanceSet() = default;
    CAppearanceSet(const CAppearanceSet&) = delete;
    CAppearanceSet& operator=(const CAppearanceSet&) = delete;

// Overridables
    // Measures the tab height in the paint manager's normal font.
    virtual void RefreshMetrics();
    // The band of rc on the strip's side that holds the tabs.
    virtual CRect GetHeaderRect(CRect rc, CTiTabManager* pManager);
    // rc without the header band, overlapping it by one pixel.
    virtual CRect GetClientRect(CRect rc, CTiTabManager* pManager);
    // Space kept around the tabs inside the header, relative to the position.
    virtual CRect GetHeaderMargin();
    // The paint manager's client margin.
    virtual CRect GetClientMargin();
    // The tab's length along the strip (the paint manager measures its content).
    virtual int GetButtonLength(CDC* pDC, CTiTabManagerItem* pItem);
    // The tab's thickness across the strip: text, icon, margins and the manager's minimum.
    virtual int GetButtonHeight(CTiTabManager* pManager);
    // Paints the strip (the paint manager's standard painting).
    virtual void DrawTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // Fills the header and the client area; returns the header rectangle (empty here).
    virtual CRect FillTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // Lays the strip out (the paint manager's standard layout).
    virtual void RepositionTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // rc becomes the page area: control margin, client band, client margin and frame taken off.
    virtual void AdjustClientRect(CTiTabManager* pManager, CRect& rc);
    // Paints one tab; the base paints nothing.
    virtual void DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem);
    // Paints a part of a framed workspace, or adjusts rc for part 1.
    virtual void DrawWorkspacePart(CDC* pDC, RECT* rc, TiTabWorkspacePart part);
    // The colour sets that suit these tabs, as a mask of TiTabColorStyle bits.
    virtual int GetSupportedColorSets();
    // The colour set that SetAppearanceSet installs with these tabs.
    virtual TiTabColorStyle GetDefaultColorSet();

// Helpers
    CTiTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // The paint manager's colour set.
    CColorSet* GetColorSet() const;
    // A one-pixel polyline from pts[0] through running sums of the following deltas; no colour draws nothing.
    void DrawPolyLine(CDC* pDC, COLORREF clr, const POINT* pts, int nCount);
    // Fills the polygon (absolute points, or running sums of deltas) inside the
    // current clip with the colour set's tab fill; returns the fill colour.
    COLORREF FillButton(CDC* pDC, CTiTabManagerItem* pItem, const POINT* pts, int nCount, TiTabPosition position,
                        BOOL bAbsolute = TRUE);
    // A one-pixel line along rc's outer side: top and left in clr1, bottom and right in clr2.
    void DrawSingleLineBorder(CDC* pDC, CRect rc, TiTabPosition position, COLORREF clr1, COLORREF clr2);
    // Inflates rc by sides given for a top strip, turned for the position.
    static void InflateRectEx(CRect& rc, int l, int t, int r, int b, TiTabPosition position);
    static void InflateRectEx(CRect& rc, const CRect& margin, TiTabPosition position);
    // The same with the values negated.
    static void DeflateRectEx(CRect& rc, int l, int t, int r, int b, TiTabPosition position);
    static void DeflateRectEx(CRect& rc, const CRect& margin, TiTabPosition position);

protected:
    // The header band filled by the colour set; the client area filled and
    // framed in clrFrame as the client frame style says. Returns the header.
    CRect FillHeaderAndClient(CTiTabManager* pManager, CDC* pDC, CRect rc, COLORREF clrFrame);

    CRect m_rcHeaderMargin;                       // relative to the position
    int m_nButtonHeight = 18;                     // text height, at least 18 (RefreshMetrics)
    CTiTabPaintManager* m_pPaintManager = nullptr;
};

// Flat tabs: rectangles framed in the frame colour.
class AFX_EXT_CLASS CTiTabPaintManager::CAppearanceSetFlat : public CAppearanceSet
{
public:
    CAppearanceSetFlat();
    CRect FillTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc) override;
    void DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem) override;
    TiTabColorStyle GetDefaultColorSet() override { return TiTabColorWhidbey; }

protected:
    // The tab's rectangle: one pixel longer, and the selected one a pixel into the client.
    CRect GetButtonFrame(CTiTabManagerItem* pItem) const;
};

// Property-page tabs: flat tabs with their outer corners cut (square corners)
// or rounded.
class AFX_EXT_CLASS CTiTabPaintManager::CAppearanceSetPropertyPageFlat : public CAppearanceSetFlat
{
public:
    void DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem) override;
    TiTabColorStyle GetDefaultColorSet() override { return TiTabColorDefault; }

    BOOL m_bSquareCorners = TRUE;   // only the corner pixels are cut; FALSE: 6 by 6 rounded corners
};

// Spreadsheet tabs: overlapping trapezoids with bevel lines.
class AFX_EXT_CLASS CTiTabPaintManager::CAppearanceSetExcel : public CAppearanceSetFlat
{
public:
    CAppearanceSetExcel();
    CRect GetHeaderMargin() override;
    void DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem) override;
};

// Office 2003 property pages: tabs with a slanted leading edge.
class AFX_EXT_CLASS CTiTabPaintManager::CAppearanceSetPropertyPage2003 : public CAppearanceSet
{
public:
    CAppearanceSetPropertyPage2003();
    void RefreshMetrics() override;
    CRect GetHeaderMargin() override;
    CRect FillTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc) override;
    void DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem) override;
    TiTabColorStyle GetDefaultColorSet() override { return TiTabColorOffice2003; }

    BOOL m_bHotTabHighlight = FALSE;   // a hot tab is outlined in the selected state-button border colour
};

// Visio shape bars: full-width bars stacked above and below the selected one's page.
class AFX_EXT_CLASS CTiTabPaintManager::CAppearanceSetVisio : public CAppearanceSet
{
public:
    CRect GetHeaderRect(CRect rc, CTiTabManager* pManager) override;
    CRect GetClientRect(CRect rc, CTiTabManager* pManager) override;
    void DrawTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc) override;
    void RepositionTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc) override;
    void AdjustClientRect(CTiTabManager* pManager, CRect& rc) override;
    void DrawSingleButton(CDC* pDC, CTiTabManagerItem* pItem) override;
    int GetSupportedColorSets() override { return TiTabColorDefault | TiTabColorOffice2003; }
};
