// bench_controls - what the controls cost: 1,000 sizings of a tooltip with a
// 500-character text beside the platform measuring the same text once
// (DrawText with DT_CALCRECT, the peer), and the processor time that a
// hovered hyperlink takes per second of wall time while its hover timer runs
// (beside the same link repainting on every tick, and beside an idle pump).
// Processor time is what this process used, as the system counts it.
// Medians of several runs; the last line is the tooltip's ratio to its peer.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const int kRuns = 7;

// Milliseconds for `calls` calls of body, median of kRuns runs.
double MedianMs(int calls, const std::function<void()>& body)
{
    body();   // warm up
    std::vector<double> samples;
    for (int r = 0; r < kRuns; ++r) {
        const double start = bench::NowMs();
        for (int c = 0; c < calls; ++c)
            body();
        samples.push_back(bench::NowMs() - start);
    }
    return bench::Median(samples);
}

// The process's processor time in milliseconds.
double ProcessCpuMs()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return (static_cast<double>(t.dwHighDateTime) * 4294967296.0 + t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// Pumps messages for nMs of wall time; the processor milliseconds it took.
double PumpCpuMs(DWORD nMs)
{
    const double cpuStart = ProcessCpuMs();
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < nMs) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, nMs - (::GetTickCount() - start), QS_ALLINPUT);
    }
    return ProcessCpuMs() - cpuStart;
}

// A link that repaints on every tick of its hover timer, for comparison.
class CRepaintingLink : public CTiHyperLink
{
protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        CTiHyperLink::OnTimer(nIDEvent);
        if (nIDEvent == 211)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRepaintingLink, CTiHyperLink)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Rests the cursor on the link's text and lets its hover timer run; the
// median processor time per second, in milliseconds.
double HoverCpuPerSecond(CWnd& host, CTiHyperLink& link, bool bHover)
{
    link.Create(_T("Hover over this link"), WS_CHILD | WS_VISIBLE, CRect(20, 20, 320, 40), &host, 1);
    CRect rect;
    link.GetWindowRect(&rect);
    if (bHover) {
        ::SetCursorPos(rect.left + 10, rect.top + 8);
        link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 8));
    } else {
        ::SetCursorPos(rect.right + 40, rect.bottom + 40);
    }
    PumpCpuMs(200);
    // The system counts processor time in 10 ms steps: two-second samples.
    std::vector<double> samples;
    for (int r = 0; r < 5; ++r)
        samples.push_back(PumpCpuMs(2000) / 2);
    const bool bStayedHot = link.IsHot();
    link.DestroyWindow();
    if (bHover && !bStayedHot)
        std::printf("warning: the link lost its hover during the run\n");
    return bench::Median(samples);
}

} // namespace

int wmain()
{
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), _T("bench_controls"),
                  WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr);
    host.SetForegroundWindow();

    // Tooltip sizing: a 500-character text of words, with a label, no maximum width.
    std::wstring words;
    while (words.size() < 500)
        words += L"tooltip text ";
    words.resize(500);
    CTiToolTipCtrl tip;
    tip.CreateEx(&host);
    const double tipMs = MedianMs(1000, [&] { tip.ShowToolTip(words.c_str(), CPoint(0, 0), L"Label", -1, TRUE); });
    CClientDC dc(&tip);
    const double peerMs = MedianMs(1000, [&] {
        CTiTextDC scope(dc, RGB(0, 0, 0), TRANSPARENT, reinterpret_cast<HFONT>(tip.SendMessage(WM_GETFONT)));
        CRect rect(0, 0, 4000, 0);
        dc.DrawText(words.c_str(), -1, &rect, DT_WORDBREAK | DT_CALCRECT);
    });
    const CSize size = tip.ShowToolTip(words.c_str(), CPoint(0, 0), L"Label", -1, TRUE);
    std::printf("%-52s %9.2f ms   (%ld x %ld pixels)\n", "tooltip: 1,000 sizings of a 500-character text", tipMs,
                size.cx, size.cy);
    std::printf("%-52s %9.2f ms\n", "peer: 1,000 DrawText measures of the same text", peerMs);
    tip.SetMaxTipWidth(300);
    const double wrappedMs =
        MedianMs(1000, [&] { tip.ShowToolTip(words.c_str(), CPoint(0, 0), L"Label", -1, TRUE); });
    const CSize wrapped = tip.ShowToolTip(words.c_str(), CPoint(0, 0), L"Label", -1, TRUE);
    std::printf("%-52s %9.2f ms   (%ld x %ld pixels)\n", "tooltip: the same, wrapped at 300 pixels", wrappedMs,
                wrapped.cx, wrapped.cy);

    // The hovered link's timer.
    CTiHyperLink idle, hovered;
    CRepaintingLink repainting;
    const double idleCpu = HoverCpuPerSecond(host, idle, false);
    const double hoverCpu = HoverCpuPerSecond(host, hovered, true);
    const double repaintCpu = HoverCpuPerSecond(host, repainting, true);
    std::printf("%-52s %9.2f ms   (%.2f %% of one core)\n", "hyperlink hovered: processor time per second", hoverCpu,
                hoverCpu / 10.0);
    std::printf("%-52s %9.2f ms   (%.2f %% of one core)\n", "  repainting on every tick instead", repaintCpu,
                repaintCpu / 10.0);
    std::printf("%-52s %9.2f ms   (%.2f %% of one core)\n", "  no hover (the pump alone)", idleCpu, idleCpu / 10.0);
    std::printf("tooltip sizing / DrawText measure: %.2f\n", tipMs / peerMs);
    host.DestroyWindow();
    return 0;
}
