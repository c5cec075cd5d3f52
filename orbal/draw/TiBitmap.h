// TiBitmap.h - the library's bitmap object: a framework bitmap that can load
// any picture file the platform's picture loader reads.
//
// Classes: CTiBitmap.
#pragma once

#include <afxwin.h>

// A framework bitmap with a picture-file loader.
class AFX_EXT_CLASS CTiBitmap : public CBitmap
{
    DECLARE_DYNAMIC(CTiBitmap)
public:
    CTiBitmap() = default;
    ~CTiBitmap() override = default;

    // Replaces the bitmap with the picture in a file (BMP, GIF, JPEG, PNG, ICO,
    // as far as the platform reads them), drawn into a 32-bit DIB section of its
    // own size. Where the picture is transparent, clrBack shows (white when it
    // is TI_CLR_NONE), so that a transparent colour given here can later be
    // masked out. FALSE, with no bitmap held, when the file cannot be read.
    BOOL LoadImageEx(LPCTSTR lpszFileName, COLORREF clrBack = 0xFFFFFFFF);
    // The bitmap's size in pixels; 0 by 0 without a bitmap.
    CSize GetSize() const;
};
