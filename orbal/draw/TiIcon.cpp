// TiIcon.cpp - CTiIcon: icons read as 32-bit pixels with alpha, changed, and
// made into new icons.
#include "TiIcon.h"

#include "DibInfo.h"

#include <algorithm>
#include <vector>

namespace {

// An icon's pixels as 0xAARRGGBB with straight (not premultiplied) alpha,
// row by row from the top.
struct IconPixels
{
    int cx = 0;
    int cy = 0;
    std::vector<DWORD> argb;

    DWORD& At(int x, int y) { return argb[static_cast<size_t>(y) * cx + x]; }
};

BYTE Alpha(DWORD argb) { return static_cast<BYTE>(argb >> 24); }
DWORD Rgb(DWORD argb) { return argb & 0xFFFFFF; }

// The rows of a bitmap as 32-bit pixels (rows first to last from the top).
bool ReadBitmap(HBITMAP hBitmap, int cx, int cy, std::vector<DWORD>& pixels)
{
    pixels.assign(static_cast<size_t>(cx) * cy, 0);
    BITMAPINFO bmi = TiTopDownDibInfo(cx, cy);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    const int rows = ::GetDIBits(hDC, hBitmap, 0, cy, pixels.data(), &bmi, DIB_RGB_COLORS);
    ::DeleteDC(hDC);
    return rows == cy;
}

bool ReadIcon(HICON hIcon, IconPixels& icon)
{
    ICONINFO info;
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return false;
    BITMAP bm = {};
    bool ok = false;
    std::vector<DWORD> mask;
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(bm), &bm)) {
        icon.cx = bm.bmWidth;
        icon.cy = bm.bmHeight;
        ok = ReadBitmap(info.hbmColor, icon.cx, icon.cy, icon.argb) && ReadBitmap(info.hbmMask, icon.cx, icon.cy, mask);
    } else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof(bm), &bm)) {
        // A monochrome icon: the AND mask above the XOR picture in one bitmap.
        icon.cx = bm.bmWidth;
        icon.cy = bm.bmHeight / 2;
        std::vector<DWORD> both;
        ok = ReadBitmap(info.hbmMask, icon.cx, 2 * icon.cy, both);
        if (ok) {
            const auto half = both.begin() + static_cast<ptrdiff_t>(both.size() / 2);
            mask.assign(both.begin(), half);
            icon.argb.assign(half, both.end());
        }
    }
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    if (!ok || icon.cx <= 0 || icon.cy <= 0)
        return false;
    // Without any alpha in the picture, the mask says what is transparent.
    const bool hasAlpha = std::any_of(icon.argb.begin(), icon.argb.end(), [](DWORD p) { return Alpha(p) != 0; });
    if (!hasAlpha) {
        for (size_t i = 0; i < icon.argb.size(); ++i)
            icon.argb[i] = Rgb(mask[i]) ? 0 : (0xFF000000 | Rgb(icon.argb[i]));
    }
    return true;
}

// A new icon from the pixels; the mask marks the fully transparent ones, so
// that the icon also draws where alpha is not used.
HICON MakeIcon(const IconPixels& icon)
{
    BITMAPINFO bmi = TiTopDownDibInfo(icon.cx, icon.cy);
    void* pBits = nullptr;
    HBITMAP hColor = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    // Monochrome rows are padded to 16 bits.
    const int stride = ((icon.cx + 15) / 16) * 2;
    std::vector<BYTE> maskBits(static_cast<size_t>(stride) * icon.cy, 0);
    if (!hColor)
        return nullptr;
    auto* colour = static_cast<DWORD*>(pBits);
    for (int y = 0; y < icon.cy; ++y)
        for (int x = 0; x < icon.cx; ++x) {
            const DWORD p = icon.argb[static_cast<size_t>(y) * icon.cx + x];
            colour[static_cast<size_t>(y) * icon.cx + x] = Alpha(p) ? p : 0;
            if (!Alpha(p))
                maskBits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    HBITMAP hMask = ::CreateBitmap(icon.cx, icon.cy, 1, 1, maskBits.data());
    ICONINFO info = {TRUE, 0, 0, hMask, hColor};
    HICON hIcon = hMask ? ::CreateIconIndirect(&info) : nullptr;
    ::DeleteObject(hColor);
    if (hMask)
        ::DeleteObject(hMask);
    return hIcon;
}

// Reads the icon, changes each pixel and makes the result into a new icon.
template <class Change>
HICON Transform(HICON hIcon, Change change)
{
    IconPixels icon;
    if (!ReadIcon(hIcon, icon))
        return nullptr;
    for (DWORD& p : icon.argb)
        p = change(p);
    return MakeIcon(icon);
}

// Premultiplied channels in floating point, for resampling.
struct Premultiplied
{
    float a = 0, r = 0, g = 0, b = 0;
};

// Resamples lines (rows or columns) of inLength pixels to outLength by area:
// each output pixel is the mean of the input pixels it covers, weighted by
// how much of each it covers. in(line, i) and out(line, i) address pixels.
template <class In, class Out>
void ResampleLines(int lines, int inLength, int outLength, In in, Out out)
{
    const float scale = static_cast<float>(inLength) / outLength;
    for (int line = 0; line < lines; ++line)
        for (int i = 0; i < outLength; ++i) {
            const float from = i * scale, to = (i + 1) * scale;
            Premultiplied sum;
            for (int j = static_cast<int>(from); j < inLength && j < to; ++j) {
                const float weight = std::min<float>(to, j + 1) - std::max<float>(from, j);
                const Premultiplied& p = in(line, j);
                sum.a += p.a * weight;
                sum.r += p.r * weight;
                sum.g += p.g * weight;
                sum.b += p.b * weight;
            }
            out(line, i) = {sum.a / scale, sum.r / scale, sum.g / scale, sum.b / scale};
        }
}

} // namespace

CSize CTiIcon::GetExtent(HICON hIcon)
{
    ICONINFO info;
    if (!hIcon || !::GetIconInfo(hIcon, &info))
        return CSize(0, 0);
    BITMAP bm = {};
    CSize size(0, 0);
    if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, bm.bmHeight);
    else if (info.hbmMask && ::GetObjectW(info.hbmMask, sizeof(bm), &bm))
        size = CSize(bm.bmWidth, bm.bmHeight / 2);
    if (info.hbmColor)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask)
        ::DeleteObject(info.hbmMask);
    return size;
}

HICON CTiIcon::GetShadowIcon(HICON hIcon, COLORREF clrShadow)
{
    const DWORD shadow = (GetRValue(clrShadow) << 16) | (GetGValue(clrShadow) << 8) | GetBValue(clrShadow);
    return Transform(hIcon, [shadow](DWORD p) { return (p & 0xFF000000) | shadow; });
}

HICON CTiIcon::GetGrayIcon(HICON hIcon)
{
    return Transform(hIcon, [](DWORD p) {
        const DWORD grey = (((p >> 16) & 0xFF) * 299 + ((p >> 8) & 0xFF) * 587 + (p & 0xFF) * 114) / 1000;
        return (p & 0xFF000000) | (grey << 16) | (grey << 8) | grey;
    });
}

HICON CTiIcon::GetFadedIcon(HICON hIcon, int nPercent)
{
    const DWORD keep = static_cast<DWORD>(100 - std::clamp(nPercent, 0, 100));
    return Transform(hIcon, [keep](DWORD p) { return ((Alpha(p) * keep / 100) << 24) | Rgb(p); });
}

HICON CTiIcon::ScaleToFit(HICON hIcon, CSize sizeFit)
{
    IconPixels source;
    if (sizeFit.cx <= 0 || sizeFit.cy <= 0 || !ReadIcon(hIcon, source))
        return nullptr;
    // The largest size of the source's proportions inside sizeFit.
    const int fitX = sizeFit.cx, fitY = sizeFit.cy;
    int cx = fitX, cy = source.cy * fitX / source.cx;
    if (cy > fitY) {
        cy = fitY;
        cx = std::max(source.cx * fitY / source.cy, 1);
    }
    cy = std::max(cy, 1);

    std::vector<Premultiplied> in(source.argb.size()), across(static_cast<size_t>(cx) * source.cy),
        scaled(static_cast<size_t>(cx) * cy);
    for (size_t i = 0; i < in.size(); ++i) {
        const DWORD p = source.argb[i];
        const float a = Alpha(p) / 255.0f;
        in[i] = {a, ((p >> 16) & 0xFF) * a, ((p >> 8) & 0xFF) * a, (p & 0xFF) * a};
    }
    ResampleLines(source.cy, source.cx, cx, [&](int y, int x) -> const Premultiplied& { return in[y * source.cx + x]; },
                  [&](int y, int x) -> Premultiplied& { return across[y * cx + x]; });
    ResampleLines(cx, source.cy, cy, [&](int x, int y) -> const Premultiplied& { return across[y * cx + x]; },
                  [&](int x, int y) -> Premultiplied& { return scaled[y * cx + x]; });

    IconPixels fit;
    fit.cx = sizeFit.cx;
    fit.cy = sizeFit.cy;
    fit.argb.assign(static_cast<size_t>(fit.cx) * fit.cy, 0);
    const int left = (fit.cx - cx) / 2, top = (fit.cy - cy) / 2;
    auto channel = [](float v, float a) { return static_cast<DWORD>(std::clamp(v / a + 0.5f, 0.0f, 255.0f)); };
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const Premultiplied& p = scaled[static_cast<size_t>(y) * cx + x];
            const DWORD alpha = static_cast<DWORD>(std::clamp(p.a * 255.0f + 0.5f, 0.0f, 255.0f));
            if (alpha)
                fit.At(left + x, top + y) =
                    (alpha << 24) | (channel(p.r, p.a) << 16) | (channel(p.g, p.a) << 8) | channel(p.b, p.a);
        }
    return MakeIcon(fit);
}
