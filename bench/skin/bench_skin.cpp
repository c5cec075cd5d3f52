// bench_skin - the skinned frame and soft buttons.
//
// 1. The full non-client paint of an 800 by 600 skinned dialog (gradient
//    caption with its text, three caption buttons with image strips, the
//    borders) into a memory DC, 1,000 times, against the platform's own frame
//    of the same size drawn into a memory DC in the same run (DrawCaption
//    with text, icon and gradient, plus DrawEdge around it). Median
//    microseconds of each and their ratio.
// 2. 1,000 paints of one soft button with an image and a name into a memory
//    DC: median microseconds.
//
// The ratio of the two frames is the last line.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPaints = 1000;
const CSize kDialogSize(800, 600);

// A dialog template in memory: a popup with a caption, no controls.
struct EmptyTemplate
{
    DLGTEMPLATE header;
    WORD menu, windowClass, title;
};

class CBenchDialog : public CTiSkinDialog
{
public:
    BOOL Make()
    {
        alignas(4) static const EmptyTemplate kTemplate = {
            {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 0, 0, 400, 300}, 0, 0, 0};
        return CreateIndirect(&kTemplate.header, nullptr);
    }
};

// A strip of three 16 by 14 glyph images (normal, hot, pressed).
HBITMAP MakeStrip()
{
    CTiMemDC dc(48, 14);
    dc.FillSolidRect(0, 0, 48, 14, RGB(255, 0, 255));
    for (int i = 0; i < 3; ++i)
        dc.FillSolidRect(i * 16 + 3, 3, 10, 8, RGB(255 - 40 * i, 255, 255));
    return static_cast<HBITMAP>(::CopyImage(dc.GetBitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

} // namespace

int wmain()
{
    HBITMAP hStrip = MakeStrip();
    CBenchDialog dlg;
    dlg.UseSkinDialog(::GetSystemMetrics(SM_CYCAPTION) + 6, TRUE);
    dlg.SetCaptionIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    for (UINT nID : {TI_SKINBTN_CLOSE, TI_SKINBTN_MAXIMIZE, TI_SKINBTN_MINIMIZE})
        dlg.AddButton(nID, hStrip, 16, TI_ALIGN_RIGHT, RGB(255, 0, 255), CPoint(2, 0));
    if (!dlg.Make()) {
        std::printf("bench_skin: the dialog could not be made\n");
        return 1;
    }
    dlg.SetWindowText(_T("Orbal skinned dialog"));
    dlg.SetWindowPos(nullptr, 0, 0, kDialogSize.cx, kDialogSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect frame(CPoint(0, 0), kDialogSize);

    CTiMemDC skinned(kDialogSize.cx, kDialogSize.cy), platform(kDialogSize.cx, kDialogSize.cy);
    const int nCaption = ::GetSystemMetrics(SM_CYCAPTION);
    const CRect caption(3, 3, kDialogSize.cx - 3, 3 + nCaption);
    std::vector<double> skinnedUs, platformUs;
    for (int i = 0; i < kPaints; ++i) {
        double start = bench::NowUs();
        dlg.DrawDialog(&skinned, frame);
        skinnedUs.push_back(bench::NowUs() - start);

        start = bench::NowUs();
        CRect edge = frame;
        ::DrawEdge(platform.GetSafeHdc(), &edge, EDGE_RAISED, BF_RECT);
        ::DrawCaption(dlg.m_hWnd, platform.GetSafeHdc(), &caption, DC_ACTIVE | DC_TEXT | DC_ICON | DC_GRADIENT);
        platformUs.push_back(bench::NowUs() - start);
    }

    CTiSoftButton button(1);
    button.SetName(_T("Download now"));
    button.GetImageAbet().SetImage(hStrip, 16, 14, RGB(255, 0, 255));
    button.SetLimit(CSize(4, 2));
    button.SetRect(CRect(10, 10, 130, 36));
    CTiMemDC surface(140, 46);
    std::vector<double> buttonUs;
    for (int i = 0; i < kPaints; ++i) {
        button.SetMouseHove(i % 2);
        const double start = bench::NowUs();
        button.OnDraw(&surface, nullptr);
        buttonUs.push_back(bench::NowUs() - start);
    }
    dlg.DestroyWindow();
    ::DeleteObject(hStrip);

    const double skinnedMedian = bench::Median(skinnedUs), platformMedian = bench::Median(platformUs);
    std::printf("skinned frame, 800x600 full non-client paint: %.1f us median of %d\n", skinnedMedian, kPaints);
    std::printf("platform frame (DrawEdge + DrawCaption), 800x600: %.1f us median of %d\n", platformMedian, kPaints);
    std::printf("soft button with image and text: %.1f us median of %d\n", bench::Median(buttonUs), kPaints);
    std::printf("skinned / platform frame: %.2fx (goal at most 3x)\n", skinnedMedian / platformMedian);
    return 0;
}
