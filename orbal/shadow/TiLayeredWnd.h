// TiLayeredWnd.h - switching a window's layered style and its constant
// alpha or colour key.
//
// Classes: CTiLayeredWnd.
#pragma once

#include <afxwin.h>

#ifndef WS_EX_LAYERED
#define WS_EX_LAYERED 0x00080000
#endif

// The platform's SetLayeredWindowAttributes, as the class calls it.
typedef BOOL(WINAPI* TiSetLayeredWindowAttributesProc)(HWND, COLORREF, BYTE, DWORD);

// Static helpers over the platform's layered windows (looked up on first use).
class AFX_EXT_CLASS CTiLayeredWnd
{
public:
    // Adds or removes WS_EX_LAYERED when the window's style differs; TRUE when it changed.
    static BOOL EnableWndLayered(HWND hWnd, BOOL bLayered);
    // Sets the window's colour key and an alpha of nPercent (0-100, taken
    // into range) of opaque; dwFlags LWA_COLORKEY and/or LWA_ALPHA. FALSE
    // where the platform has no layered windows or refuses.
    static BOOL LayeredWnd(HWND hWnd, int nPercent, COLORREF clrKey, DWORD dwFlags);
    // The alpha LayeredWnd uses for a percentage.
    static BYTE PercentToAlpha(int nPercent);
    // True when the platform offers SetLayeredWindowAttributes.
    static BOOL IsLayeredSupported() { return GetSetLayeredWindowAttributes() != nullptr; }

private:
    static TiSetLayeredWindowAttributesProc GetSetLayeredWindowAttributes();
};
