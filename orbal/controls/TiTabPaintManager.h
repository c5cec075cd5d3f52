// TiTabPaintManager.h - lays out and paints strips of tabs: the paint manager
// with its options, fonts, layout, caption measuring and painting order.
//
// Classes: CTiTabManagerAtom, CTiTabPaintManager.
// Enumerations: TiTabPosition, TiTabLayoutStyle, TiTabAppearanceStyle,
// TiTabColorStyle, TiTabOneNoteColor, TiTabWorkspacePart.
//
// A paint manager owns two exchangeable strategies: an appearance set (the
// shape and metrics of the tabs, TiTabAppearanceSet.h) and a colour set
// (every colour it paints with, TiTabColorSet.h). The strip itself, its items
// and navigate buttons are a CTiTabManager (TiTabManager.h). All geometry is
// integer arithmetic on rectangles; only the drawing calls need a device.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

class CTiTabManager;
class CTiTabManagerItem;
class CTiTabManagerNavigateButton;

// The side of the client area the tabs lie on.
enum TiTabPosition
{
    TiTabPositionTop = 0,
    TiTabPositionLeft = 1,
    TiTabPositionBottom = 2,
    TiTabPositionRight = 3,
};

// How long each tab is.
enum TiTabLayoutStyle
{
    TiTabLayoutAutoSize = 0,     // as long as its icon and caption
    TiTabLayoutSizeToFit = 1,    // as AutoSize, then the longest shrunk until all fit
    TiTabLayoutFixed = 2,        // all the manager's button length
    TiTabLayoutCompressed = 3,   // only the selected tab shows its caption
};

// The shape of the tabs (the appearance set SetAppearance creates).
enum TiTabAppearanceStyle
{
    TiTabAppearancePropertyPageFlat = 0,
    TiTabAppearancePropertyPage2003 = 1,
    TiTabAppearanceFlat = 2,
    TiTabAppearanceExcel = 3,
    TiTabAppearanceVisio = 4,
};

// The colour set SetColor creates; bit values, so that a mask names several.
enum TiTabColorStyle
{
    TiTabColorDefault = 1,
    TiTabColorOffice2003 = 2,
    TiTabColorWhidbey = 4,
};

// Marker values a tab's colour may hold: one of eight tints (GetOneNoteColor).
enum TiTabOneNoteColor
{
    TiTabOneNoteColorBlue = 0x1000000,
    TiTabOneNoteColorYellow = 0x1000001,
    TiTabOneNoteColorGreen = 0x1000002,
    TiTabOneNoteColorRed = 0x1000003,
    TiTabOneNoteColorPurple = 0x1000004,
    TiTabOneNoteColorCyan = 0x1000005,
    TiTabOneNoteColorOrange = 0x1000006,
    TiTabOneNoteColorMagenta = 0x1000007,
};

// The parts of a framed workspace that DrawWorkspacePart paints.
enum TiTabWorkspacePart
{
    TiTabWorkspacePartFrame = 0,        // the frame round the workspace
    TiTabWorkspacePartClient = 1,       // adjusts the client rectangle
    TiTabWorkspacePartVSplitter = 2,    // a splitter with its line on the right
    TiTabWorkspacePartHSplitter = 3,    // a splitter with its line at the bottom
};

// The number of tints GetOneNoteColor knows.
#define TI_TAB_ONENOTE_COLORS 8

// An observer of a paint manager: told when one of its properties changes.
class AFX_EXT_CLASS CTiTabManagerAtom
{
public:
    virtual ~CTiTabManagerAtom() = default;
    // A property of a paint manager this atom observes has changed.
    virtual void OnPropertyChanged() = 0;
};

// Lays out and paints the tabs of CTiTabManager objects; one paint manager may
// serve several managers.
class AFX_EXT_CLASS CTiTabPaintManager : public CCmdTarget
{
public:
    class CAppearanceSet;
    class CAppearanceSetFlat;
    class CAppearanceSetPropertyPageFlat;
    class CAppearanceSetExcel;
    class CAppearanceSetPropertyPage2003;
    class CAppearanceSetVisio;
    class CColorSet;
    class CColorSetDefault;
    class CColorSetOffice2003;
    class CColorSetWhidbey;

    // PropertyPage2003 tabs in the Office 2003 colours, on top, AutoSize, with
    // the fonts and colours of the system.
    CTiTabPaintManager();
    ~CTiTabPaintManager() override;
    CTiTabPaintManager(const CTiTabPaintManager&) = delete;
    CTiTabPaintManager& operator=(const CTiTabPaintManager&) = delete;

// Attributes: options (plain fields; call OnPropertyChanged after changing them
// on a live strip)
    BOOL m_bHotTracking = FALSE;          // the tab under the mouse is highlighted
    BOOL m_bShowIcons = TRUE;             // icons take part in tab height and layout
    BOOL m_bBoldSelected = FALSE;         // the selected tab of an active strip in the bold font
    BOOL m_bBoldNormal = FALSE;           // the normal font is bold (weight 700) too
    BOOL m_bStaticFrame = FALSE;          // a two-pixel frame round the strip; the framed workspace parts
    CRect m_rcClientMargin;               // returned by the appearance set's GetClientMargin
    CRect m_rcControlMargin;              // inset of the whole strip
    CRect m_rcButtonMargin;               // inset of tab content: left/right lengthen, top/bottom heighten
    BOOL m_bInvertGradient = FALSE;       // every gradient runs the other way
    BOOL m_bFillBackground = TRUE;        // the control face is filled and the header and client painted
    CSize m_szIcon = CSize(16, 16);       // the icon extent when the manager has no image list
    BOOL m_bDrawTextPathEllipsis = FALSE; // captions are shortened in the middle instead of at the end
    BOOL m_bDrawTextNoPrefix = TRUE;      // "&" is shown as is; FALSE: it marks a mnemonic

    // The frame round the client area: 0 full frame, 1 a line on the header side, 2 none.
    void SetClientFrameStyle(int nStyle) { m_nClientFrameStyle = nStyle; }
    int GetClientFrameStyle() const { return m_nClientFrameStyle; }

// Attributes: strategies, position and layout (each change notifies the observers)
    // Creates and installs the appearance set of a style, with its default colour set.
    CAppearanceSet* SetAppearance(TiTabAppearanceStyle style);
    // Installs pSet (the paint manager then owns it; the previous set is
    // destroyed) and its default colour set. Null changes nothing but still
    // notifies. Returns the current set.
    CAppearanceSet* SetAppearanceSet(CAppearanceSet* pSet);
    // The style last given to SetAppearance.
    TiTabAppearanceStyle GetAppearance() const { return m_appearance; }
    // The current appearance set (owned by the paint manager).
    CAppearanceSet* GetAppearanceSet() const { return m_pAppearanceSet; }
    // Creates and installs the colour set of a style.
    CColorSet* SetColor(TiTabColorStyle style);
    // Installs pSet (owned from now on; the previous one is destroyed). Null
    // changes nothing but still notifies. Returns the current set.
    CColorSet* SetColorSet(CColorSet* pSet);
    // The style last given to SetColor.
    TiTabColorStyle GetColor() const { return m_color; }
    // The current colour set (owned by the paint manager).
    CColorSet* GetColorSet() const { return m_pColorSet; }
    // The side of the page the tabs of every served strip lie on.
    void SetPosition(TiTabPosition position);
    TiTabPosition GetPosition() const { return m_position; }
    // How long each tab is.
    void SetLayout(TiTabLayoutStyle layout);
    TiTabLayoutStyle GetLayout() const { return m_layout; }

// Attributes: colour options read by the colour sets (each refreshes the metrics)
    // Keeps the Office 2003 and Whidbey sets off the Luna (theme) colours.
    void DisableLunaColors(BOOL bDisable);
    BOOL IsLunaColorsDisabled() const { return m_bDisableLunaColors; }
    // Each tab painted in its own colour (the tints of GetOneNoteColor).
    void SetOneNoteColors(BOOL bOneNote);
    BOOL IsOneNoteColors() const { return m_bOneNoteColors; }
    // The colour of a TiTabOneNoteColor marker; any other value comes back unchanged.
    static COLORREF GetOneNoteColor(TiTabOneNoteColor color);

// Attributes: fonts
    // Rebuilds the four fonts from lf (unless it is null); bUseStandardFont
    // makes RefreshMetrics take the system's icon-title font again.
    void SetFontIndirect(const LOGFONT* lf, BOOL bUseStandardFont = FALSE);
    // The normal font, or its vertical twin for left and right strips.
    CFont* GetFont(BOOL bVertical = FALSE) { return bVertical ? &m_fntVerticalNormal : &m_fntNormal; }
    CFont* GetBoldFont(BOOL bVertical = FALSE) { return bVertical ? &m_fntVerticalBold : &m_fntBold; }

// Operations
    // Registers an observer (not owned); a pointer already present is ignored.
    void AddObserver(CTiTabManagerAtom* pObserver);
    // Forgets an observer that goes away before the paint manager.
    void RemoveObserver(CTiTabManagerAtom* pObserver);
    // The colour set's background for a navigate button; it may move rc (the glyph's box).
    void FillNavigateButton(CDC* pDC, CTiTabManagerNavigateButton* pButton, CRect& rc);
    // Places the navigate buttons at the far end of rc; the rectangle left for the tabs.
    CRect RepositionNavigateButtons(CTiTabManager* pManager, CRect rc);
    // Scrolls the strip (SetHeaderOffset) until the item lies inside the header.
    void EnsureVisible(CTiTabManager* pManager, CTiTabManagerItem* pItem);

// Overridables
    // Paints the strip of pManager into rc.
    virtual void DrawTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // rc (the control rectangle) becomes the area the selected page may use.
    virtual void AdjustClientRect(CTiTabManager* pManager, CRect& rc);
    // Lays the strip of pManager out over rc: the header, each tab, the buttons and the client.
    virtual void RepositionTabControl(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // Draws an item's icon and caption into rc; with bDraw FALSE only measures:
    // returns the tab's length along the strip.
    virtual int DrawSingleButtonIconAndText(CDC* pDC, CTiTabManagerItem* pItem, CRect rc, BOOL bDraw);
    // Takes the system font (when asked) and colours again, then the tab height.
    virtual void RefreshMetrics();
    // Tells every observer, in the order they registered.
    virtual void OnPropertyChanged();

protected:
    // The standard painting: frame, background, header, tabs (selected last), buttons.
    void DrawTabControlEx(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // The standard layout of the header, the tabs and the navigate buttons.
    void RepositionTabControlEx(CTiTabManager* pManager, CDC* pDC, CRect rc);
    // Shrinks the longest tabs evenly until the strip is nWidth long.
    void SizeToFit(CTiTabManager* pManager, int nWidth);
    // nValue plus the button margins, kept between nMin and nMax (0: no limit).
    int _GetButtonLength(int nValue, int nMin, int nMax) const;
    // A caption cut in the middle ("start...end") so that it fits rc; paths use
    // the platform's path ellipsis.
    void DrawTextPathEllipsis(CDC* pDC, const CString& strText, CRect rc, UINT nFormat);

private:
    // The width of a caption; without DT_NOPREFIX the mnemonic "&" are not counted.
    int GetPrefixTextExtent(CDC* pDC, const CString& strText, UINT nFormat) const;
    // The caption as shown when "&" marks mnemonics: "&&" is one "&", a lone "&" nothing.
    static CString StripMnemonics(const CString& strText);
    // The widest caption of all items in the current font.
    int GetWidestCaption(CDC* pDC, CTiTabManager* pManager, UINT nFormat) const;
    void DrawCaption(CDC* pDC, CTiTabManagerItem* pItem, CRect rc, BOOL bVertical);

    BOOL m_bDisableLunaColors = FALSE;
    BOOL m_bOneNoteColors = FALSE;
    int m_nClientFrameStyle = 0;
    CAppearanceSet* m_pAppearanceSet = nullptr;
    CColorSet* m_pColorSet = nullptr;
    CArray<CTiTabManagerAtom*, CTiTabManagerAtom*> m_observers;
    TiTabAppearanceStyle m_appearance = TiTabAppearancePropertyPage2003;
    TiTabColorStyle m_color = TiTabColorOffice2003;
    TiTabPosition m_position = TiTabPositionTop;
    TiTabLayoutStyle m_layout = TiTabLayoutAutoSize;
    CFont m_fntNormal;
    CFont m_fntBold;
    CFont m_fntVerticalNormal;
    CFont m_fntVerticalBold;
    BOOL m_bUseStandardFont = TRUE;
};
