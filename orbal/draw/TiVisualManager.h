// TiVisualManager.h - the table of drawing operations through which every
// control of the library paints its standard parts, and the process-wide
// instance that controls ask for.
//
// Classes: CTiVisualManager.
//
// Controls never paint buttons, check marks, drop buttons, sliders, progress
// bars, splitters, tool tips, list and header backgrounds, flat tabs, menus,
// popups or caption bars themselves: they call the current manager
// (GetInstance) with a rectangle and a state word (TI_STATE_... bits). An
// application changes the whole look by installing a derived class with
// SetVisual; operations built on other operations call them through the
// virtual table, so overriding one basic operation changes every compound
// one. Colours come from the control palette (the CTiWndBase base: text and
// background colour per state index), a list palette, four flag colours and
// the colour theme's slots.
//
// Sections of CTiVisualManager:
//   1. Instance management      GetInstance, SetVisual, DestroyInstance, CreateVisualManager
//   2. Icons and basic shapes   OnUpdateSystemColors ... DrawSeparatorLine
//   3. Buttons and marks        DrawBtnBack ... DrawCheckPushLike
//   4. Bars and sliders         DrawPrcBack ... DrawToolTipSeparator
//   5. Lists, tabs and menus    DrawExpandBox ... DrawMenuItemBack
//   6. Colour sources           GetThemeColor, GetLightColor, Shade (after the operations)
#pragma once

#include <afxcmn.h>

#include "TiGdiHelper.h"
#include "windows/TiWndBase.h"

// DrawStyleIcon styles.
#define TI_ICON_STYLE_NORMAL    0x00
#define TI_ICON_STYLE_SHADOW    0x02     // a grey shadow copy at (2, 2), the icon above it
#define TI_ICON_STYLE_GRAY      0x04
#define TI_ICON_STYLE_FADE25    0x08
#define TI_ICON_STYLE_FADE50    0x10
#define TI_ICON_STYLE_FADE75    0x20

// DrawButtonIcon flags choosing the style by state.
#define TI_ICON_HOT_FADE25      0x40     // hot: faded by 25 %
#define TI_ICON_COLD_GRAY       0x80     // not hot: grey
#define TI_ICON_COLD_FADE25     0x100    // not hot: faded by 25, 50 or 75 %
#define TI_ICON_COLD_FADE50     0x200
#define TI_ICON_COLD_FADE75     0x400

// DrawFlatTabCtrlButton arrows.
#define TI_TABBUTTON_RIGHT      0
#define TI_TABBUTTON_RIGHT_END  1
#define TI_TABBUTTON_LEFT       512
#define TI_TABBUTTON_LEFT_END   513

// The library's table of paint operations; derive and override to restyle.
class AFX_EXT_CLASS CTiVisualManager : public CObject, public CTiWndBase
{
    DECLARE_DYNCREATE(CTiVisualManager)
public:
    // With bNotShared FALSE the new object becomes the current instance when
    // there is none (it stays the application's: the library never deletes it).
    explicit CTiVisualManager(BOOL bNotShared = FALSE);
    ~CTiVisualManager() override;

// 1. Instance management (user-interface thread)
    // The current manager, created on first use: an object of the class given
    // to SetVisual, else a CTiVisualManager. Never null.
    static CTiVisualManager* GetInstance();
    // Makes pClass (null: CTiVisualManager) the kind that GetInstance creates
    // and lets the current instance go: deleted when the library created it,
    // forgotten when the application did. A class not derived from
    // CTiVisualManager is ignored.
    static void SetVisual(CRuntimeClass* pClass);
    // The same with the manager's class; the object itself is not installed.
    static void SetVisual(CTiVisualManager* pManager);
    // Deletes the current instance; with bAutoOnly only one the library created.
    static void DestroyInstance(BOOL bAutoOnly = FALSE);
    // True when the library created this instance and may delete it.
    BOOL IsAutoDestroy() const { return m_bAutoDestroy; }

// Attributes
    // The box in which drop-button arrows are drawn (7 by 4).
    CSize GetArrowBoxSize() const { return m_sizeArrowBox; }
    // Background colours for list items (index by state as in CTiWndBase).
    CTiWndBase& GetListPalette() { return m_listPalette; }
    COLORREF GetCheckColor() const { return m_clrCheck; }
    COLORREF GetCheckFaceColor() const { return m_clrCheckFace; }
    COLORREF GetChannelColor() const { return m_clrChannel; }
    COLORREF GetBarColor() const { return m_clrBar; }

// 2. Icons and basic shapes
    // Resets the flag colours and both palettes from the colour theme.
    virtual void OnUpdateSystemColors();
    // Has pWnd's parent paint its background into pDC under pWnd; the parent's answer.
    virtual LRESULT DrawParentBackground(CWnd* pWnd, CDC* pDC, LPCRECT lpRect = nullptr);
    // The icon at pt in a TI_ICON_STYLE_... style (size 0: its own size).
    virtual void DrawStyleIcon(CDC* pDC, CPoint pt, CSize size, HICON hIcon, UINT nStyle);
    // The icon in the style that the state and TI_ICON_... flags choose.
    virtual void DrawButtonIcon(CDC* pDC, CPoint pt, CSize size, HICON hIcon, DWORD dwState, UINT nFlags);
    // An item's icon: the same choice as DrawButtonIcon.
    virtual void DrawItemIcon(CDC* pDC, CPoint pt, CSize size, HICON hIcon, DWORD dwState, UINT nFlags);
    // A solid fill.
    virtual void FillSolid(CDC* pDC, const CRect& rect, COLORREF clr);
    // A banded gradient from a (left or top) to b.
    virtual void GradientFill(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz = TRUE,
                              BOOL bReverse = FALSE);
    // A one-pixel frame: top and left in clrTopLeft, bottom and right in
    // clrBottomRight (TI_CLR_NONE: clrTopLeft too).
    virtual void DrawBorder(CDC* pDC, const CRect& rect, COLORREF clrTopLeft, COLORREF clrBottomRight = TI_CLR_NONE);
    // FillSolid, then DrawBorder.
    virtual void Rectangle(CDC* pDC, const CRect& rect, COLORREF clrFill, COLORREF clrTopLeft,
                           COLORREF clrBottomRight = TI_CLR_NONE);
    // A close cross of two-pixel diagonals; returns its colour.
    virtual COLORREF DrawCloseFlag(CDC* pDC, const CRect& rect, DWORD dwState);
    // An arrowhead (TI_DIRECTION_...) in the close cross's colour; returns it.
    virtual COLORREF DrawDropArrow(CDC* pDC, const CRect& rect, DWORD dwState, int nDirection);
    // The insertion mark of a drag: a line across rect at its top (or bottom)
    // with wedges at both ends; TI_CLR_NONE draws black.
    virtual void DrawDragFlag(CDC* pDC, const CRect& rect, BOOL bBottom, COLORREF clr);
    // A header's sort arrow.
    virtual void DrawSortArrow(CDC* pDC, const CRect& rect, DWORD dwState, int nDirection);
    // A separator along the top (orientation 1 or 2) or the left edge; style 2 is etched.
    virtual void DrawSeparatorLine(CDC* pDC, const CRect& rect, int nStyle, int nOrientation);

// 3. Buttons and marks
    // The glossy button face. lpContent is the owner's content (rounding)
    // rectangle; this manager does not need it.
    virtual void DrawBtnBack(CDC* pDC, const CRect& rect, DWORD dwState, LPCRECT lpContent = nullptr);
    // A flat face in pColors[0] normal, [1] hot, [2] pressed, [3] disabled, framed 30 % darker.
    virtual void DrawFlatBtnBack(CDC* pDC, const CRect& rect, DWORD dwState, const COLORREF* pColors,
                                 LPCRECT lpContent = nullptr);
    // A button's text in the state's text colour; the DrawText result.
    virtual int DrawBtnText(CDC* pDC, const CRect& rect, LPCTSTR lpszText, DWORD dwState, UINT nFormat);
    // A check box face with its mark.
    virtual void DrawCheckFlag(CDC* pDC, const CRect& rect, int nCheck, DWORD dwState);
    // A radio button face with its dot.
    virtual void DrawRadioFlag(CDC* pDC, const CRect& rect, int nCheck, DWORD dwState);
    // A push-like check box: a button face, pressed while checked.
    virtual void DrawCheckPushLike(CDC* pDC, const CRect& rect, BOOL bChecked, DWORD dwState,
                                   LPCRECT lpContent = nullptr);

// 4. Bars and sliders
    // A progress bar at nPos of nLower..nUpper. An empty range draws no bar; a
    // position outside the range is taken as its nearest end.
    virtual void DrawPrcBack(CDC* pDC, const CRect& rect, BOOL bHorz, int nLower, int nUpper, int nPos);
    // A splitter bar with an optional button (arrow TI_DIRECTION_..., 0 none);
    // clr TI_CLR_NONE takes theme slot 30.
    virtual void DrawSplitterCtrl(CDC* pDC, const CRect& rect, BOOL bVertical, const CRect& rectButton, int nArrow,
                                  DWORD dwArrowState, BOOL bFramed, COLORREF clr);
    // A slider thumb; nTickSide 0 has no tip, 1 a tip at the top (left), others at the bottom (right).
    virtual void DrawSliderThumb(CDC* pDC, const CRect& rect, BOOL bVertical, int nTickSide, DWORD dwState);
    // A slider's background.
    virtual void DrawSliderBack(CDC* pDC, const CRect& rect, DWORD dwState);
    // A slider's channel.
    virtual void DrawSliderChannel(CDC* pDC, const CRect& rect, BOOL bVertical);
    // A tool tip's background.
    virtual void DrawToolTipBack(CDC* pDC, const CRect& rect);
    // A one-pixel line across a tool tip at y.
    virtual void DrawToolTipSeparator(CDC* pDC, int nLeft, int nRight, int y);

// 5. Lists, tabs and menus
    // A tree's expand box: a minus, or a plus when not expanded.
    virtual void DrawExpandBox(CDC* pDC, const CRect& rect, BOOL bExpanded, DWORD dwState);
    // A combo box's drop button with its arrow (bFlat draws the same).
    virtual void DrawDropBtn(CDC* pDC, const CRect& rect, DWORD dwState, int nDirection, BOOL bFlat);
    // A list item's background in the list palette.
    virtual void DrawListItemBk(CDC* pDC, const CRect& rect, DWORD dwState);
    // Answers a header's layout request: its height from its font; TRUE.
    virtual BOOL HeaderCtrLayout(HDLAYOUT* pLayout, CWnd* pHeader);
    // A header item's background in clr (TI_CLR_NONE: the state's background colour).
    virtual void DrawHeadBack(CDC* pDC, const CRect& rect, COLORREF clr, DWORD dwState);
    // A trapezoid tab of a flat tab control with its text.
    virtual void DrawFlatTabCtrlTab(CDC* pDC, const CRect& rect, BOOL bActive, BOOL bBottom, LPCTSTR lpszText);
    // A scroll button of a flat tab control (TI_TABBUTTON_...).
    virtual void DrawFlatTabCtrlButton(CDC* pDC, const CRect& rect, DWORD dwState, int nArrow);
    // The gripper of a flat tab control.
    virtual void DrawFlatTabCtrlGripper(CDC* pDC, const CRect& rect);
    // A property list label: a gradient from clr to the light colour.
    virtual void DrawPropListLabelBack(CDC* pDC, const CRect& rect, COLORREF clr);
    // A popup notification's background with its grip.
    virtual void DrawPopupControlBack(CDC* pDC, const CRect& rect);
    // A caption bar's background inside a border of nBorder pixels.
    virtual void DrawCaptionBarBack(CDC* pDC, const CRect& rect, int nBorder);
    // The icon column of a menu.
    virtual void DrawMenuLeftBack(CDC* pDC, const CRect& rect);
    // A menu item's background for its state (selected, checked).
    virtual void DrawMenuItemBack(CDC* pDC, const CRect& rect, DWORD dwState);
    // The colour this manager uses for theme slot nSlot (menus read their text and frame colours here).
    COLORREF GetMenuColor(int nSlot) const { return GetThemeColor(nSlot); }

protected:
// 6. Colour sources: every operation above takes its colours through these,
// so that a manager can change the colours without redrawing the shapes.
    // Theme slot nSlot (CTiColorManager).
    virtual COLORREF GetThemeColor(int nSlot) const;
    // The light end of faces and gradients (white).
    virtual COLORREF GetLightColor() const;
    // clr with its lightness moved by nPercent (HLS_TRANSFORM).
    virtual COLORREF Shade(COLORREF clr, int nPercent) const;

    // Makes pClass's object the current instance, deleting the previous one
    // only when the library created it; null for a null or unsuitable class.
    static CTiVisualManager* CreateVisualManager(CRuntimeClass* pClass);

    BOOL m_bNotShared;
    BOOL m_bAutoDestroy = FALSE;
    CSize m_sizeArrowBox = CSize(7, 4);
    COLORREF m_clrCheck;            // check marks and radio dots
    COLORREF m_clrCheckFace;        // top of the check box face
    COLORREF m_clrChannel;          // slider channel and progress background
    COLORREF m_clrBar;              // progress bar
    CTiWndBase m_listPalette;

private:
    // The colours of a check or radio mark in a state.
    struct MarkColors
    {
        COLORREF faceTop, mark, frame;
        BOOL hot;
    };
    MarkColors GetMarkColors(DWORD dwState) const;
    void ResetColors();
    // The rectangle split in two mirrored gradients a to b and b to a.
    void SplitGradient(CDC* pDC, const CRect& rect, COLORREF a, COLORREF b, BOOL bHorz, int nSplitMode,
                       float fRatio);
    // The close cross's and drop arrow's colour for a state.
    COLORREF FlagColor(DWORD dwState) const;

    static CTiVisualManager* s_pInstance;
    static CRuntimeClass* s_pVisualClass;
};
