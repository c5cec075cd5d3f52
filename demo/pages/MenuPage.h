// MenuPage.h - the showcase page of owner-drawn menus and shadows: a painted
// menu bar whose drop-downs are CTiMenu menus with icons from a toolbar
// resource, and a small window that casts a shadow.
//
// Classes: CShadowSample, CMenuPage.
#pragma once

#include <Orbal.h>

#include "ShowcasePages.h"

// A small floating card that casts a shadow through CTiShadowWndManager.
class CShadowSample : public CWnd
{
public:
    // Creates the card (hidden) owned by pOwner.
    BOOL Create(CWnd* pOwner);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};

// The gallery's "Menus" tab.
class CMenuPage : public CShowcasePage
{
public:
    CString GetTitle() const override { return _T("Menus"); }
    CString GetSlug() const override { return _T("menus"); }
    UINT GetTemplateId() const override { return 0; }
    // Made from an empty child-dialog template in memory; nIDTemplate is not used.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    // The gallery shows a drop-down open, then the shadowed window.
    int GetGalleryStates() const override { return 2; }
    CString ShowGalleryState(int nState) override;
    // Captures the screen over the main window, so the open menu and the
    // shadow (windows of their own) are in the picture.
    BOOL WriteGalleryShot(HWND hMain, LPCTSTR lpszPath) override;

    // Opens drop-down nItem (0 File, 1 Edit, 2 View) under its bar item; the command chosen.
    UINT OpenMenu(int nItem);
    // Shows or hides the shadowed card.
    void ShowShadowSample(BOOL bShow);
    CTiMenu& GetMenu() { return m_menu; }

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();
    LRESULT OnMenuChar(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC* pDC, const CRect& rect);
    CRect BarItemRect(int nItem) const;
    CRect ShadowLinkRect() const;
    CRect ModeLinkRect() const;
    static VOID CALLBACK GalleryTimer(HWND hWnd, UINT message, UINT_PTR nID, DWORD dwTime);

    CTiMenu m_menu;
    CShadowSample m_sample;
    CFont m_font;
    CFont m_boldFont;
    int m_nOpenItem = -1;
    BOOL m_bSnapshotShadow = FALSE;
    // The gallery's capture of an open menu.
    CString m_strShotPath;
    int m_nShotTicks = 0;
    BOOL m_bShotWritten = FALSE;
};
