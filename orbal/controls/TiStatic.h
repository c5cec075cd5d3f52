// TiStatic.h - the library's static control: the framework's static with the
// window base, a click notification to the parent and flicker-free painting
// for the classes built on it.
//
// Classes: CTiStatic. Messages: WM_TI_STATIC_CLICK.
//
// A plain CTiStatic paints as the platform's static control. A class derived
// from it paints its client area off screen:
// the surface is filled with the button-face colour, OnDraw paints on it and
// the result reaches the window in one copy.
#pragma once

#include <afxwin.h>

#include <typeinfo>

#include "windows/TiWndBase.h"

// Sent to the parent when a CTiStatic gets a left-button release:
// wParam the static's window handle, lParam its control id.
#define WM_TI_STATIC_CLICK 0x2B1A

// A static control with the window base, a click notification and OnDraw.
class AFX_EXT_CLASS CTiStatic : public CStatic, public CTiWndBase
{
    DECLARE_DYNAMIC(CTiStatic)
public:
    CTiStatic();
    ~CTiStatic() override;

// Attributes
    // The notify style (SS_NOTIFY): the static receives the mouse.
    void EnableNotify(BOOL bEnable = TRUE);
    // The sunken edge (WS_EX_STATICEDGE).
    void SetSunken(BOOL bSunken = TRUE);
    // A one-pixel border (WS_BORDER).
    void SetBorder(BOOL bBorder = TRUE);

// Operations
    // Creates the window; it is set up (PreSubclassWindow) once it exists, after WM_CREATE.
    using CStatic::CreateEx;
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr) override;

// Overridables
    // Paints the client rectangle rect of a derived class into the off-screen pDC; draws nothing here.
    virtual void OnDraw(CDC* pDC, const CRect& rect);

// Message map and handlers
protected:
    // Takes the window's font into the window base; a plain CTiStatic switches the notify style on.
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

// Implementation
protected:
    // True while CreateEx is making the window: PreSubclassWindow waits for WM_CREATE.
    BOOL IsCreating() const { return m_bCreating; }
    // True for a class built on CTiStatic, which paints through OnDraw.
    BOOL IsDrawnByOnDraw() const { return typeid(*this) != typeid(CTiStatic); }
    // Fills pDC with the button face and calls OnDraw; then copies it to the window's paint DC.
    void PaintOffScreen();

private:
    BOOL m_bCreating = FALSE;
};
