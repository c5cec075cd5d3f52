// TiWndBase.h - the mix-in that every window class of the library carries
// beside its framework window class.
//
// Classes: CTiWndBase. Enumerations: TiIndex.
//
// State word bits: TI_STATE_ENABLED 1, TI_STATE_FOCUSED 2, TI_STATE_SELECTED 4,
// TI_STATE_CHECKED 8, TI_STATE_HOVER 16, TI_STATE_DOWN 32. Colour index:
// 0 normal, 1 hot, 2 pressed, 3 disabled; 4 and 5 are for the controls' own use.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

#define TI_STATE_ENABLED    0x01
#define TI_STATE_FOCUSED    0x02
#define TI_STATE_SELECTED   0x04
#define TI_STATE_CHECKED    0x08
#define TI_STATE_HOVER      0x10
#define TI_STATE_DOWN       0x20

#define TI_COLOR_INDEXES    6

// The three per-state images or cursors of a window: normal, hot, pressed.
enum TiIndex
{
    TI_INDEX_NORMAL = 0,
    TI_INDEX_HOT = 1,
    TI_INDEX_PRESSED = 2,
};

// Font, text placement, colours per visual state, the state word, cursors,
// style switches and listener windows shared by every library window.
class AFX_EXT_CLASS CTiWndBase
{
public:
// Construction
    CTiWndBase();
    CTiWndBase(const CTiWndBase& other);
    virtual ~CTiWndBase();
    // Copies every field and the listeners; the cursors are duplicated.
    virtual CTiWndBase& operator=(const CTiWndBase& other);
    void Copy(const CTiWndBase& other);

// Attributes: text
    void SetTextOffset(int x, int y) { m_ptTextOffset = CPoint(x, y); }
    CPoint GetTextOffset() const { return m_ptTextOffset; }
    void SetTextFormat(UINT nFormat) { m_nTextFormat = nFormat; }
    UINT GetTextFormat() const { return m_nTextFormat; }
    // Copies the font's description.
    void tiSetFont(CFont& font);
    void tiSetFont(LOGFONTW& lf) { m_logFont = lf; }
    const LOGFONTW& tiGetLogFont() const { return m_logFont; }

// Attributes: colours by state index (0-5); other indexes are ignored or read as index 0
    void SetTextColor(COLORREF clr, int nIndex = 0);
    COLORREF GetTextColor(int nIndex = 0) const;
    void SetBkColor(COLORREF clr, int nIndex = 0);
    COLORREF GetBkColor(int nIndex = 0) const;
    // The six background colours themselves.
    COLORREF* GetBkColors() { return m_clrBk; }
    // Colours for painting in the state described by a state word.
    COLORREF GetDrawTextColor(DWORD dwState) const { return m_clrText[GetStateIndex(dwState)]; }
    COLORREF GetDrawBkColor(DWORD dwState) const { return m_clrBk[GetStateIndex(dwState)]; }
    // The colour index of a state word: pressed 2, selected or hovered 1, else 0; 3 when not enabled.
    static int GetStateIndex(DWORD dwState);
    // Resets the twelve colours to the theme's defaults.
    void InitColors();

// Attributes: switches
    void EnableText3D(BOOL bEnable = TRUE) { m_bText3D = bEnable != FALSE; }
    BOOL IsEnableText3D() const { return m_bText3D; }
    void SetBkTransparent(BOOL bTransparent = TRUE) { m_bBkTransparent = bTransparent != FALSE; }
    BOOL IsBkTransparent() const { return m_bBkTransparent; }
    void AutoPlacement(BOOL bAuto = TRUE) { m_bAutoPlacement = bAuto != FALSE; }
    BOOL IsAutoPlacement() const { return m_bAutoPlacement; }
    void SetThemeVisual(BOOL bTheme = TRUE) { m_bThemeVisual = bTheme != FALSE; }
    BOOL GetThemeVisual() const { return m_bThemeVisual; }
    void EnableShowFocus(BOOL bShow = TRUE) { m_bShowFocus = bShow != FALSE; }
    BOOL IsShowFocus() const { return m_bShowFocus; }
    void SetBackDrawMode(DWORD dwMode) { m_dwBackDrawMode = dwMode; }
    DWORD GetBackDrawMode() const { return m_dwBackDrawMode; }

// Attributes: the state word
    void SetMwState(DWORD dwState) { m_dwState = dwState; }
    DWORD GetMwState() const { return m_dwState; }
    // Sets (bOn) or clears the bits.
    void SetMwStateItem(DWORD dwBits, BOOL bOn);
    // True when any of the bits is set.
    BOOL GetMwStateItem(DWORD dwBits) const { return GetMwStateItem(m_dwState, dwBits); }
    static BOOL GetMwStateItem(DWORD dwState, DWORD dwBits) { return (dwState & dwBits) != 0; }
    void SetEnable(int nOn) { SetMwStateItem(TI_STATE_ENABLED, nOn); }
    void SetFocusState(int nOn) { SetMwStateItem(TI_STATE_FOCUSED, nOn); }
    void SetSelected(int nOn) { SetMwStateItem(TI_STATE_SELECTED, nOn); }
    void SetChecked(int nOn) { SetMwStateItem(TI_STATE_CHECKED, nOn); }
    void SetMouseHove(int nOn) { SetMwStateItem(TI_STATE_HOVER, nOn); }
    void SetMouseDown(int nOn) { SetMwStateItem(TI_STATE_DOWN, nOn); }
    BOOL GetEnable() const { return GetEnable(m_dwState); }
    BOOL IsFocusState() const { return IsFocusState(m_dwState); }
    BOOL IsSelected() const { return IsSelected(m_dwState); }
    BOOL IsChecked() const { return IsChecked(m_dwState); }
    BOOL IsMouseHove() const { return IsMouseHove(m_dwState); }
    BOOL IsMouseDown() const { return IsMouseDown(m_dwState); }
    static BOOL GetEnable(DWORD dwState) { return GetMwStateItem(dwState, TI_STATE_ENABLED); }
    static BOOL IsFocusState(DWORD dwState) { return GetMwStateItem(dwState, TI_STATE_FOCUSED); }
    static BOOL IsSelected(DWORD dwState) { return GetMwStateItem(dwState, TI_STATE_SELECTED); }
    static BOOL IsChecked(DWORD dwState) { return GetMwStateItem(dwState, TI_STATE_CHECKED); }
    static BOOL IsMouseHove(DWORD dwState) { return GetMwStateItem(dwState, TI_STATE_HOVER); }
    static BOOL IsMouseDown(DWORD dwState) { return GetMwStateItem(dwState, TI_STATE_DOWN); }

// Cursors (owned by this object; index 0-2)
    // Each destroys the cursor in that slot, then loads the new one; FALSE for a
    // zero id, an empty name, a null handle or a failed load (the slot is then empty).
    BOOL tiSetCursor(UINT nIDResource, int nIndex = TI_INDEX_NORMAL);
    BOOL tiSetCursor(LPCTSTR lpszFileName, int nIndex = TI_INDEX_NORMAL);
    BOOL tiSetCursor(HICON hCursor, int nIndex = TI_INDEX_NORMAL);
    BOOL tiSetAniCursor(UINT nIDResource, int nIndex = TI_INDEX_NORMAL);
    // The cursor in a slot, or null.
    HCURSOR tiGetCursor(int nIndex = TI_INDEX_NORMAL) const;
    // Destroys the three cursors.
    void FreeResources();

// Messages and listeners
    // Sends or posts only to a live window; 0 otherwise.
    static LRESULT tiSendMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    static LRESULT tiSendMessage(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    static BOOL tiPostMessage(HWND hWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    static BOOL tiPostMessage(CWnd* pWnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Appends a listener (duplicates allowed).
    void AddListener(HWND hWnd);
    // Removes the first entry equal to hWnd.
    void RemoveListener(HWND hWnd);
    int GetListenerCount() const { return static_cast<int>(m_listeners.GetSize()); }
    HWND GetListener(int nIndex) const { return m_listeners[nIndex]; }
    // Sends or posts to every listener in order; the bitwise OR of the results.
    LRESULT SendMessageToListeners(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessageToListeners(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Drawing
    // Text at (x, y) with a transparent background, with a 3D shadow when enabled.
    BOOL DrawTextW(CDC* pDC, int x, int y, LPCTSTR lpszText, COLORREF clrText, COLORREF clrShadow);
    // Text in rect with the given flags, with a 3D shadow offset (1, 1) when enabled.
    int DrawTextW(CDC* pDC, const CRect& rect, LPCTSTR lpszText, COLORREF clrText, COLORREF clrShadow,
                  UINT nFormat);

// Window helpers
    // Enables or disables the parent's children: those in pInclude when it is
    // given and not empty, else all; never those in pExclude.
    static void EnableGroupItem(CWnd* pParent, BOOL bEnable, const CUIntArray* pInclude = nullptr,
                                const CUIntArray* pExclude = nullptr);
    // Moves pWnd beside pReference inside the work area; returns the side flags used.
    static UINT MoveWndFromConsultAndDesktop(CWnd* pWnd, CWnd* pReference, UINT nFlags, int nGap = 0);

// Overridables
    // Save and restore placement; the base versions do nothing and return 0.
    virtual BOOL SavePlacement(const wchar_t* lpszSection);
    virtual BOOL LoadPlacement(const wchar_t* lpszSection);

protected:
    LOGFONTW m_logFont;
    CPoint m_ptTextOffset;
    HCURSOR m_hCursor[3];
    bool m_bText3D = false;
    bool m_bBkTransparent = false;
    bool m_bAutoPlacement = false;
    bool m_bThemeVisual = true;
    bool m_bShowFocus = false;
    DWORD m_dwBackDrawMode = 1;
    DWORD m_dwState = TI_STATE_ENABLED;
    UINT m_nTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    COLORREF m_clrText[TI_COLOR_INDEXES];
    COLORREF m_clrBk[TI_COLOR_INDEXES];
    CRect m_rectSpare;                      // kept for derived classes; copied, never read here
    CArray<HWND, HWND> m_listeners;

private:
    void ReplaceCursor(int nIndex, HCURSOR hCursor);
};
