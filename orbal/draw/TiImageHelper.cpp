// TiImageHelper.cpp - CTiImageHelper's cursor and icon loaders and the region of a picture.
#include "TiImageHelper.h"

#include "DibInfo.h"

#include <vector>

namespace {

HANDLE LoadImageAlongChain(LPCTSTR lpszName, LPCTSTR lpszGroupType, UINT type, int cx, int cy, UINT fuLoad)
{
    if (!lpszName || (!IS_INTRESOURCE(lpszName) && !*lpszName))
        return nullptr;
    // Never shared: the caller destroys what it gets.
    fuLoad &= ~static_cast<UINT>(LR_SHARED);
    if (fuLoad & LR_LOADFROMFILE)
        return ::LoadImageW(nullptr, lpszName, type, cx, cy, fuLoad);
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
    return nID ? LoadCursorW(MAKEINTRESOURCE(nID), cx, cy, fuLoad) : nullptr;
}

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

HRGN CTiImageHelper::GetBitmapRgn(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bLeaveOut)
{
    BITMAP bm;
    if (!hBitmap || ::GetObjectW(hBitmap, sizeof(bm), &bm) != sizeof(bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    const int w = bm.bmWidth, h = bm.bmHeight;
    BITMAPINFO bmi = TiTopDownDibInfo(w, h);
    std::vector<DWORD> pixels(static_cast<size_t>(w) * h);
    HDC hScreen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(hScreen, hBitmap, 0, h, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    if (rows != h)
        return nullptr;

    // One rectangle per run of wanted pixels in a row, handed to the system a
    // few thousand at a time.
    const DWORD key = RGB(GetBValue(clrTransparent), GetGValue(clrTransparent), GetRValue(clrTransparent));
    const size_t kBatch = 2000;
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + kBatch * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    size_t count = 0;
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
        auto wanted = [&](int x) { return ((row[x] & 0xFFFFFF) == key) != (bLeaveOut != FALSE); };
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
    flush();
    return hRgn;
}
