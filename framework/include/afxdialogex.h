// afxdialogex.h - CDialogEx, the dialog class that generated dialog programs
// derive from: a CDialog that may paint its own background colour or picture.
#pragma once

#include "afxwin.h"

class AFX_FRAMEWORK_API CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx();
    // Names the template for DoModal, as CDialog does.
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParent = nullptr);
    explicit CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialogEx() override;

// Attributes
    // Where SetBackgroundImage puts its picture: repeated over the whole
    // client area, or once in a corner.
    enum BackgroundLocation { BACKGR_TILE, BACKGR_TOPLEFT, BACKGR_TOPRIGHT, BACKGR_BOTTOMLEFT, BACKGR_BOTTOMRIGHT };

    // Paints the background, and behind static texts, check boxes and radio
    // buttons, in color; (COLORREF)-1 gives the system's dialog colour back.
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    // Draws the bitmap over the background; null removes the picture. With
    // bAutoDestroy the dialog deletes the bitmap when it is replaced or the
    // dialog goes; otherwise the caller keeps it alive meanwhile.
    void SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location = BACKGR_TILE, BOOL bAutoDestroy = TRUE,
                            BOOL bRepaint = TRUE);
    // The same with a bitmap resource found through the resource chain; FALSE
    // when there is none.
    BOOL SetBackgroundImage(UINT uiBmpResId, BackgroundLocation location = BACKGR_TILE, BOOL bRepaint = TRUE);

// Message handlers
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

// Implementation
protected:
    COLORREF m_clrBackground = (COLORREF)-1;
    CBrush m_brBackground;
    HBITMAP m_hBackgroundImage = nullptr;
    BackgroundLocation m_backgroundLocation = BACKGR_TILE;
    BOOL m_bAutoDestroyImage = FALSE;

    void DrawBackgroundImage(CDC* pDC);
    void ReleaseBackgroundImage();

    DECLARE_MESSAGE_MAP()
};
