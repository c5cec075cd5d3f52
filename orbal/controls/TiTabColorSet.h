// TiTabColorSet.h - every colour of a tab strip: the colour sets a
// CTiTabPaintManager paints with.
//
// Classes: CTiTabPaintManager::CColorSet and its kinds CColorSetDefault,
// CColorSetOffice2003 and CColorSetWhidbey (derived from Office2003).
//
// RefreshMetrics rebuilds the colour theme (CTiColorManager) and takes every
// colour from its slots; the paint manager calls it whenever the system
// colours, the appearance or its colour options change. TI_CLR_NONE draws
// nothing; TI_CLR_DITHER as the first colour of a gradient paints an 8 by 8
// dither of the button face and the button highlight instead.
#pragma once

#include "TiTabPaintManager.h"

#include "draw/TiGdiHelper.h"
#include "draw/TiGradientColor.h"

#define TI_CLR_DITHER ((COLORREF)0xFFFFFFFE)

// The colours of a strip and the fills built on them.
class AFX_EXT_CLASS CTiTabPaintManager::CColorSet
{
    friend class CTiTabPaintManager;

public:
    CColorSet() = default;
    virtual ~CColorSet() = default;
    CColorSet(const CColorSet&) = delete;
    CColorSet& operator=(const CColorSet&) = delete;

// Overridables
    // Rebuilds the colour theme and takes the colours from it.
    virtual void RefreshMetrics();
    // The item's text colour: disabled, inactive strip, selected, hot or normal.
    virtual void SetTextColor(CDC* pDC, CTiTabManagerItem* pItem);
    // The header band: a gradient of the header face along the position.
    virtual void FillHeader(CDC* pDC, CRect rc, CTiTabManager* pManager);
    // The client area in the selected item's colour; returns that colour.
    virtual COLORREF FillClient(CDC* pDC, CRect rc, CTiTabManager* pManager);
    // A state button: the selected one raised on its own face, others an etched separator.
    virtual void FillStateButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem);
    // A tab's face; returns its colour.
    virtual COLORREF FillPropertyButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem);
    // Restricts painting inside the header further; the base does nothing.
    virtual void SelectClipRgn(CDC* pDC, CRect rc, CTiTabManager* pManager);
    // A navigate button's background and glyph colour (the DC's text colour); may move rc.
    virtual void FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton, CRect& rc) = 0;
    // The item's face: its own colour with OneNote colours, else the selected or normal face.
    virtual COLORREF GetItemColor(CTiTabManagerItem* pItem);
    // True when the platform's visual styles paint the tabs; never here.
    virtual BOOL IsAppThemed();

// Helpers
    CTiTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    // A gradient from clr1 at the side away from the client (top or left) to
    // clr2, or the dither for TI_CLR_DITHER; reversed by the paint manager's option.
    void GradientFill(CDC* pDC, CRect rc, COLORREF clr1, COLORREF clr2, TiTabPosition position);
    // The colour of a theme slot.
    static COLORREF GetThemeColor(int nSlot);

// The colours
    CTiGradientColor m_clrHeaderFace;            // header band
    CTiGradientColor m_clrAutoHideFace;          // alternate header face (a copy of the header face)
    COLORREF m_clrFrameBorder = 0;               // frames round tabs and client
    COLORREF m_clrControlFace = 0;               // the control's background
    COLORREF m_clrBorderHighlight = 0;           // light edge of raised parts
    COLORREF m_clrButtonSelected = 0;            // the selected tab's face
    COLORREF m_clrButtonNormal = 0;              // the other tabs' face
    COLORREF m_clrTextNormal = 0;
    COLORREF m_clrTextInactive = 0;              // text of a strip that is not active
    COLORREF m_clrTextSelected = 0;
    COLORREF m_clrTextHighlight = 0;             // text of the hot tab
    COLORREF m_clrTextDisabled = 0;
    CTiGradientColor m_clrStateButtonSelected;   // face of the selected state button
    CTiGradientColor m_clrStateButtonBorder;     // its frame: top-left, bottom-right
    COLORREF m_clrBtnHighlight = 0;              // 3-D highlight
    COLORREF m_clrBtnShadow = 0;                 // 3-D shadow
    COLORREF m_clrBtnDarkShadow = 0;             // 3-D dark shadow
    COLORREF m_clrPropertyPageBorder = 0;
    COLORREF m_clrPropertyPageBorderSelected = 0;
    COLORREF m_clrPropertyPageFaceLight = 0;     // inner bevel, leading side
    COLORREF m_clrPropertyPageFaceDark = 0;      // inner bevel, trailing side
    COLORREF m_clrSelectedLines[6] = {};         // the selected tab's outline and bevel lines
    COLORREF m_clrNormalLines[6] = {};           // the other tabs' lines

protected:
    // The dither of the button face and highlight.
    void FillDither(CDC* pDC, const CRect& rc);

    CTiTabPaintManager* m_pPaintManager = nullptr;
};

// The classic colours: system face and frames, a dithered selected state button.
class AFX_EXT_CLASS CTiTabPaintManager::CColorSetDefault : public CColorSet
{
public:
    void RefreshMetrics() override;
    void FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton, CRect& rc) override;
};

// Office 2003: light-to-face gradients, orange hot and pressed navigate buttons.
class AFX_EXT_CLASS CTiTabPaintManager::CColorSetOffice2003 : public CColorSet
{
public:
    void RefreshMetrics() override;
    COLORREF FillPropertyButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem) override;
    void FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton, CRect& rc) override;
    // Fills rc with theme slot nFill and frames it with theme slot nBorder.
    void Rectangle(CDC* pDC, CRect rc, int nFill, int nBorder);

    COLORREF m_clrHotTabFace = 0;                   // the hot tab's face
    COLORREF m_clrNavigateButtonBorder = TI_CLR_NONE;  // frame of the gradient navigate buttons
    BOOL m_bGradientNavigateButtons = FALSE;        // hot and pressed navigate buttons as gradients
};

// Visual Studio 2005: white selected tabs on the Office 2003 colours, or a
// classic grey look when the Luna colours are disabled.
class AFX_EXT_CLASS CTiTabPaintManager::CColorSetWhidbey : public CColorSetOffice2003
{
public:
    void RefreshMetrics() override;
    COLORREF FillPropertyButton(CDC* pDC, CRect rc, CTiTabManagerItem* pItem) override;

    BOOL m_bClassicLook = FALSE;   // set when the Luna colours are disabled
};
