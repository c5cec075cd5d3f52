// TiImageAbet.h - image holders: the pictures that controls keep, with how
// they are placed and drawn.
//
// Classes: CTiImageAbetBase, CTiImageListAbet, CTiBitmapAbet.
//
// CTiImageListAbet holds a strip of equally sized images in an image list and
// picks one per visual state (normal, hot, pressed); CTiBitmapAbet holds one
// bitmap with a transparent colour and a fitting style. Both keep their own
// copies of what they are given: bitmaps, icons and files stay the caller's.
#pragma once

#include <afxcmn.h>

#include "TiBitmap.h"

// Image style bit: draw with the transparent colour masked out.
#define TI_IMAGE_TRANSPARENT 0x01

// Placement and drawing values shared by the image holders.
class AFX_EXT_CLASS CTiImageAbetBase
{
public:
    CTiImageAbetBase() = default;
    CTiImageAbetBase(const CTiImageAbetBase& other) { Copy(other); }
    virtual ~CTiImageAbetBase() = default;
    // Copies the six placement and drawing values.
    virtual CTiImageAbetBase& operator=(const CTiImageAbetBase& other);
    // Called after every change of the held image; windows that hold an image
    // override it to follow (the base does nothing).
    virtual void ImageEnding() {}
    void Copy(const CTiImageAbetBase& other);

// Attributes
    // Side flags (TI_ALIGN_...) placing the image in its owner's content rectangle; default 36.
    void SetImageAlign(UINT nAlign) { m_nImageAlign = nAlign; }
    UINT GetImageAlign() const { return m_nImageAlign; }
    // How a bitmap is fitted into a rectangle: 1 tiled, 2 centred, 3 stretched, else at the top-left corner.
    void SetDrawStyle(UINT nStyle) { m_nDrawStyle = nStyle; }
    UINT GetDrawStyle() const { return m_nDrawStyle; }
    // Replaces the whole image style word (TI_IMAGE_TRANSPARENT and the owner's own bits).
    void SetImageStyle(UINT nStyle) { m_nImageStyle = nStyle; }
    UINT GetImageStyle() const { return m_nImageStyle; }
    // The size of one image.
    void SetImageSize(CSize size) { m_sizeImage = size; }
    CSize GetImageSize() const { return m_sizeImage; }
    // Moves the image after it is placed.
    void SetImageOffset(int x, int y) { m_ptImageOffset = CPoint(x, y); }
    CPoint GetImageOffset() const { return m_ptImageOffset; }
    // Sets or clears TI_IMAGE_TRANSPARENT, keeping the other bits; stores the colour either way.
    void EnableImageTransparent(BOOL bOn, COLORREF clrTransparent = RGB(255, 0, 255));
    BOOL IsImageTransparent() const { return (m_nImageStyle & TI_IMAGE_TRANSPARENT) != 0; }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }

protected:
    UINT m_nImageAlign = 36;                        // left, centred vertically
    UINT m_nDrawStyle = 0;
    UINT m_nImageStyle = 0;
    CSize m_sizeImage = CSize(0, 0);
    CPoint m_ptImageOffset = CPoint(0, 0);
    COLORREF m_clrTransparent = RGB(255, 0, 255);
};

// A strip of images in an image list, with the image to show per visual state.
class AFX_EXT_CLASS CTiImageListAbet : public CTiImageAbetBase
{
public:
    CTiImageListAbet() = default;
    // Owned lists are copied; a list the source only borrows is shared.
    CTiImageListAbet(const CTiImageListAbet& other);
    ~CTiImageListAbet() override;
    CTiImageListAbet& operator=(const CTiImageAbetBase& other) override;
    virtual CTiImageListAbet& operator=(const CTiImageListAbet& other);
    void Copy(const CTiImageListAbet& other);

// Attributes
    // True when a list is held and has at least one image.
    BOOL ValidImageList() const;
    // The list held (owned or borrowed), or null.
    CImageList* GetImageList() const { return m_pImageList; }
    // True when the holder deletes its list when it lets it go.
    BOOL IsOwnImageList() const { return m_bOwnList; }
    // The image index shown in a state (TiIndex: 0 normal, 1 hot, 2 pressed).
    void SetStateImage(int nIndex, int nImage);
    int GetStateImage(int nIndex) const;
    // The image for a window state word: pressed (32), else hot (16), else normal.
    int GetDrawImages(DWORD dwState) const;

// Operations
    // Fills the list from a bitmap strip or grid of cx by cy images (0: the
    // bitmap's size); clrTransparent TI_CLR_NONE means no mask. With
    // bRecreate the earlier images go. Sets the three state images. The
    // bitmap stays the caller's. TRUE when the list then holds an image.
    BOOL SetImage(HBITMAP hBitmap, int cx = 0, int cy = 0, COLORREF clrTransparent = RGB(255, 0, 255),
                  BOOL bRecreate = TRUE, int nNormal = 0, int nHot = 1, int nPressed = 2);
    // The same from a bitmap resource along the resource chain; 0 for id 0.
    BOOL SetImage(UINT nIDBitmap, int cx = 0, int cy = 0, COLORREF clrTransparent = RGB(255, 0, 255),
                  BOOL bRecreate = TRUE, int nNormal = 0, int nHot = 1, int nPressed = 2);
    // The same from a picture file.
    BOOL SetImage(LPCTSTR lpszFileName, int cx = 0, int cy = 0, COLORREF clrTransparent = RGB(255, 0, 255),
                  BOOL bRecreate = TRUE, int nNormal = 0, int nHot = 1, int nPressed = 2);
    // Borrows an existing list, which stays the caller's: normal image nNormal,
    // hot nNormal + nHotOffset, pressed nNormal + nPressedOffset. FALSE (and
    // nothing changed) for a null or empty list.
    BOOL SetImage(CImageList* pImageList, int nNormal = 0, int nHotOffset = 1, int nPressedOffset = 2);
    // Three images from three icons (a null hot or pressed icon repeats the
    // normal one), replacing the earlier images. The icons stay the caller's.
    BOOL tiSetIcon(HICON hNormal, HICON hHot = nullptr, HICON hPressed = nullptr);
    // The same from icon files, each at its own size.
    BOOL tiSetIcon(LPCTSTR lpszNormal, LPCTSTR lpszHot = nullptr, LPCTSTR lpszPressed = nullptr);
    // The same from icon resources along the resource chain, each at its own size.
    BOOL tiSetIcon(UINT nIDNormal, UINT nIDHot = 0, UINT nIDPressed = 0);
    // Appends one icon to the list (made for the icon's size when there is none).
    BOOL AddIcon(HICON hIcon);
    // Appends an icon resource loaded at cx by cy; 0 for id 0.
    BOOL AddIcon(UINT nIDIcon, int cx = 0, int cy = 0);
    // Lets the list go: an owned list is deleted, a borrowed one left alone.
    void FreeResources();

protected:
    // Makes sure a list exists: bRecreate first drops its images; a list with
    // a handle is kept; otherwise it is created cx by cy with the flags.
    BOOL CreateImageList(int cx, int cy, UINT nFlags, BOOL bRecreate = FALSE);

    CImageList* m_pImageList = nullptr;
    BOOL m_bOwnList = TRUE;
    int m_nNormalImage = 0;
    int m_nHotImage = 1;
    int m_nPressedImage = 2;
};

// One bitmap, with a transparent colour and a fitting style.
class AFX_EXT_CLASS CTiBitmapAbet : public CTiImageAbetBase
{
public:
    CTiBitmapAbet() = default;
    CTiBitmapAbet(const CTiBitmapAbet& other);
    ~CTiBitmapAbet() override = default;
    CTiBitmapAbet& operator=(const CTiImageAbetBase& other) override;
    virtual CTiBitmapAbet& operator=(const CTiBitmapAbet& other);
    // Copies the values and holds a copy of the other's bitmap.
    void Copy(const CTiBitmapAbet& other);

// Attributes
    BOOL ValidBitmap() const { return m_bitmap.GetSafeHandle() != nullptr; }
    // The bitmap held (a DIB section of the holder's own).
    CTiBitmap& GetBitmap() { return m_bitmap; }

// Operations
    // Holds a copy of the bitmap; a colour other than TI_CLR_NONE turns on
    // transparency in it. The handle stays the caller's. TRUE when held.
    BOOL tiSetBitmap(HBITMAP hBitmap, COLORREF clrTransparent = 0xFFFFFFFF);
    // The same from a bitmap resource along the resource chain; 0 for id 0.
    BOOL tiSetBitmap(UINT nIDBitmap, COLORREF clrTransparent = 0xFFFFFFFF);
    // The same from a picture file.
    BOOL tiSetBitmap(LPCTSTR lpszFileName, COLORREF clrTransparent = 0xFFFFFFFF);
    // The icon drawn on clrBack (cx, cy 0: its own size), held as the bitmap
    // with clrBack as transparent colour. The icon stays the caller's.
    BOOL tiSetIcon(HICON hIcon, COLORREF clrBack = RGB(255, 0, 255), int cx = 0, int cy = 0);
    // The same from an icon resource (loaded at cx by cy) or an icon file.
    BOOL tiSetIcon(UINT nIDIcon, COLORREF clrBack = RGB(255, 0, 255), int cx = 0, int cy = 0);
    BOOL tiSetIcon(LPCTSTR lpszFileName, COLORREF clrBack = RGB(255, 0, 255), int cx = 0, int cy = 0);
    // Fits the bitmap into rect (moved by the image offset) with the draw
    // style, leaving the transparent colour out when transparency is on.
    void DrawBitmap(CDC* pDC, const CRect& rect);
    // Deletes the held bitmap.
    void FreeResources() { m_bitmap.DeleteObject(); }

protected:
    CTiBitmap m_bitmap;
};
