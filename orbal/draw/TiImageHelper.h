// TiImageHelper.h - loading cursors, icons and bitmaps from the resource
// chain or from files, icons as bitmaps, image lists cut from bitmap strips,
// and the window region of a picture.
//
// Classes: CTiImageHelper.
//
// Every handle returned here belongs to the caller, who destroys it
// (DestroyCursor / DestroyIcon / DeleteObject).
#pragma once

#include <afxwin.h>

class CImageList;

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
    // A bitmap resource found along the resource chain, or with LR_LOADFROMFILE
    // a bitmap file; cx, cy 0 take the bitmap's own size. Null on failure.
    static HBITMAP LoadBitmapW(LPCTSTR lpszName, int cx = 0, int cy = 0, UINT fuLoad = LR_DEFAULTCOLOR);
    static HBITMAP LoadBitmapW(UINT nID, int cx = 0, int cy = 0, UINT fuLoad = LR_DEFAULTCOLOR);
    // A bitmap compatible with the display, cx by cy (0: the icon's own width
    // or height), filled with clrBack (left as it is for TI_CLR_NONE) with the
    // icon drawn at its top-left corner. Null for a null icon.
    static HBITMAP IconToBitmap(HICON hIcon, COLORREF clrBack, int cx = 0, int cy = 0);
    // Adds the images of a bitmap strip or grid to the list, row by row from
    // the top and left to right in each row. Images are cx by cy (0, or more
    // than the bitmap, meaning the bitmap's width or height); pixels of
    // clrTransparent become transparent unless it is TI_CLR_NONE. A list without
    // a handle is first created for that size and the bitmap's colour depth.
    // The bitmap stays the caller's and is not changed. Returns the number of
    // images added.
    static int ImageListFromBit(CImageList* pImageList, HBITMAP hBitmap, int cx, int cy,
                                COLORREF clrTransparent = RGB(255, 0, 255));
    // The same from a bitmap resource found along the resource chain.
    static int ImageListFromBit(CImageList* pImageList, UINT nIDBitmap, int cx, int cy,
                                COLORREF clrTransparent = RGB(255, 0, 255));
    // The same from a picture file (see CTiBitmap::LoadImageEx).
    static int ImageListFromBit(CImageList* pImageList, LPCTSTR lpszFileName, int cx, int cy,
                                COLORREF clrTransparent = RGB(255, 0, 255));
    // The size of image nIndex of the list; 0 by 0 when there is no such image.
    static CSize GetImageListSize(CImageList* pImageList, int nIndex = 0);
    // The region of the bitmap's pixels that differ from clrTransparent (bLeaveOut)
    // or that have it (!bLeaveOut), built from runs of pixels row by row. Null for
    // a null bitmap.
    static HRGN GetBitmapRgn(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bLeaveOut = TRUE);
};
