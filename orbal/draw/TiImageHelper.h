// TiImageHelper.h - loading cursors and icons from the resource chain or from
// files, and the window region of a picture.
//
// Classes: CTiImageHelper.
//
// Every handle returned here belongs to the caller, who destroys it
// (DestroyCursor / DestroyIcon / DeleteObject).
#pragma once

#include <afx.h>

// Static image loaders.
class AFX_EXT_CLASS CTiImageHelper
{
public:
    virtual ~CTiImageHelper() = default;

    // A cursor resource found along the resource chain, or with LR_LOADFROMFILE a
    // cursor file (.cur or .ani); cx, cy 0 take the cursor's own size. Null on failure.
    static HCURSOR LoadCursorW(LPCTSTR lpszName, int cx = 0, int cy = 0, UINT fuLoad = LR_DEFAULTCOLOR);
    static HCURSOR LoadCursorW(UINT nID, int cx = 0, int cy = 0, UINT fuLoad = LR_DEFAULTCOLOR);
    // An animated cursor resource (type RT_ANICURSOR) found along the resource chain.
    static HCURSOR LoadAniCursor(UINT nID);
    // An icon resource found along the resource chain, or with LR_LOADFROMFILE an
    // icon file; cx, cy 0 take the icon's own size. Null on failure.
    static HICON LoadIconW(LPCTSTR lpszName, int cx = 0, int cy = 0, UINT fuLoad = LR_DEFAULTCOLOR);
    static HICON LoadIconW(UINT nID, int cx = 0, int cy = 0, UINT fuLoad = LR_DEFAULTCOLOR);
    // The region of the bitmap's pixels that differ from clrTransparent (bLeaveOut)
    // or that have it (!bLeaveOut), built from runs of pixels row by row. Null for
    // a null bitmap.
    static HRGN GetBitmapRgn(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bLeaveOut = TRUE);
};
