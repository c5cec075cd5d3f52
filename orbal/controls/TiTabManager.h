// TiTabManager.h - the model and behaviour of a strip of tabs, independent of
// any window: items, selection, hot item, scroll offset, navigate buttons,
// hit testing, mouse handling, drag reordering and tooltips.
//
// Classes: CTiTabManagerItem, CTiTabManagerNavigateButton, CTiTabManager.
//
// A CTiTabManager keeps no look of its own: position, layout, appearance and
// colours live in its CTiTabPaintManager, which also lays the strip out
// (Reposition) and paints it. CTiTabControl (TiTabControl.h) is the window.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>
#include <commctrl.h>

#include "TiTabPaintManager.h"

// One tab. Reference counted: the manager holds one reference and releases it
// when the item is removed; InternalAddRef keeps an item alive beyond that.
class AFX_EXT_CLASS CTiTabManagerItem : public CCmdTarget
{
    friend class CTiTabManager;
    friend class CTiTabPaintManager;

public:
    CTiTabManagerItem() = default;
    CTiTabManagerItem(const CTiTabManagerItem&) = delete;
    CTiTabManagerItem& operator=(const CTiTabManagerItem&) = delete;

// Reference count
    // Keeps the item alive beyond its strip's reference.
    void InternalAddRef() { ++m_nRefCount; }
    // Drops a reference; the item deletes itself with the last one.
    void InternalRelease();

// Attributes
    // The manager the item belongs to; null once removed.
    CTiTabManager* GetTabManager() const { return m_pTabManager; }
    // The item's place in its manager (renumbered on every change).
    int GetIndex() const { return m_nIndex; }
    // True when the item is the manager's selected item.
    BOOL IsSelected() const;
    // True when the item is the manager's hot item.
    BOOL IsHighlighted() const;
    // The rectangle layout gave the tab, in the window's client coordinates.
    CRect GetRect() const { return m_rcItem; }
    void SetRect(const CRect& rc) { m_rcItem = rc; }
    // The tab's length along the strip, as layout set it.
    int GetButtonLength() const { return m_nButtonLength; }
    // The caption; a new one repositions the manager.
    void SetCaption(LPCTSTR lpszCaption);
    CString GetCaption() const { return m_strCaption; }
    // The icon's index in the manager's image list (-1: none); repositions the manager.
    void SetImageIndex(int nImage);
    int GetImageIndex() const { return m_nImage; }
    // A hidden tab takes no room and is never hit; repositions the manager.
    void SetVisible(BOOL bVisible);
    BOOL IsVisible() const { return m_bVisible; }
    // A disabled tab is drawn grey and never hit; repositions the manager.
    void SetEnabled(BOOL bEnabled);
    BOOL IsEnabled() const { return m_bEnabled; }
    // The text of the tab's tooltip; none when empty.
    void SetTooltip(LPCTSTR lpszTooltip) { m_strTooltip = lpszTooltip; }
    CString GetTooltip() const { return m_strTooltip; }
    // A COLORREF or a TiTabOneNoteColor marker; redraws the manager.
    void SetColor(COLORREF clr);
    COLORREF GetColor() const { return m_clrItem; }
    // The window of the tab's page (not owned).
    void SetHandle(HWND hWnd) { m_hWnd = hWnd; }
    HWND GetHandle() const { return m_hWnd; }
    // A value of the caller's.
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD_PTR GetData() const { return m_dwData; }

// Operations
    // Makes the item the manager's selected one.
    void Select();
    // Deletes the item from its manager.
    void Remove();

protected:
    ~CTiTabManagerItem() override = default;

private:
    void Reposition();

    int m_nButtonLength = 0;
    int m_nImage = -1;
    int m_nIndex = -1;
    BOOL m_bEnabled = TRUE;
    BOOL m_bVisible = TRUE;
    HWND m_hWnd = nullptr;
    DWORD_PTR m_dwData = 0;
    CRect m_rcItem;
    CString m_strCaption;
    CString m_strTooltip;
    COLORREF m_clrItem = 0;
    CTiTabManager* m_pTabManager = nullptr;
    int m_nRefCount = 1;
};

// A button at the far end of the strip: scroll back (0), scroll forward (1)
// or close (2). Held down, a button acts every 20 ms; released over itself it
// counts as a click.
class AFX_EXT_CLASS CTiTabManagerNavigateButton
{
    friend class CTiTabManager;
    friend class CTiTabPaintManager;

public:
    // Ids of the three buttons.
    enum { idBack = 0, idForward = 1, idClose = 2 };
    // Show modes: hidden, shown when needed, always shown and reserved in the layout.
    enum { showNever = 0, showWhenNeeded = 1, showAlways = 2 };

    CTiTabManagerNavigateButton(CTiTabManager* pManager, UINT nID, int nShowMode);
    virtual ~CTiTabManagerNavigateButton() = default;
    CTiTabManagerNavigateButton(const CTiTabManagerNavigateButton&) = delete;
    CTiTabManagerNavigateButton& operator=(const CTiTabManagerNavigateButton&) = delete;

// Attributes
    // idBack, idForward or idClose.
    UINT GetID() const { return m_nID; }
    CTiTabManager* GetTabManager() const { return m_pManager; }
    // showNever, showWhenNeeded or showAlways; takes effect at the next layout.
    void SetShowMode(int nShowMode) { m_nShowMode = nShowMode; }
    int GetShowMode() const { return m_nShowMode; }
    // 14 by 15 pixels.
    CSize GetSize() const { return m_size; }
    // Empty while the button is hidden.
    CRect GetRect() const { return m_rcButton; }
    // Whether the button can act now (set by layout), is held down, is under the mouse.
    BOOL IsEnabled() const { return m_bEnabled; }
    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHighlighted() const { return m_bHighlighted; }

// Operations
    // Places the button at the far end of rc and takes its room from rc (none when hidden).
    virtual void Reposition(CRect& rc);
    // Background by the colour set, then the glyph by the visual manager.
    void Draw(CDC* pDC);
    // The pressed loop: runs the action every 20 ms while held, and once more
    // when released over the button. Nothing while another window has the
    // capture or the button is disabled.
    void PerformClick(HWND hWnd, CPoint pt);

protected:
    // The button's action: bTick for each 20 ms while held, else the click.
    virtual void OnExecute(BOOL bTick) = 0;
    // The glyph inside rc, in the colour the colour set chose.
    virtual void DrawEntry(CDC* pDC, CRect rc) = 0;
    // Whether a button shown when needed is shown; nAvailable is the room
    // along the strip from the header's start to the button's far end.
    virtual BOOL IsNeeded(int nAvailable) const { return TRUE; }
    // Whether the button can act, worked out during layout.
    virtual BOOL CalcEnabled(int nAvailable) const { return TRUE; }
    // The state word the visual manager draws the glyph in.
    DWORD GetGlyphState() const;

    CTiTabManager* m_pManager;
    UINT m_nID;
    int m_nShowMode;
    CSize m_size = CSize(14, 15);
    CRect m_rcButton;
    BOOL m_bEnabled = TRUE;
    BOOL m_bPressed = FALSE;
    BOOL m_bHighlighted = FALSE;

private:
    // Sets the pressed state, redrawing on a change.
    void SetPressed(BOOL bPressed);
};

// The model of a strip of tabs; a window class derives from it and supplies
// the paint manager, redrawing and icons.
class AFX_EXT_CLASS CTiTabManager : public CTiTabManagerAtom
{
    friend class CTiTabPaintManager;
    friend class CTiTabManagerNavigateButton;

public:
    CTiTabManager();
    ~CTiTabManager() override;
    CTiTabManager(const CTiTabManager&) = delete;
    CTiTabManager& operator=(const CTiTabManager&) = delete;

// Attributes: items
    // The number of items, hidden ones included.
    int GetItemCount() const { return static_cast<int>(m_arrItems.GetSize()); }
    // The item at an index, or null.
    CTiTabManagerItem* GetItem(int nIndex) const;
    // The selected item's index, or -1.
    int GetCurSel() const { return m_pSelected ? m_pSelected->GetIndex() : -1; }
    // The selected item, or null.
    CTiTabManagerItem* GetSelectedItem() const { return m_pSelected; }
    // The hot item (hot tracking), or null.
    CTiTabManagerItem* GetHighlightedItem() const { return m_pHighlighted; }
    // The sum of the items' lengths along the strip.
    int GetItemsLength() const;

// Attributes: geometry (valid after Reposition)
    // The scroll offset of the strip: 0 or negative.
    int GetHeaderOffset() const { return m_nHeaderOffset; }
    // Stores min(nOffset, 0) and repositions when that changes.
    void SetHeaderOffset(int nOffset);
    // True for strips on top and at the bottom.
    BOOL IsHorizontalPosition() const;
    // The width for top and bottom strips, the height for left and right ones.
    int GetRectLength(const CRect& rc) const { return IsHorizontalPosition() ? rc.Width() : rc.Height(); }
    // The whole strip, the area of the selected page, and the band of the tabs
    // (cut back before the navigate buttons).
    CRect GetControlRect() const { return m_rcControl; }
    CRect GetClientRect() const { return m_rcClient; }
    CRect GetHeaderRect() const { return m_rcHeader; }
    // An inactive strip draws its texts in the inactive colour.
    void SetActive(BOOL bActive);
    BOOL IsActive() const { return m_bActive; }
    // Button length (Fixed layout) and height, and the minimum and maximum (0: none).
    void SetItemMetrics(CSize szButton, CSize szMin = CSize(0, 0), CSize szMax = CSize(0, 0));

// Attributes: navigate buttons
    // The button with an id (CTiTabManagerNavigateButton::idBack ...), or null.
    CTiTabManagerNavigateButton* FindNavigateButton(UINT nID) const;
    // The buttons in their order (back, forward, close), or null past the end.
    CTiTabManagerNavigateButton* GetNavigateButton(int nIndex) const;
    // Three.
    int GetNavigateButtonCount() const { return static_cast<int>(m_arrNavigateButtons.GetSize()); }

// Attributes: look (kept in the paint manager; each change repositions)
    // The paint manager's layout, appearance style and colour style.
    TiTabLayoutStyle GetLayout();
    TiTabAppearanceStyle GetAppearance();
    TiTabColorStyle GetColor();
    // The side of the page the tabs lie on.
    void SetPosition(TiTabPosition position);
    void SetLayoutStyle(TiTabLayoutStyle layout);
    // Icons on or off.
    void ShowIcons(BOOL bShow);
    // The paint manager's appearance set (by style, with its default colours, or given) and colour set.
    CTiTabPaintManager::CAppearanceSet* SetAppearance(TiTabAppearanceStyle style);
    CTiTabPaintManager::CAppearanceSet* SetAppearanceSet(CTiTabPaintManager::CAppearanceSet* pSet);
    CTiTabPaintManager::CAppearanceSet* GetAppearanceSet();
    CTiTabPaintManager::CColorSet* SetColor(TiTabColorStyle style);
    CTiTabPaintManager::CColorSet* SetColorSet(CTiTabPaintManager::CColorSet* pSet);
    CTiTabPaintManager::CColorSet* GetColorSet();

// Operations
    // Removes and releases the item at nIndex; a selected item passes the
    // selection to the one that took its place (or the last). FALSE for an
    // index out of range.
    BOOL DeleteItem(int nIndex);
    // Removes and releases every item.
    void DeleteAllItems();
    // Moves an item of this strip to nIndex.
    void MoveItem(CTiTabManagerItem* pItem, int nIndex);
    // Selects the item at nIndex, kept inside the items; none without items.
    void SetCurSel(int nIndex);
    // Scrolls the strip until the item is inside the header.
    void EnsureVisible(CTiTabManagerItem* pItem);
    // The enabled, visible item at a point of the header, or null.
    CTiTabManagerItem* HitTest(CPoint pt) const;
    // A left button press at pt: a navigate button takes over, else (unless
    // bButtonsOnly) the item is clicked or dragged. TRUE when something was hit.
    BOOL PerformClick(HWND hWnd, CPoint pt, BOOL bButtonsOnly = FALSE);
    // The mouse moved to pt ((-1, -1): it left): hot item and button highlights.
    void PerformMouseMove(HWND hWnd, CPoint pt);
    // Describes the item's tooltip in pTI (its text malloc'ed, for the caller
    // to free); the item's index, or -1 when it has no tooltip.
    INT_PTR PerformToolHitTest(HWND hWnd, CTiTabManagerItem* pItem, TOOLINFO* pTI) const;

// Overridables
    // Lays the strip out again and redraws it.
    virtual void Reposition() = 0;
    // The caption, icon index and tooltip shown for an item: the item's own.
    virtual CString GetItemCaption(CTiTabManagerItem* pItem);
    virtual int GetItemIcon(CTiTabManagerItem* pItem);
    // The item's colour, with TiTabOneNoteColor markers turned into colours.
    virtual COLORREF GetItemColor(CTiTabManagerItem* pItem);
    virtual CString GetItemTooltip(CTiTabManagerItem* pItem);
    // Renumbers the items and repositions.
    virtual void OnItemsChanged();
    // Selects pItem (null: none), repositions and scrolls it into view.
    virtual void SetSelectedItem(CTiTabManagerItem* pItem);
    // The metrics SetItemMetrics stored; a null pointer skips that one.
    virtual void GetItemMetrics(CSize* pszButton, CSize* pszMin, CSize* pszMax);
    // The paint manager that lays the strip out and paints it.
    virtual CTiTabPaintManager* GetPaintManager() = 0;
    // Replaces the paint manager; the base does nothing.
    virtual void SetPaintManager(CTiTabPaintManager* pPaintManager);
    // Paints the strip again (without a new layout).
    virtual void RedrawControl() = 0;
    // True when dragging a tab moves it along the strip.
    virtual BOOL IsAllowReorder() { return m_bAllowReorder; }
    virtual void SetAllowReorder(BOOL bAllow) { m_bAllowReorder = bAllow; }
    // The paint manager's static frame option.
    virtual BOOL IsDrawStaticFrame();
    // Without an item: whether icons are shown (size may become the icon size).
    // With one: whether it has an icon, and with bDraw the icon drawn at pt.
    virtual BOOL DrawIcon(CDC* pDC, CPoint pt, CTiTabManagerItem* pItem, BOOL bDraw, CSize& size) = 0;
    // The paint manager's position.
    virtual TiTabPosition GetPosition();
    // A click on an item: selects it.
    virtual void OnItemClick(CTiTabManagerItem* pItem);
    // Drags pItem along the strip while the left button is held.
    virtual void ReOrder(HWND hWnd, CPoint pt, CTiTabManagerItem* pItem);
    // A navigate button was clicked; the base does nothing.
    virtual void OnNavigateButtonClick(UINT nID);
    // True while a button is held or a tab dragged: hover changes wait.
    virtual BOOL IsMouseLocked() { return m_bMouseLocked; }
    // A property of the paint manager changed: reposition.
    void OnPropertyChanged() override;

protected:
    // Inserts pItem (a new item when null) at nIndex (appended when out of
    // range), gives it the next of the eight tints; the item.
    CTiTabManagerItem* AddItem(int nIndex, CTiTabManagerItem* pItem = nullptr);

private:
    // Asks for WM_MOUSELEAVE when the mouse leaves the window.
    static void TrackMouseLeave(HWND hWnd);
    // The client point of the cursor.
    static CPoint GetCursorClientPos(HWND hWnd);

    CTiTabManagerItem* m_pSelected = nullptr;
    CTiTabManagerItem* m_pHighlighted = nullptr;
    int m_nHeaderOffset = 0;
    BOOL m_bActive = TRUE;
    CSize m_szButton = CSize(70, 18);
    CSize m_szButtonMin;
    CSize m_szButtonMax;
    CRect m_rcHeader;
    CRect m_rcControl;
    CRect m_rcClient;
    CArray<CTiTabManagerItem*, CTiTabManagerItem*> m_arrItems;
    CArray<CTiTabManagerNavigateButton*, CTiTabManagerNavigateButton*> m_arrNavigateButtons;
    int m_nItemColor = 0;
    BOOL m_bAllowReorder = FALSE;
    BOOL m_bMouseLocked = FALSE;
};
