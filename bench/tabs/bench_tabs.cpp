// bench_tabs - a strip of 50 tabs laid out and painted in full by
// CTiTabControl in each appearance, beside the platform's tab control laying
// out and painting the same 50 captions in the same run; then 10,000 refreshes
// of each colour set. Needs a display (run.sh starts Xvfb when there is none).
//
// Layout is forced the same way for both controls (a width change, which each
// answers with its layout) and the paint goes into a memory bitmap through
// WM_PRINTCLIENT. The last line is the ratio to the platform control for the
// tab control's own look (PropertyPage2003); the goal is at most 3.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int kTabs = 50;
const int kWidth = 800, kHeight = 120;

// Lays the window out at another width and paints it into a memory bitmap.
void LayoutAndPaint(HWND hWnd, CDC& mem, int& nWidth)
{
    nWidth = nWidth == kWidth ? kWidth + 1 : kWidth;
    ::SetWindowPos(hWnd, nullptr, 0, 0, nWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    ::SendMessageW(hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem.GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
}

} // namespace

int wmain()
{
    const int runs = 9, calls = 20;
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&icc);

    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), _T("bench_tabs"), WS_POPUP | WS_VISIBLE, 0, 0, kWidth + 20,
                       2 * kHeight + 20, nullptr, nullptr)) {
        std::printf("bench_tabs: no window (is there a display?)\n");
        return 1;
    }
    CTiMemDC mem(kWidth + 1, kHeight);

    // The platform's tab control with the same captions.
    HWND hPlatform = ::CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, 0, kHeight + 10, kWidth,
                                       kHeight, host.m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(hPlatform, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    CTiTabControl tabs;
    tabs.Create(WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &host, 1);
    for (int i = 0; i < kTabs; ++i) {
        wchar_t caption[32];
        ::wsprintfW(caption, L"Tab %d", i + 1);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = caption;
        ::SendMessageW(hPlatform, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
        tabs.InsertItem(i, caption);
    }

    std::printf("bench_tabs: medians of %d runs of %d calls; a strip of %d tabs, %d by %d pixels\n", runs, calls,
                kTabs, kWidth, kHeight);
    int nWidth = kWidth;
    const double platform = bench::MsPerCall(runs, calls, [&] { LayoutAndPaint(hPlatform, mem, nWidth); });
    std::printf("%-44s %9.3f ms\n", "platform tab control: layout + paint", platform);

    struct Look { TiTabAppearanceStyle style; const char* name; };
    const Look looks[] = {
        {TiTabAppearancePropertyPageFlat, "PropertyPageFlat"}, {TiTabAppearanceFlat, "Flat"},
        {TiTabAppearanceExcel, "Excel"},                       {TiTabAppearanceVisio, "Visio"},
        {TiTabAppearancePropertyPage2003, "PropertyPage2003"},
    };
    double own = 0, worst = 0;
    for (const Look& look : looks) {
        tabs.SetAppearance(look.style);
        const double ms = bench::MsPerCall(runs, calls, [&] { LayoutAndPaint(tabs.m_hWnd, mem, nWidth); });
        std::printf("CTiTabControl %-30s %9.3f ms   ratio %.2f\n", look.name, ms, ms / platform);
        worst = std::max(worst, ms / platform);
        if (look.style == TiTabAppearancePropertyPage2003)
            own = ms;
    }

    struct Colors { TiTabColorStyle style; const char* name; };
    const Colors colors[] = {
        {TiTabColorDefault, "Default"}, {TiTabColorOffice2003, "Office2003"}, {TiTabColorWhidbey, "Whidbey"}};
    CTiTabPaintManager* pPaintManager = tabs.GetPaintManager();
    for (const Colors& c : colors) {
        pPaintManager->SetColor(c.style);
        CTiTabPaintManager::CColorSet* pSet = pPaintManager->GetColorSet();
        const double ms = bench::MsPerCall(5, 1, [&] {
            for (int i = 0; i < 10000; ++i)
                pSet->RefreshMetrics();
        });
        std::printf("10,000 refreshes of the %-20s %9.3f ms   %.2f us each\n", c.name, ms, ms * 1000.0 / 10000);
    }

    std::printf("worst appearance against the platform: %.2f\n", worst);
    std::printf("ratio to the platform tab control (layout + paint of %d tabs, PropertyPage2003): %.2f (goal: at most 3)\n",
                kTabs, own / platform);
    tabs.DestroyWindow();
    ::DestroyWindow(hPlatform);
    host.DestroyWindow();
    return 0;
}
