// TiImageHelper.cpp - CTiImageHelper: cursor, icon and bitmap loaders, icons
// as bitmaps, image lists from bitmap strips and the region of a picture.
#include "TiImageHelper.h"

#include "DibInfo.h"
#include "TiBitmap.h"
#include "TiGdiHelper.h"
#include "TiIcon.h"

#include <afxcmn.h>

#include <vector>

namespace {

// Resolves a loader call to a handle the caller owns. String names must be non-empty, while
// integer ids pass as they are. With LR_LOADFROMFILE the name is a path read with no module.
// Otherwise the module is the first one along the MFC resource chain that holds a resource of
// lpszGroupType, and null comes back when none does.
HANDLE LoadImageAlongChain(LPCTSTR lpszName, LPCTSTR lpszGroupType, UINT type, int cx, int cy, UINT fuLoad)
{
    if (!lpszName || (!IS_INTRESOURCE(lpszName) && !*lpszName))
        return nullptr;
    // Never shared: the caller destroys what it gets.
    fuLoad &= ~static_cast<UINT>(LR_SHARED);
    if (fuLoad & LR_LOADFROMFILE)
        return ::LoadImageW(nullptr, lpszName, type, cx, cy, fuLoad);
    // Icons and cursors are searched by their group types (RT_GROUP_ICON, RT_GROUP_CURSOR),
    // because those are the resources LoadImage looks up by name.
    HINSTANCE hInst = AfxFindResourceHandle(lpszName, lpszGroupType);
    return hInst ? ::LoadImageW(hInst, lpszName, type, cx, cy, fuLoad) : nullptr;
}

} // namespace

HCURSOR CTiImageHelper::LoadCursorW(LPCTSTR lpszName, int cx, int cy, UINT fuLoad)
{
    return static_cast<HCURSOR>(LoadImageAlongChain(lpszName, RT_GROUP_CURSOR, IMAGE_CURSOR, cx, cy, fuLoad));
}

HCURSOR CTiImageHelper::LoadCursorW(UINT nID, int cx, int cy, UINT fuLoad)
{
    // An id of 0 is rejected here, because MAKEINTRESOURCE(0) is a null name.
    return nID ? LoadCursorW(MAKEINTRESOURCE(nID), cx, cy, fuLoad) : nullptr;
}

// Reads the raw bytes of an RT_ANICURSOR resource and builds the cursor from them. Each step
// yields null when the one before failed, so a missing module, resource or lock all end in a null
// handle.
HCURSOR CTiImageHelper::LoadAniCursor(UINT nID)
{
    if (!nID)
        return nullptr;
    LPCTSTR name = MAKEINTRESOURCE(nID);
    HINSTANCE hInst = AfxFindResourceHandle(name, RT_ANICURSOR);
    HRSRC hRes = hInst ? ::FindResourceW(hInst, name, RT_ANICURSOR) : nullptr;
    HGLOBAL hData = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    auto* bits = hData ? static_cast<BYTE*>(::LockResource(hData)) : nullptr;
    if (!bits)
        return nullptr;
    // FALSE asks for a cursor rather than an icon. Sizes of 0 without LR_DEFAULTSIZE keep the
    // resource's own size. The locked bytes belong to the module and are not released here.
    return reinterpret_cast<HCURSOR>(
        ::CreateIconFromResourceEx(bits, ::SizeofResource(hInst, hRes), FALSE, 0x00030000, 0, 0, LR_DEFAULTCOLOR));
}

HICON CTiImageHelper::LoadIconW(LPCTSTR lpszName, int cx, int cy, UINT fuLoad)
{
    return static_cast<HICON>(LoadImageAlongChain(lpszName, RT_GROUP_ICON, IMAGE_ICON, cx, cy, fuLoad));
}

HICON CTiImageHelper::LoadIconW(UINT nID, int cx, int cy, UINT fuLoad)
{
    return nID ? LoadIconW(MAKEINTRESOURCE(nID), cx, cy, fuLoad) : nullptr;
}

HBITMAP CTiImageHelper::LoadBitmapW(LPCTSTR lpszName, int cx, int cy, UINT fuLoad)
{
    return static_cast<HBITMAP>(LoadImageAlongChain(lpszName, RT_BITMAP, IMAGE_BITMAP, cx, cy, fuLoad));
}

HBITMAP CTiImageHelper::LoadBitmapW(UINT nID, int cx, int cy, UINT fuLoad)
{
    return nID ? LoadBitmapW(MAKEINTRESOURCE(nID), cx, cy, fuLoad) : nullptr;
}

// A width or height of 0 or less falls back to the icon's own extent. For example, a 32 by 32 icon
// with cx 0 and cy 16 gives a 32 by 16 bitmap. Null comes back when either size is still not
// positive.
HBITMAP CTiImageHelper::IconToBitmap(HICON hIcon, COLORREF clrBack, int cx, int cy)
{
    if (!hIcon)
        return nullptr;
    const CSize extent = CTiIcon::GetExtent(hIcon);
    if (cx <= 0)
        cx = extent.cx;
    if (cy <= 0)
        cy = extent.cy;
    if (cx <= 0 || cy <= 0)
        return nullptr;
    // The screen context is needed only to match the display format. It is released as soon as the
    // bitmap and the memory context exist.
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    ::ReleaseDC(nullptr, hScreen);
    // When the memory context cannot be made, the bitmap is still returned, undrawn.
    if (hBitmap && hDC) {
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        if (clrBack != TI_CLR_NONE) {
            const RECT all = {0, 0, cx, cy};
            HBRUSH hBrush = ::CreateSolidBrush(clrBack);
            ::FillRect(hDC, &all, hBrush);
            ::DeleteObject(hBrush);
        }
        ::DrawStateW(hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, 0, 0, cx, cy, DST_ICON);
        ::SelectObject(hDC, hOld);
    }
    if (hDC)
        ::DeleteDC(hDC);
    return hBitmap;
}

namespace {

// The image-list colour flag for a bitmap's depth.
UINT ColorFlags(int nBitsPixel)
{
    // Depths without a case of their own, such as 1 or 32 bits, take ILC_COLOR32.
    switch (nBitsPixel) {
    case 4: return ILC_COLOR4;
    case 8: return ILC_COLOR8;
    case 16: return ILC_COLOR16;
    case 24: return ILC_COLOR24;
    default: return ILC_COLOR32;
    }
}

// Adds a bitmap to the list cut into images of the list's width, masked by
// the transparent colour; the bitmap is the helper's own copy, which the list
// may change. Returns the number of images added.
int AddStrip(CImageList* pImageList, HBITMAP hStrip, COLORREF clrTransparent)
{
    // Counting before and after, rather than trusting the returned index, gives how many images
    // the strip was cut into. For example, a 64-pixel strip added to a list 16 wide adds 4. A
    // negative index means failure and counts as none.
    const int before = pImageList->GetImageCount();
    const int index = clrTransparent == TI_CLR_NONE ? ::ImageList_Add(*pImageList, hStrip, nullptr)
                                                    : ::ImageList_AddMasked(*pImageList, hStrip, clrTransparent);
    return index < 0 ? 0 : pImageList->GetImageCount() - before;
}

} // namespace

int CTiImageHelper::ImageListFromBit(CImageList* pImageList, HBITMAP hBitmap, int cx, int cy,
                                     COLORREF clrTransparent)
{
    BITMAP bm = {};
    if (!pImageList || !hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    // A size of 0, a negative size or one larger than the bitmap takes the bitmap's full width or
    // height. For a 96 by 40 bitmap with cx and cy of 16 this gives 16 by 16 and 2 rows; the last
    // 8 pixel rows are never used.
    const int width = cx > 0 && cx <= bm.bmWidth ? cx : bm.bmWidth;
    const int height = cy > 0 && cy <= bm.bmHeight ? cy : bm.bmHeight;
    const int rows = bm.bmHeight / height;
    // A list that already has a handle keeps its own image size and flags, and AddStrip cuts by
    // that width.
    if (!pImageList->GetSafeHandle()) {
        const UINT flags = ColorFlags(bm.bmBitsPixel) | (clrTransparent == TI_CLR_NONE ? 0 : ILC_MASK);
        if (!pImageList->Create(width, height, flags, 0, 0))
            return 0;
    }
    // Masking changes the bitmap it is given: it always gets a copy.
    HBITMAP hCopy = static_cast<HBITMAP>(::CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!hCopy)
        return 0;
    int added = 0;
    // One row covers every case where height is more than half the bitmap. The whole copy then
    // goes in as a single strip.
    if (rows <= 1) {
        added = AddStrip(pImageList, hCopy, clrTransparent);
    } else {
        // Each row of the grid becomes a strip of its own, top row first.
        HDC hSource = ::CreateCompatibleDC(nullptr);
        HDC hRow = ::CreateCompatibleDC(nullptr);
        HGDIOBJ hOldSource = ::SelectObject(hSource, hCopy);
        for (int row = 0; row < rows; ++row) {
            // Each row gets a fresh DIB section of the full bitmap width and one image height. The
            // row is copied from y = row * height, for example from y = 16 for row 1 at height 16.
            BITMAPINFO bmi = TiTopDownDibInfo(bm.bmWidth, height);
            void* pBits = nullptr;
            HBITMAP hStrip = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
            // When a strip cannot be made, the loop stops, and the images added so far stay in the
            // list and are counted.
            if (!hStrip)
                break;
            HGDIOBJ hOldRow = ::SelectObject(hRow, hStrip);
            ::BitBlt(hRow, 0, 0, bm.bmWidth, height, hSource, 0, row * height, SRCCOPY);
            ::SelectObject(hRow, hOldRow);
            // The strip is selected out of its context before the list reads it. It is deleted
            // afterwards because the list keeps images of its own.
            added += AddStrip(pImageList, hStrip, clrTransparent);
            ::DeleteObject(hStrip);
        }
        ::SelectObject(hSource, hOldSource);
        ::DeleteDC(hRow);
        ::DeleteDC(hSource);
    }
    ::DeleteObject(hCopy);
    return added;
}

int CTiImageHelper::ImageListFromBit(CImageList* pImageList, UINT nIDBitmap, int cx, int cy,
                                     COLORREF clrTransparent)
{
    // Id 0 gives a null bitmap, which the handle overload rejects with 0.
    HBITMAP hBitmap = LoadBitmapW(nIDBitmap);
    const int added = ImageListFromBit(pImageList, hBitmap, cx, cy, clrTransparent);
    if (hBitmap)
        ::DeleteObject(hBitmap);
    return added;
}

int CTiImageHelper::ImageListFromBit(CImageList* pImageList, LPCTSTR lpszFileName, int cx, int cy,
                                     COLORREF clrTransparent)
{
    CTiBitmap bitmap;
    if (!bitmap.LoadImageEx(lpszFileName, clrTransparent))
        return 0;
    // The handle is only borrowed for the call and stays owned by the local CTiBitmap.
    return ImageListFromBit(pImageList, static_cast<HBITMAP>(bitmap.GetSafeHandle()), cx, cy, clrTransparent);
}

CSize CTiImageHelper::GetImageListSize(CImageList* pImageList, int nIndex)
{
    IMAGEINFO info = {};
    if (!pImageList || !pImageList->GetSafeHandle() || !pImageList->GetImageInfo(nIndex, &info))
        return CSize(0, 0);
    // rcImage is the image's rectangle inside the list's own bitmap, so its width and height are
    // the image size.
    return CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
}

HRGN CTiImageHelper::GetBitmapRgn(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bLeaveOut)
{
    BITMAP bm;
    if (!hBitmap || ::GetObjectW(hBitmap, sizeof(bm), &bm) != sizeof(bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    const int w = bm.bmWidth, h = bm.bmHeight;
    BITMAPINFO bmi = TiTopDownDibInfo(w, h);
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    HDC hScreen = ::GetDC(nullptr);
    // Anything short of every scan line being copied gives null rather than a partial region.
    const int rows = ::GetDIBits(hScreen, hBitmap, 0, h, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    if (rows != h)
        return nullptr;

    // One rectangle per run of wanted pixels in a row, handed to the system a
    // few thousand at a time.
    const DWORD key = RGB(GetBValue(clrTransparent), GetGValue(clrTransparent), GetRValue(clrTransparent));
    const size_t kBatch = 2000;
    // The buffer holds one header plus up to kBatch rectangles. It is reused for every batch.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + kBatch * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    // The region starts empty. A bitmap with no wanted pixels therefore yields an empty region,
    // not null.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    size_t count = 0;
    // Turns the collected rectangles into a region, ORs it into the result and empties the batch.
    // A region that cannot be made drops that batch's rectangles.
    auto flush = [&] {
        if (!count)
            return;
        header->dwSize = sizeof(RGNDATAHEADER);
        header->iType = RDH_RECTANGLES;
        header->nCount = static_cast<DWORD>(count);
        header->nRgnSize = static_cast<DWORD>(count * sizeof(RECT));
        ::SetRect(&header->rcBound, 0, 0, w, h);
        const DWORD size = static_cast<DWORD>(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
        HRGN hPart = ::ExtCreateRegion(nullptr, size, reinterpret_cast<RGNDATA*>(header));
        if (hPart) {
            ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
            ::DeleteObject(hPart);
        }
        count = 0;
    };
    for (int y = 0; y < h; ++y) {
        const DWORD* row = &pixels[static_cast<size_t>(y) * w];
        // Only the low 24 bits are compared, so the top byte is ignored. With bLeaveOut set, a
        // pixel is wanted when it differs from the key; with it clear, a pixel is wanted when it
        // matches the key.
        auto wanted = [&](int x) { return ((row[x] & 0xFFFFFF) == key) != (bLeaveOut != FALSE); };
        // Skips unwanted pixels, then takes a run of wanted ones as one rectangle a pixel tall.
        // The row K K A A A K A, with bLeaveOut, gives x spans [2,5) and [6,7).
        for (int x = 0; x < w;) {
            while (x < w && !wanted(x))
                ++x;
            const int start = x;
            while (x < w && wanted(x))
                ++x;
            if (x > start) {
                ::SetRect(&rects[count], start, y, x, y + 1);
                if (++count == kBatch)
                    flush();
            }
        }
    }
    // Sends the last batch, which is smaller than kBatch.
    flush();
    return hRgn;
}
