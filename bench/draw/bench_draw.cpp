// bench_draw - times the costly drawing primitives in memory DCs and prints
// the median of several runs of each, beside a peer that does the same job
// where one exists: the platform call (GradientFill, AlphaBlend, TransparentBlt)
// or, for the region of a picture, the naive region-per-run build.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Paints the DC in 8 by 8 squares, each with its own brush that is created and deleted at once.
// With pattern set, a square whose column plus row index is a multiple of 3 gets RGB(255, 0, 255),
// the key colour that the transparent copy and the region treat as see-through. For example, the
// square at x 16, y 8 gives 2 + 1 = 3 and is keyed. Other squares take red from x and green from
// y, modulo 256.
void Fill(CDC& dc, int cx, int cy, bool pattern)
{
    for (int y = 0; y < cy; y += 8)
        for (int x = 0; x < cx; x += 8) {
            const COLORREF c = pattern && ((x / 8 + y / 8) % 3 == 0) ? RGB(255, 0, 255) : RGB(x % 256, y % 256, 90);
            RECT rc = {x, y, x + 8, y + 8};
            HBRUSH b = ::CreateSolidBrush(c);
            ::FillRect(dc, &rc, b);
            ::DeleteObject(b);
        }
}

// The ratio is the primitive's time over its peer's, so a value below 1 means the primitive beat
// the platform.
void Report(const char* name, double ms, const char* peerName = nullptr, double peerMs = 0.0)
{
    if (peerName)
        std::printf("%-44s %9.3f ms   %-28s %9.3f ms   ratio %.2f\n", name, ms, peerName, peerMs, ms / peerMs);
    else
        std::printf("%-44s %9.3f ms\n", name, ms);
}

} // namespace

int wmain()
{
    const int runs = 9;
    const int W = 800, H = 600;
    std::printf("bench_draw: medians of %d runs, milliseconds per call\n", runs);

    // Banded gradients over 1920 pixels, against one GradientFill rectangle.
    CTiMemDC wide(1920, 64);
    // Each primitive and its peer run with the same runs and call count, so their ratio compares
    // like with like.
    const double gradH = bench::MsPerCall(runs, 20, [&] {
        CTiGdiHelper::PaintGradientRect(&wide, CRect(0, 0, 1920, 64), RGB(20, 60, 200), RGB(250, 240, 200), TRUE);
    });
    auto gradientFill = [&](CDC& dc, int cx, int cy, ULONG mode) {
        // TRIVERTEX channels are 16-bit, so each 8-bit colour is shifted left by 8 (20 becomes
        // 5120). The corners (0, 0) and (cx, cy) take the same two colours as the
        // PaintGradientRect calls, and GRADIENT_RECT {0, 1} joins them into one rectangle.
        TRIVERTEX v[2] = {{0, 0, 20 << 8, 60 << 8, 200 << 8, 0}, {cx, cy, 250 << 8, 240 << 8, 200 << 8, 0}};
        GRADIENT_RECT r = {0, 1};
        ::GradientFill(dc, v, 2, &r, 1, mode);
    };
    const double fillH = bench::MsPerCall(runs, 20, [&] { gradientFill(wide, 1920, 64, GRADIENT_FILL_RECT_H); });
    Report("PaintGradientRect 1920x64 horizontal", gradH, "GradientFill", fillH);
    CTiMemDC tall(64, 1920);
    const double gradV = bench::MsPerCall(runs, 20, [&] {
        CTiGdiHelper::PaintGradientRect(&tall, CRect(0, 0, 64, 1920), RGB(20, 60, 200), RGB(250, 240, 200), FALSE);
    });
    const double fillV = bench::MsPerCall(runs, 20, [&] { gradientFill(tall, 64, 1920, GRADIENT_FILL_RECT_V); });
    Report("PaintGradientRect 64x1920 vertical", gradV, "GradientFill", fillV);
    // The same band into a bitmap compatible with the screen, which the
    // gradient cannot write into directly.
    CTiMemDC screenWide(nullptr, 1920, 64);
    const double gradDdb = bench::MsPerCall(runs, 20, [&] {
        CTiGdiHelper::PaintGradientRect(&screenWide, CRect(0, 0, 1920, 64), RGB(20, 60, 200), RGB(250, 240, 200),
                                        TRUE);
    });
    const double fillDdb = bench::MsPerCall(runs, 20, [&] { gradientFill(screenWide, 1920, 64, GRADIENT_FILL_RECT_H); });
    Report("PaintGradientRect 1920x64, screen bitmap", gradDdb, "GradientFill", fillDdb);

    // A soft shadow around an 800 by 600 rectangle, 8 pixels deep on all sides.
    CTiMemDC canvas(W + 40, H + 40);
    // The canvas is 40 pixels larger each way, so the 20-pixel margin around the rectangle holds
    // the 8-pixel shadow on every side.
    Fill(canvas, W + 40, H + 40, false);
    const double shadow = bench::MsPerCall(runs, 10, [&] {
        CTiGdiHelper::DrawShadowRect(&canvas, CRect(20, 20, 20 + W, 20 + H), 15, 8, RGB(0, 0, 0));
    });
    Report("DrawShadowRect 800x600 depth 8, four sides", shadow);

    // Blends and transparent copies of 800 by 600.
    CTiMemDC first(W, H), second(W, H), dest(W, H), masked(W, H);
    Fill(first, W, H, false);
    // Only second and masked carry the key-coloured squares; first stays plain, so the blend mixes
    // two different pictures.
    Fill(second, W, H, true);
    Fill(masked, W, H, true);
    const double blend = bench::MsPerCall(runs, 5, [&] {
        CTiGdiHelper::AlphaBlendDC(&dest, 0, 0, W, H, &first, 0, 0, &second, 0, 0, 96);
    });
    // The peer copies first into dest, then blends second over it at a constant alpha of 96 out of
    // 255. These are the same inputs that AlphaBlendDC receives.
    const double platformBlend = bench::MsPerCall(runs, 5, [&] {
        ::BitBlt(dest, 0, 0, W, H, first, 0, 0, SRCCOPY);
        BLENDFUNCTION bf = {AC_SRC_OVER, 0, 96, 0};
        ::AlphaBlend(dest, 0, 0, W, H, second, 0, 0, W, H, bf);
    });
    Report("AlphaBlendDC 800x600", blend, "BitBlt + AlphaBlend", platformBlend);

    const double transparent = bench::MsPerCall(runs, 5, [&] {
        CTiGdiHelper::DrawTransparentDC(&dest, 0, 0, W, H, &masked, 0, 0, RGB(255, 0, 255));
    });
    const double platformTransparent = bench::MsPerCall(runs, 5, [&] {
        ::TransparentBlt(dest, 0, 0, W, H, masked, 0, 0, W, H, RGB(255, 0, 255));
    });
    Report("DrawTransparentDC 800x600", transparent, "TransparentBlt", platformTransparent);

    // The window region of an 800 by 600 picture: an ellipse with stripes cut
    // out, on the transparent colour; against one CombineRgn per run.
    CTiMemDC shape(first.GetSafeHdc(), W, H);
    {
        RECT all = {0, 0, W, H};
        HBRUSH key = ::CreateSolidBrush(RGB(255, 0, 255)), body = ::CreateSolidBrush(RGB(30, 90, 200));
        ::FillRect(shape, &all, key);
        HGDIOBJ oldBrush = ::SelectObject(shape, body);
        ::Ellipse(shape, 0, 0, W, H);
        ::SelectObject(shape, oldBrush);
        for (int x = 40; x < W; x += 40) {
            RECT stripe = {x, 0, x + 6, H};
            ::FillRect(shape, &stripe, key);
        }
        ::DeleteObject(key);
        ::DeleteObject(body);
    }
    // A bitmap can be selected into only one DC at a time. Putting a 1 by 1 monochrome bitmap into
    // shape frees the picture for GetBitmapRgn and for the peer's own DC. The line after the peer
    // selects the picture back and deletes the placeholder.
    HBITMAP picture = static_cast<HBITMAP>(::SelectObject(shape, ::CreateBitmap(1, 1, 1, 1, nullptr)));
    const double region = bench::MsPerCall(runs, 5, [&] {
        ::DeleteObject(CTiImageHelper::GetBitmapRgn(picture, RGB(255, 0, 255)));
    });
    // Each row is scanned by skipping key pixels, then extending a run up to the next key pixel.
    // Each non-empty run becomes a one-row rectangle that is ORed into rgn. It makes one call per
    // run because it reads every one of the 480,000 pixels at least once through GetPixel.
    const double perRun = bench::MsPerCall(runs, 1, [&] {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(hDC, picture);
        HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W;) {
                while (x < W && ::GetPixel(hDC, x, y) == RGB(255, 0, 255))
                    ++x;
                const int start = x;
                while (x < W && ::GetPixel(hDC, x, y) != RGB(255, 0, 255))
                    ++x;
                if (x > start) {
                    HRGN run = ::CreateRectRgn(start, y, x, y + 1);
                    ::CombineRgn(rgn, rgn, run, RGN_OR);
                    ::DeleteObject(run);
                }
            }
        ::SelectObject(hDC, old);
        ::DeleteDC(hDC);
        ::DeleteObject(rgn);
    });
    Report("GetBitmapRgn 800x600 (run rectangles)", region, "GetPixel + CombineRgn per run", perRun);
    ::DeleteObject(::SelectObject(shape, picture));

    // Only the horizontal gradient enters this summary; the vertical and screen-bitmap ratios
    // appear only on their own lines.
    std::printf("ratios to the peers: gradient %.2f, blend %.2f, transparent %.2f, region %.3f\n",
                gradH / fillH, blend / platformBlend, transparent / platformTransparent, region / perRun);
    return 0;
}
