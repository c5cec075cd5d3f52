// TiSoftButton.h - soft buttons: windowless buttons that live inside an owner
// window (a caption, a bar, a popup, a button control) and are painted and fed
// mouse events by that owner.
//
// Classes: CTiSoftButton, CTiSoftButtonEx, CTiSoftFlatButton, CTiSoftCheckBox,
// CTiSoftShrinkButton, CTiSoftCloseButton, CTiSoftButtonArrayManager.
// Enumerations: TiSoftButtonStyle, TiSoftButtonEvent.
//
// A soft button's rectangle is in its owner's coordinates (window coordinates
// for caption buttons, client coordinates elsewhere). The state word of the
// CTiWndBase part says enabled (1), focused (2), checked (8), hovered (16) and
// pressed (32). The owner calls the three mouse steps, or hands its mouse
// events to a CTiSoftButtonArrayManager, and paints each button with OnDraw;
// a click is a release over the button that was pressed.
#pragma once

#include <afxwin.h>

#include "draw/TiGdiHelper.h"
#include "draw/TiImageAbet.h"
#include "windows/TiWndBase.h"

// What a soft button looks and measures like.
enum TiSoftButtonStyle
{
    TI_SOFTBTN_PUSH = 0,        // a push button
    TI_SOFTBTN_CHECKBOX = 1,    // a check box (CTiSoftCheckBox)
    TI_SOFTBTN_LINK = 3,        // a link: the name is measured underlined
};

// The mouse events CheckButtonState hands to the buttons.
enum TiSoftButtonEvent
{
    TI_SOFTBTN_EVENT_UP = 16,
    TI_SOFTBTN_EVENT_DOWN = 32,
    TI_SOFTBTN_EVENT_MOVE = 64,
};

class CTiSoftButton;

// Paints a whole soft button instead of its own drawing steps.
typedef void (*TiSoftButtonPainter)(CDC* pDC, CTiSoftButton* pButton);

// The state images of a soft button: an image strip that counts its changes,
// so that the button knows when the icons it took out of it are stale.
class AFX_EXT_CLASS CTiSoftImageList : public CTiImageListAbet
{
public:
    void ImageEnding() override { ++m_nVersion; }
    // Grows by one with every change of the held images.
    UINT GetVersion() const { return m_nVersion; }

private:
    UINT m_nVersion = 0;
};

// A windowless button: rectangle, name, state images and state word.
class AFX_EXT_CLASS CTiSoftButton : public CTiWndBase
{
public:
// Construction
    explicit CTiSoftButton(UINT nID = 0);
    CTiSoftButton(const CTiSoftButton& other);
    ~CTiSoftButton() override;
    // Copies the window base, the images and every field; the icon cache is not shared.
    virtual CTiSoftButton& operator=(const CTiSoftButton& other);
    using CTiWndBase::operator=;
    using CTiWndBase::DrawTextW;

// Attributes
    void SetName(LPCTSTR lpszName) { m_strName = lpszName ? lpszName : _T(""); }
    CString GetName() const { return m_strName; }
    void SetID(UINT nID) { m_nID = nID; }
    UINT GetID() const { return m_nID; }
    void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
    DWORD_PTR GetData() const { return m_dwData; }
    // The rectangle in the owner's coordinates.
    void SetRect(const CRect& rect) { m_rect = rect; }
    CRect GetRect() const { return m_rect; }
    // A non-zero width or height replaces the measured one.
    void SetDefaultSize(CSize size) { m_sizeDefault = size; }
    CSize GetDefaultSize() const { return m_sizeDefault; }
    // The content margin: shrinks the rectangle on every side before the
    // content is placed, and is the gap between image and text.
    void SetLimit(CSize size) { m_sizeLimit = size; }
    CSize GetLimit() const { return m_sizeLimit; }
    void SetTextBold(BOOL bBold = TRUE) { m_bTextBold = bBold != FALSE; }
    BOOL IsTextBold() const { return m_bTextBold; }
    // With it on, the face shows only while hovered or pressed.
    void SetWithoutBack(BOOL bOn = TRUE) { m_bWithoutBack = bOn != FALSE; }
    BOOL IsWithoutBack() const { return m_bWithoutBack; }
    void SetBorder(BOOL bOn = TRUE) { m_bBorder = bOn != FALSE; }
    BOOL IsBorder() const { return m_bBorder; }
    // The rounding rectangle handed to the visual manager as the face's content rectangle.
    void SetRound(const CRect& rect) { m_rectRound = rect; }
    CRect GetRound() const { return m_rectRound; }
    // Draws the name in the window base's state colours instead of through the visual manager.
    void EnableSwarajTextColor(BOOL bOn = TRUE) { m_bOwnTextColor = bOn != FALSE; }
    BOOL IsSwarajTextColor() const { return m_bOwnTextColor; }
    // Paints a background at all (on by default).
    void EnableDrawBack(BOOL bOn = TRUE) { m_bDrawBack = bOn != FALSE; }
    BOOL IsDrawBack() const { return m_bDrawBack; }
    // The separator drawn at the left edge: 0 none, 1 plain, 2 etched.
    void SetLineType(int nType) { m_nLineType = nType; }
    int GetLineType() const { return m_nLineType; }
    // The button style (TiSoftButtonStyle).
    void SetWndStyle(TiSoftButtonStyle style) { m_style = style; }
    TiSoftButtonStyle GetWndStyle() const { return m_style; }
    // A menu button draws a drop arrow; nAlign also becomes the image alignment.
    void SetIsMenuButton(BOOL bOn, UINT nAlign = 36);
    BOOL IsMenuButton() const { return m_bMenuButton; }
    // Paints the whole button instead of the drawing steps (null: the steps).
    void SetPainter(TiSoftButtonPainter pfnPaint) { m_pfnPaint = pfnPaint; }
    // The state images and how they are placed.
    CTiImageListAbet& GetImageAbet() { return m_images; }
    const CTiImageListAbet& GetImageAbet() const { return m_images; }

// Operations
    // True when the button is enabled and the point lies in its rectangle.
    BOOL HitTest(CPoint point) const;
    // Clears hovered and pressed and invalidates the rectangle in pWnd; TRUE when that changed the state.
    BOOL ResetButton(CWnd* pWnd);
    // Invalidates the button's rectangle in pWnd (its client coordinates).
    void Invalidate(CWnd* pWnd) const;

// Overridables
    // Sets the size of one state image.
    virtual void ContentToImage(CSize size);
    // Measures the height (nExtra added) into the rectangle; returns it.
    virtual int CalculateHeight(int nExtra);
    // Measures the width (nExtra added) into the rectangle; returns it.
    virtual int CalculateWidth(int nExtra);
    // Paints the button; pWnd is the owner (may be null).
    virtual void OnDraw(CDC* pDC, CWnd* pWnd);
    // The mouse steps: each returns whether the state changed and then invalidates the rectangle in pWnd.
    virtual BOOL _tiMouseLUp(CPoint point, CWnd* pWnd);
    virtual BOOL _tiMouseLDown(CPoint point, CWnd* pWnd);
    virtual BOOL _tiMouseMove(CPoint point, CWnd* pWnd);
    // True right after a release over the button that this button's press began.
    virtual BOOL _tiClickButton();
    // The side flags of the drop arrow for an image alignment.
    virtual UINT GetMenuFlagAlign(UINT nImageAlign);
    // The face (or the owner's background under it).
    virtual void DrawBack(CDC* pDC, const CRect& rect, CWnd* pWnd);
    // The state's image in the box.
    virtual void DrawImage(CDC* pDC, const CRect& rect);
    // The name in the rectangle.
    virtual void DrawTextW(CDC* pDC, const CRect& rect);
    // The separator along the left edge.
    virtual void DrawFrontalLine(CDC* pDC, const CRect& rect);

protected:
    // The font to draw and measure the name with: the window base's, bold when asked.
    CFont* GetDrawFont(BOOL bUnderline = FALSE);
    // True when the font is bold, either by the switch or by its own weight.
    BOOL IsDrawBold() const;
    // The icon of state image nImage, taken out of the image list once and kept.
    HICON GetStateIcon(int nImage);
    void FreeIcons();
    // Marks the state change from dwOld and invalidates; the common tail of the mouse steps.
    BOOL StateChanged(DWORD dwOld, CWnd* pWnd) const;

    CTiSoftImageList m_images;
    CString m_strName;
    UINT m_nID = 0;
    DWORD_PTR m_dwData = 0;
    CRect m_rect;
    bool m_bDrawBack = true;
    bool m_bWithoutBack = false;
    bool m_bBorder = false;
    bool m_bTextBold = false;
    bool m_bOwnTextColor = false;
    bool m_bMenuButton = false;
    int m_nLineType = 0;
    CSize m_sizeDefault = CSize(0, 0);
    CSize m_sizeLimit = CSize(0, 0);
    CRect m_rectRound;
    TiSoftButtonStyle m_style = TI_SOFTBTN_PUSH;
    TiSoftButtonPainter m_pfnPaint = nullptr;

private:
    bool m_bPressReleased = false;      // the last release ended a press of this button
    // The icons taken out of the image list, by image index, for the list version they came from.
    struct IconCache
    {
        int nImage = -1;
        HICON hIcon = nullptr;
    };
    IconCache m_icons[3];
    HIMAGELIST m_hIconList = nullptr;
    UINT m_nIconVersion = 0;
    // The font made from the window base's description.
    CFont m_font;
    LOGFONTW m_lfMade{};
};

// A caption or bar button: a soft button with an alignment and an offset for the layout.
class AFX_EXT_CLASS CTiSoftButtonEx : public CTiSoftButton
{
public:
    explicit CTiSoftButtonEx(UINT nID = 0) : CTiSoftButton(nID) {}

    // The side the layout puts the button on (TI_ALIGN_TOP, _BOTTOM, _LEFT or _RIGHT).
    void SetButtonAlign(UINT nAlign) { m_nAlign = nAlign; }
    UINT GetButtonAlign() const { return m_nAlign; }
    // The gap from the previous button (dx) and from the edge (dy), or the other way for top and bottom.
    void SetButtonOffset(CPoint pt) { m_ptOffset = pt; }
    CPoint GetButtonOffset() const { return m_ptOffset; }

protected:
    UINT m_nAlign = TI_ALIGN_RIGHT;
    CPoint m_ptOffset = CPoint(0, 0);
};

// A soft button with a flat face in the window base's background colours.
class AFX_EXT_CLASS CTiSoftFlatButton : public CTiSoftButtonEx
{
public:
    explicit CTiSoftFlatButton(UINT nID = 0);
    void DrawBack(CDC* pDC, const CRect& rect, CWnd* pWnd) override;
};

// A push-like check box: a flat face that looks pressed while checked, a bold centred name.
class AFX_EXT_CLASS CTiSoftCheckBox : public CTiSoftButtonEx
{
public:
    explicit CTiSoftCheckBox(UINT nID = 0);
    void DrawBack(CDC* pDC, const CRect& rect, CWnd* pWnd) override;
    void DrawTextW(CDC* pDC, const CRect& rect) override;
    using CTiWndBase::DrawTextW;
};

// Two stacked chevrons pointing up (expanded clear) or down (expanded set).
class AFX_EXT_CLASS CTiSoftShrinkButton : public CTiSoftButtonEx
{
public:
    explicit CTiSoftShrinkButton(UINT nID = 0, BOOL bExpanded = FALSE);
    void SetExpanded(BOOL bExpanded) { m_bExpanded = bExpanded != FALSE; }
    BOOL IsExpanded() const { return m_bExpanded; }
    void DrawTextW(CDC* pDC, const CRect& rect) override;
    using CTiWndBase::DrawTextW;

private:
    bool m_bExpanded;
};

// A drawn close cross instead of a name.
class AFX_EXT_CLASS CTiSoftCloseButton : public CTiSoftButtonEx
{
public:
    explicit CTiSoftCloseButton(UINT nID = 0);
    void DrawTextW(CDC* pDC, const CRect& rect) override;
    using CTiWndBase::DrawTextW;
};

// An ordered set of soft buttons that it owns: lays them out in a rectangle,
// hit-tests them, hands them mouse events and paints them.
class AFX_EXT_CLASS CTiSoftButtonArrayManager
{
public:
    CTiSoftButtonArrayManager() = default;
    virtual ~CTiSoftButtonArrayManager();
    CTiSoftButtonArrayManager(const CTiSoftButtonArrayManager&) = delete;
    CTiSoftButtonArrayManager& operator=(const CTiSoftButtonArrayManager&) = delete;

    // Appends a button, which the manager then owns; null is ignored.
    void AddButton(CTiSoftButtonEx* pButton);
    // Deletes the first button with the id; FALSE when there is none.
    BOOL RemoveButton(UINT nID);
    // Deletes every button.
    void RemoveAllButton();
    int GetButtonCount() const { return static_cast<int>(m_buttons.GetSize()); }
    // The button at an index, or null.
    CTiSoftButtonEx* GetButton(int nIndex) const;
    // The first button whose HitTest is true at the point, or null.
    CTiSoftButtonEx* GetButton(CPoint point) const;
    // The first button with the id, or null.
    CTiSoftButtonEx* GetButtonByID(UINT nID) const;
    // Paints every button in order.
    void DrawButton(CDC* pDC, CWnd* pWnd);
    // Lays the buttons out by their alignment and offset inside rect; returns what is left.
    virtual CRect AdjustButton(const CRect& rect);
    // Hands a TiSoftButtonEvent to every button; a click stores its button in
    // pClicked and returns at once with bit 1 set. Otherwise whether any state changed.
    virtual BOOL CheckButtonState(CPoint point, int nEvent, CTiSoftButtonEx*& pClicked, CWnd* pWnd);

private:
    CArray<CTiSoftButtonEx*, CTiSoftButtonEx*> m_buttons;
};
