// IconSupport.h - icons made pixel by pixel for the icon and image tests.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

// A new icon of cx by cy whose pixels argb(x, y) returns as 0xAARRGGBB. With
// bAlpha false the alpha channel is dropped and the mask alone says which
// pixels (alpha 0) are transparent, as in icons older than alpha channels.
inline HICON MakeTestIcon(int cx, int cy, const std::function<DWORD(int, int)>& argb, bool bAlpha = true)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hColor = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    const int stride = ((cx + 15) / 16) * 2;
    std::vector<BYTE> mask(static_cast<size_t>(stride) * cy, 0);
    auto* bits = static_cast<DWORD*>(pBits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const DWORD p = argb(x, y);
            const bool transparent = (p >> 24) == 0;
            bits[y * cx + x] = transparent ? 0 : (bAlpha ? p : (p & 0xFFFFFF));
            if (transparent)
                mask[static_cast<size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, mask.data());
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = ::CreateIconIndirect(&info);
    ::DeleteObject(hColor);
    ::DeleteObject(hMask);
    return hIcon;
}

// 0xAARRGGBB from a COLORREF and an alpha.
inline DWORD Argb(COLORREF clr, BYTE alpha = 255)
{
    return (static_cast<DWORD>(alpha) << 24) | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
}

// Destroys an icon when it goes out of scope.
struct IconHolder
{
    HICON h;
    explicit IconHolder(HICON hIcon) : h(hIcon) {}
    ~IconHolder()
    {
        if (h)
            ::DestroyIcon(h);
    }
    IconHolder(const IconHolder&) = delete;
    IconHolder& operator=(const IconHolder&) = delete;
};
