// DialogEx.cpp - CDialogEx: a dialog with a background colour or picture of
// its own.
#include "afxdialogex.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogEx::CDialogEx() = default;

CDialogEx::CDialogEx(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {}

CDialogEx::CDialogEx(LPCTSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd) {}

// Releasing the image deletes the bitmap only when the dialog owns it. The brush member frees its
// own handle through the CGdiObject destructor.
CDialogEx::~CDialogEx() { ReleaseBackgroundImage(); }

void CDialogEx::SetBackgroundColor(COLORREF color, BOOL bRepaint)
{
    m_brBackground.DeleteObject();
    m_clrBackground = color;
    // (COLORREF)-1 means no colour. The old brush is gone and no new one is made, so OnEraseBkgnd
    // and OnCtlColor fall back to default painting.
    if (color != (COLORREF)-1)
        m_brBackground.CreateSolidBrush(color);
    // Repainting is skipped until the window exists. RDW_ALLCHILDREN also repaints the controls so
    // their colours follow the new background.
    if (bRepaint && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDialogEx::SetBackgroundImage(HBITMAP hBitmap, BackgroundLocation location, BOOL bAutoDestroy, BOOL bRepaint)
{
    // Passing the handle already held does not release it, so setting the same image again cannot
    // delete the bitmap that is about to be kept.
    if (hBitmap != m_hBackgroundImage)
        ReleaseBackgroundImage();
    m_hBackgroundImage = hBitmap;
    m_backgroundLocation = location;
    // A null image owns nothing, so the flag stays FALSE and ReleaseBackgroundImage has nothing to
    // delete.
    m_bAutoDestroyImage = hBitmap != nullptr && bAutoDestroy;
    if (bRepaint && m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL CDialogEx::SetBackgroundImage(UINT uiBmpResId, BackgroundLocation location, BOOL bRepaint)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(uiBmpResId))
        return FALSE;
    // Detach hands the loaded bitmap to the dialog, so the local CBitmap's destructor leaves it
    // alone. Auto-destroy TRUE makes ReleaseBackgroundImage delete it later.
    SetBackgroundImage(static_cast<HBITMAP>(bitmap.Detach()), location, TRUE, bRepaint);
    return TRUE;
}

void CDialogEx::ReleaseBackgroundImage()
{
    if (m_bAutoDestroyImage && m_hBackgroundImage != nullptr)
        ::DeleteObject(m_hBackgroundImage);
    m_hBackgroundImage = nullptr;
    m_bAutoDestroyImage = FALSE;
}

BOOL CDialogEx::OnEraseBkgnd(CDC* pDC)
{
    if (m_brBackground.GetSafeHandle() == nullptr && m_hBackgroundImage == nullptr)
        return CDialog::OnEraseBkgnd(pDC);
    if (m_brBackground.GetSafeHandle() != nullptr) {
        CRect rect;
        GetClientRect(&rect);
        pDC->FillRect(&rect, &m_brBackground);
    } else {
        // An image with no colour is drawn over the default background that Default() paints.
        Default();
    }
    DrawBackgroundImage(pDC);
    return TRUE;
}

void CDialogEx::DrawBackgroundImage(CDC* pDC)
{
    BITMAP bm = {};
    // GetObject supplies the pixel size. A failed query or a bitmap with no width or height draws
    // nothing.
    if (m_hBackgroundImage == nullptr || ::GetObjectW(m_hBackgroundImage, sizeof(bm), &bm) == 0 ||
        bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    CDC dcImage;
    if (!dcImage.CreateCompatibleDC(pDC))
        return;
    HGDIOBJ hOld = dcImage.SelectObject(m_hBackgroundImage);
    // Tiles start at the client origin and step by the bitmap size until they pass the right and
    // bottom edges. For example, a 250x100 client and a 100x40 bitmap give x 0,100,200 and y
    // 0,40,80: nine blits, with the outer ones clipped.
    if (m_backgroundLocation == BACKGR_TILE) {
        for (int y = 0; y < client.bottom; y += bm.bmHeight) {
            for (int x = 0; x < client.right; x += bm.bmWidth)
                pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
        }
    } else {
        // Locations not tested here draw at (0,0). BACKGR_BOTTOMRIGHT with a 300x200 client and a
        // 100x50 bitmap draws at (200,150).
        const bool bRight = m_backgroundLocation == BACKGR_TOPRIGHT || m_backgroundLocation == BACKGR_BOTTOMRIGHT;
        const bool bBottom = m_backgroundLocation == BACKGR_BOTTOMLEFT || m_backgroundLocation == BACKGR_BOTTOMRIGHT;
        pDC->BitBlt(bRight ? client.right - bm.bmWidth : 0, bBottom ? client.bottom - bm.bmHeight : 0, bm.bmWidth,
                    bm.bmHeight, &dcImage, 0, 0, SRCCOPY);
    }
    // The original bitmap goes back into the memory DC before its destructor deletes it, so the
    // dialog's bitmap is not left selected there.
    dcImage.SelectObject(hOld);
}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // A control that colours itself keeps its say.
    LRESULT lResult = 0;
    // ReflectLastMsg offers the message to the child control first. If the child answers, its
    // brush is returned unchanged.
    if (pWnd != nullptr && pWnd->m_hWnd != m_hWnd && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    // Only the dialog face, static text and buttons take the dialog's brush, and SetBkColor makes
    // the text background match it. Other control kinds get the default handling.
    if (m_brBackground.GetSafeHandle() != nullptr &&
        (nCtlColor == CTLCOLOR_DLG || nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_BTN)) {
        pDC->SetBkColor(m_clrBackground);
        return static_cast<HBRUSH>(m_brBackground.GetSafeHandle());
    }
    return reinterpret_cast<HBRUSH>(Default());
}
