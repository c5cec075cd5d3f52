// TiSkinDialog.h - the skinned dialog: a resizable dialog that draws its own
// frame, caption and caption buttons.
//
// Classes: CTiSkinDialog (with CTiSkinDialog::CCaptionWnd).
// Messages: WM_TI_SOFTBUTTONCLICK. Timers: TI_SKIN_HOVER_TIMER.
//
// The frame is a caption (a strip of skin images, or a colour gradient with
// the small icon) on top and thin borders on the other three sides; the top
// corners are rounded, or the whole window takes the shape of a background
// bitmap. Caption buttons are soft buttons (CTiSoftButtonEx) in window
// coordinates, driven by the non-client mouse messages: a click sends
// WM_TI_SOFTBUTTONCLICK to the dialog, whose handler calls OnBtnClose (id 1),
// OnBtnMaximize (2), OnBtnMinimize (4), OnBtnExtra1 (8), OnBtnExtra2 (16) or
// OnBtnOther.
//
// The skin is active when a skin image strip is set, a background shape is
// set, or UseSkinDialog asked for it; an inactive dialog behaves as a plain
// CTiResizeDialog. Images, background and buttons may be given before the
// window exists; the frame metrics are taken at creation.
//
// Shadows: OnAttachShadow is the one place where a skinned dialog takes its
// window shadow; the base does nothing.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "draw/TiDCScope.h"
#include "draw/TiImageAbet.h"
#include "skin/TiSoftButton.h"
#include "windows/TiResizeDialog.h"

// Sent to a skinned dialog when a caption button was clicked (the button, 0).
#define WM_TI_SOFTBUTTONCLICK 0x2B47

// Caption button ids with their own handlers.
#define TI_SKINBTN_CLOSE    1
#define TI_SKINBTN_MAXIMIZE 2
#define TI_SKINBTN_MINIMIZE 4
#define TI_SKINBTN_EXTRA1   8
#define TI_SKINBTN_EXTRA2   16

// Clears the caption buttons' hover once the mouse has left them.
#define TI_SKIN_HOVER_TIMER 231

// Indexes of the skin image strip.
#define TI_SKIN_CAPTION_LEFT        0
#define TI_SKIN_CAPTION_LEFT2       1
#define TI_SKIN_CAPTION_MIDDLE      2
#define TI_SKIN_CAPTION_RIGHT2      3
#define TI_SKIN_CAPTION_RIGHT       4
#define TI_SKIN_BORDER_LEFT         5
#define TI_SKIN_BORDER_RIGHT        6
#define TI_SKIN_BORDER_BOTTOM       7
#define TI_SKIN_CORNER_BOTTOMLEFT   8
#define TI_SKIN_CORNER_BOTTOMRIGHT  9

class AFX_EXT_CLASS CTiSkinDialog : public CTiResizeDialog
{
    DECLARE_DYNAMIC(CTiSkinDialog)
public:
    // The caption's text settings (font, colours, format, offset) and the skin images.
    class AFX_EXT_CLASS CCaptionWnd : public CTiWndBase
    {
    public:
        CCaptionWnd();
        // The skin image strip.
        CTiImageListAbet& GetImages() { return m_images; }
        const CTiImageListAbet& GetImages() const { return m_images; }

    private:
        CTiImageListAbet m_images;
    };

// Construction
    CTiSkinDialog();
    explicit CTiSkinDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CTiSkinDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CTiSkinDialog() override;
    // Sets the skin fields to their defaults.
    void InitSkinData();

// Attributes
    // Sets the caption height and whether the skin is drawn even without images.
    void UseSkinDialog(int nCaptionHeight, BOOL bUseSkin = TRUE);
    // True when the skin is active: skin images, a background shape or UseSkinDialog.
    BOOL ValidSkinDialog() const;
    // Ellipse size of the rounded top corners.
    void SetRoundMax(int nSize) { m_nRoundMax = nSize; }
    int GetRoundMax() const { return m_nRoundMax; }
    // Width of the left, right and bottom borders.
    void SetBordersMax(int nWidth) { m_nBorders = nWidth; }
    int GetBordersMax() const { return m_nBorders; }
    // Base colour of the gradient caption.
    void SetCaptionColor(COLORREF clr) { m_clrCaption = clr; }
    COLORREF GetCaptionColor() const { return m_clrCaption; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetPieceWidth() const { return m_nPieceWidth; }
    // The small icon of a gradient caption (the caller keeps it alive).
    void SetCaptionIcon(HICON hIcon) { m_hIcon = hIcon; }
    // The caption's text settings and skin images.
    CCaptionWnd& GetCaptionWnd() { return m_caption; }
    // The system frame (left, top, right, bottom thickness) measured at creation.
    CRect GetStandardFrame() const { return m_rcStandard; }
    // The caption buttons.
    CTiSoftButtonArrayManager& GetButtons() { return m_buttons; }

// Operations
    // Loads a strip of cx by cy skin images with clrMask transparent; the piece
    // width becomes cx and the caption height cy. FALSE when nothing was loaded.
    BOOL SetCaptionImage(UINT nIDBitmap, int cx, int cy, COLORREF clrMask = RGB(255, 0, 255));
    BOOL SetCaptionImage(LPCTSTR lpszFileName, int cx, int cy, COLORREF clrMask = RGB(255, 0, 255));
    // Shapes the window after a background bitmap: its pixels other than
    // clrTransparent. The caption height and piece width become 0. The bitmap
    // handle stays the caller's. FALSE (nothing changed) for a missing bitmap.
    BOOL SetSkinBackImage(HBITMAP hBitmap, COLORREF clrTransparent);
    BOOL SetSkinBackImage(UINT nIDBitmap, COLORREF clrTransparent);
    BOOL SetSkinBackImage(LPCTSTR lpszFileName, COLORREF clrTransparent);
    // A caption button with a state image strip (images nImageWidth wide:
    // normal, hot, pressed); the bitmap stays the caller's. Null for a missing bitmap.
    CTiSoftButtonEx* AddButton(UINT nID, HBITMAP hBitmap, int nImageWidth, UINT nAlign = TI_ALIGN_RIGHT,
                               COLORREF clrTransparent = RGB(255, 0, 255), CPoint ptOffset = CPoint(0, 0));
    CTiSoftButtonEx* AddButton(UINT nID, UINT nIDBitmap, int nImageWidth, UINT nAlign = TI_ALIGN_RIGHT,
                               COLORREF clrTransparent = RGB(255, 0, 255), CPoint ptOffset = CPoint(0, 0));
    CTiSoftButtonEx* AddButton(UINT nID, LPCTSTR lpszFileName, int nImageWidth, UINT nAlign = TI_ALIGN_RIGHT,
                               COLORREF clrTransparent = RGB(255, 0, 255), CPoint ptOffset = CPoint(0, 0));
    // Appends a button that the dialog then owns; returns it.
    CTiSoftButtonEx* AddButton(CTiSoftButtonEx* pButton);
    // The enabled button under a point in window coordinates, or null.
    CTiSoftButtonEx* GetButton(CPoint point) const;
    // The first button with the id, or null.
    CTiSoftButtonEx* GetButton(UINT nID) const;
    // Paints the whole frame now.
    void RepaintFrame();
    // True while the redraw worker of a caption press has not been joined.
    BOOL IsRedrawWorkerRunning() const { return m_redrawThread.joinable(); }

// Overridables
    // Handler of WM_TI_SOFTBUTTONCLICK: the button's command by its id.
    virtual LRESULT WmClickButton(WPARAM wParam, LPARAM lParam);
    // Redrawing on, and the window, its frame and its children repainted.
    virtual void RedrawWindowEx();
    virtual void OnBtnClose();
    virtual void OnBtnMaximize();
    virtual void OnBtnMinimize();
    virtual void OnBtnExtra1() {}
    virtual void OnBtnExtra2() {}
    virtual void OnBtnOther(UINT nID);
    // The whole window's look in rect (window coordinates) of pDC.
    virtual void DrawDialog(CDC* pDC, const CRect& rect);
    // The caption in rectCaption; the text goes into rectText.
    virtual void DrawCaption(CDC* pDC, const CRect& rectCaption, CRect rectText);
    virtual void DrawCaptionText(CDC* pDC, const CRect& rect);
    // The left, right and bottom borders of rect (the window below the caption).
    virtual void DrawBorders(CDC* pDC, const CRect& rect);
    // The background bitmap over rect.
    virtual void DrawBitmapBack(CDC* pDC, const CRect& rect);
    // rgn becomes rect with its two top corners rounded by an nWidth by nHeight ellipse.
    virtual BOOL CreateRoundRectRgn(CRgn& rgn, const CRect& rect, int nWidth, int nHeight);
    // Where a skinned dialog takes its window shadow, once its window exists; the base does nothing.
    virtual void OnAttachShadow() {}

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnNcPaint();
    BOOL OnNcActivate(BOOL bActive);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    void OnInitMenu(CMenu* pMenu);
    void OnPaint();
    UINT OnNcHitTest(CPoint point);
    void OnNcLButtonDown(UINT nHitTest, CPoint point);
    void OnNcLButtonUp(UINT nHitTest, CPoint point);
    void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnUndocumentedNcPaint(WPARAM wParam, LPARAM lParam);
    LRESULT OnRedrawWorker(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The caption mouse handling: nEvent 32 down, 64 move, 128 up; TRUE when the message was consumed.
    virtual BOOL _OnNcMouseStatus(int nEvent, UINT nHitTest, CPoint point);

    COLORREF m_clrCaption;
    int m_nRoundMax;
    int m_nBorders;
    BOOL m_bNeedRedraw;
    int m_nPieceWidth;
    int m_nCaptionHeight;
    CRect m_rcStandard;
    BOOL m_bUseSkin;
    CCaptionWnd m_caption;
    CTiSoftButtonArrayManager m_buttons;
    CTiBitmapAbet m_back;           // the background bitmap
    HICON m_hIcon;
    CRgn m_rgnShape;                // our copy of the shape; the window gets its own

private:
    // Hands the window a copy of the shape region, or a new rounded one for cx by cy.
    void ApplyWindowRegion(int cx, int cy);
    // The point in window coordinates.
    CPoint ToWindow(CPoint ptScreen) const;
    // Starts the redraw worker of a caption press, after joining an earlier one.
    void StartRedrawWorker();
    void JoinRedrawWorker();
    // Restarts the hover timer while a caption button is still hovered.
    void WatchHover();

    BOOL m_bFrameMeasured = FALSE;  // the standard frame was measured at creation
    std::thread m_redrawThread;
    std::atomic<bool> m_bStopRedraw{false};
    // The off-screen caption, kept between paints of the same size.
    std::unique_ptr<CTiMemDC> m_pCaptionBuffer;
    // The caption font, made from the caption object's description.
    CFont m_captionFont;
    LOGFONTW m_lfCaptionMade{};
};
