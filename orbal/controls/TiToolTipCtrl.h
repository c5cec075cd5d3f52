// TiToolTipCtrl.h - the library's owner-painted tooltip: a bold label over
// the tip text with a separator line, an image beside them, a plain, gradient
// or themed background, rounded corners, a drop shadow, its own size and a
// position kept inside the work area, and tips the caller shows anywhere.
//
// Classes: CTiToolTipCtrl.
//
// The tip is the platform's tooltip window (tooltips_class32); the tool
// operations that touch a tool's text keep the image map in step.
//
// Images belong to tip texts, not to tools: the image map goes from a text to
// an index of the tip's image list, and renaming a tool through
// UpdateTipText carries its image over to the new text.
//
// Three switches are shared by every tip of the process: rounded corners
// (off), drop shadow (off) and the visual theme (on: the background, the
// separator and the text colour come from the current visual manager).
#pragma once

#include <afxcmn.h>
#include <afxcoll.h>

#include "draw/TiDCScope.h"
#include "draw/TiImageAbet.h"

#include <memory>

// Depth in pixels of the drop shadow on the right and bottom of a tip.
#define TI_TOOLTIP_SHADOW   3

// An owner-painted tooltip with label, separator and image.
class AFX_EXT_CLASS CTiToolTipCtrl : public CToolTipCtrl
{
    DECLARE_DYNAMIC(CTiToolTipCtrl)
public:
    CTiToolTipCtrl();
    ~CTiToolTipCtrl() override;

// Attributes
    // The pictures of the tips; the image list's image size is the one laid out.
    CTiImageListAbet& GetImageAbet() { return m_imageList; }
    // Side flags (TI_ALIGN_...) placing the image by the text; 4 or 8 put it
    // beside the text, 1 or 2 above or below. Default 4 (left).
    void SetImageAlign(UINT nAlign) { m_nImageAlign = nAlign; }
    UINT GetImageAlign() const { return m_nImageAlign; }
    // Whether a label is drawn at all (on by default).
    void EnableLabel(BOOL bEnable = TRUE) { m_bLabel = bEnable; }
    BOOL IsEnableLabel() const { return m_bLabel; }
    // The bold title line shown above the text (empty: none).
    void SetLabelText(LPCTSTR lpszLabel) { m_strLabel = lpszLabel; }
    const CString& GetLabelText() const { return m_strLabel; }
    // The text shown last, by the platform or by ShowToolTip.
    const CString& GetToolTipText() const { return m_strTipText; }
    // The label's colour; TI_CLR_NONE (the default) takes the text colour.
    void SetLabelColor(COLORREF clr) { m_clrLabel = clr; }
    COLORREF GetLabelColor() const { return m_clrLabel; }
    // The far end of the background gradient (white by default); TI_CLR_NONE paints a solid background.
    void SetGradientEndColor(COLORREF clr) { m_clrGradientEnd = clr; }
    COLORREF GetGradientEndColor() const { return m_clrGradientEnd; }
    // The gradient's direction: TRUE (the default) from the end colour at the top down, FALSE from the left.
    void SetGradientWay(BOOL bWay) { m_bGradientWay = bWay != FALSE; }
    BOOL GetGradientWay() const { return m_bGradientWay; }
    // Images beside the texts that have one.
    void EnableImage(BOOL bEnable = TRUE) { m_bImage = bEnable; }
    BOOL IsEnableImage() const { return m_bImage; }
    // The label in weight 700 (on) or 400.
    void EnableBoldLabel(BOOL bEnable = TRUE) { m_bBoldLabel = bEnable; }
    BOOL IsEnableBoldLabel() const { return m_bBoldLabel; }
    // The line under the label.
    void EnableSeparator(BOOL bEnable = TRUE) { m_bSeparator = bEnable; }
    BOOL IsEnableSeparator() const { return m_bSeparator; }
    // Tips shown by ShowToolTip capture the mouse and close on the next click or key.
    void EnableCaptureMode(BOOL bEnable = TRUE) { m_bCaptureMode = bEnable; }
    BOOL IsEnableCaptureMode() const { return m_bCaptureMode; }
    // Balloon tips (TTS_BALLOON), which the platform paints and places itself.
    void EnableBallonToolTip(BOOL bEnable = TRUE);
    BOOL IsBallonToolTip() const { return m_bBalloon; }

    // Process-wide switches (user-interface thread).
    static void EnableRounded(BOOL bEnable = TRUE) { s_bRounded = bEnable != FALSE; }
    static BOOL IsRounded() { return s_bRounded; }
    static void EnableShadow(BOOL bEnable = TRUE) { s_bShadow = bEnable != FALSE; }
    static BOOL IsShadow() { return s_bShadow; }
    static void EnableVisualTheme(BOOL bEnable = TRUE) { s_bVisualTheme = bEnable != FALSE; }
    static BOOL IsVisualTheme() { return s_bVisualTheme; }

// Operations
    // Creates the tip window owned by pParentWnd (may be null); non-zero on success.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwExStyle = 0);
    // Layering on, with a constant alpha of nPercent (0-100), or off; FALSE when the platform refused.
    BOOL SetLayeredWnd(BOOL bEnable, int nPercent = 100);

    // Adds a tool (nIDTool 0: the window pWnd itself, else an area of pWnd)
    // and records nImage for its text; FALSE when the platform refuses the tool.
    BOOL AddToolEx(CWnd* pWnd, LPCTSTR lpszText, int nImage = -1, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    // The same with the text from a string resource found along the resource chain.
    BOOL AddToolEx(CWnd* pWnd, UINT nIDText, int nImage = -1, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    // A tool without an image.
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    // Forgets the tool's image and deletes the tool.
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    // Gives the tool a new text; its image goes with it.
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);

    // Records (or replaces) the image of a tip text; an empty text is ignored, -1 forgets the image.
    void SetToolImage(LPCTSTR lpszText, int nImage);
    // The same for the text of a tool.
    void SetToolImage(CWnd* pWnd, UINT_PTR nIDTool, int nImage);
    // The image of a tip text or of a tool's text, or -1.
    int GetToolImage(LPCTSTR lpszText) const;
    int GetToolImage(CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    // Forgets the image of a tip text; the map's storage goes with its last entry.
    void DelToolImage(LPCTSTR lpszText);
    // The number of texts that have an image.
    int GetToolImageCount() const { return static_cast<int>(m_mapImages.GetCount()); }

    // Shows the tip at the top-left of rect (screen coordinates) with a text,
    // a label and an image (-1: none recorded here), sized by CalculateWndSize
    // for rect (a rectangle of no width: as wide as the text needs). With
    // bNotShow only the size is worked out. Returns the window size.
    CSize ShowToolTip(LPCTSTR lpszText, const CRect& rect, LPCTSTR lpszLabel = nullptr, int nImage = -1,
                      BOOL bNotShow = FALSE);
    // The same at a point.
    CSize ShowToolTip(LPCTSTR lpszText, CPoint point, LPCTSTR lpszLabel = nullptr, int nImage = -1,
                      BOOL bNotShow = FALSE);
    // Hides the tip and gives up the capture of a capture-mode tip.
    void HideToolTip();

// Overridables
    // The window size for a label and a text laid out in rect (screen or
    // client coordinates; only its width matters, 0 meaning "as the text needs").
    virtual CSize CalculateWndSize(CDC* pDC, CRect rect, LPCTSTR lpszLabel, LPCTSTR lpszText);
    // Where a tip of this size goes near the cursor inside the work area;
    // TRUE when it had to move from where the window is now.
    virtual BOOL CalculatePopupPos(CPoint& ptPos, CSize size);
    // The background and border over rect.
    virtual void DrawBack(CDC* pDC, const CRect& rect);
    // Image nImage of the image list at rect.
    virtual void DrawImage(CDC* pDC, const CRect& rect, int nImage);
    // The line under the label from nLeft to nRight at y.
    virtual void DrawSeparator(CDC* pDC, int nLeft, int nRight, int y);
    // Draws (or with bCalc measures) the label in rect; its width and height, (0, 0) for none.
    virtual CSize DrawLabel(CDC* pDC, CRect rect, LPCTSTR lpszLabel, BOOL bCalc);
    // Draws (or with bCalc measures) the text in rect; its width and height.
    virtual CSize DrawTipText(CDC* pDC, CRect rect, LPCTSTR lpszText, BOOL bCalc);

// Message map and handlers
protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnShow(NMHDR* pNMHDR, LRESULT* pResult);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // The whole tip into pDC over rect (the client rectangle).
    void DrawToolTip(CDC* pDC, const CRect& rect);
    // The tip's margins (TTM_GETMARGIN).
    CRect GetMargins() const;
    // The colour of tip text: the visual manager's with the theme, else the tip's own.
    COLORREF GetDrawTextColor() const;
    // The tip's own font (the default GUI font when it has none).
    HFONT GetTipFont() const;
    // The image size laid out for a text: the list's image size when the text
    // has an image, images are on and the list holds one; else 0 by 0.
    CSize GetLayoutImageSize(LPCTSTR lpszText) const;
    // The window region: a rounded rectangle over cx by cy, or none.
    void ApplyRoundRegion(CSize size);
    // Ends a capture-mode show: hides the tip, releases the capture, removes the key hook.
    void EndCapture();

    CTiImageListAbet m_imageList;
    UINT m_nImageAlign = 4;
    HWND m_hWndOwner = nullptr;
    CString m_strLabel;
    CString m_strTipText;
    BOOL m_bLabel = TRUE;
    BOOL m_bImage = TRUE;
    BOOL m_bBalloon = FALSE;
    BOOL m_bBoldLabel = TRUE;
    BOOL m_bSeparator = TRUE;
    bool m_bGradientWay = true;
    BOOL m_bCaptureMode = FALSE;
    COLORREF m_clrLabel = 0xFFFFFFFF;
    COLORREF m_clrGradientEnd = RGB(255, 255, 255);
    CMap<CString, LPCTSTR, int, int> m_mapImages;

private:
    // What was on the screen under the tip before it was shown, for the shadow.
    std::unique_ptr<CTiMemDC> m_pBackdrop;
    CRect m_rectBackdrop;
    BOOL m_bCaptured = FALSE;          // a capture-mode show is under way

    static bool s_bRounded;
    static bool s_bShadow;
    static bool s_bVisualTheme;
};
