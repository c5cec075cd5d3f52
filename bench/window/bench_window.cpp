// bench_window - the cost of one sent message: through a framework window
// whose handler sits in the base-most of four message maps of thirty entries
// each (the entry guard, the handle map and the map search on the way), and
// through a plain window procedure that switches on the message. Prints the
// median of several runs of each and, last, the ratio.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr UINT kTarget = WM_APP + 29;
constexpr int kCalls = 100000;
constexpr int kRuns = 7;

// Median microseconds per message sent to hWnd.
double MicrosecondsPerMessage(HWND hWnd)
{
    ::SendMessageW(hWnd, kTarget, 0, 0);
    std::vector<double> samples;
    for (int r = 0; r < kRuns; ++r) {
        const double start = bench::NowMs();
        for (int c = 0; c < kCalls; ++c)
            ::SendMessageW(hWnd, kTarget, c, 0);
        samples.push_back((bench::NowMs() - start) * 1000.0 / kCalls);
    }
    return bench::Median(samples);
}

#define THIRTY_ENTRIES(cls, first)                                                                      \
    ON_MESSAGE(first + 0, &cls::OnAny) ON_MESSAGE(first + 1, &cls::OnAny) ON_MESSAGE(first + 2, &cls::OnAny) \
    ON_MESSAGE(first + 3, &cls::OnAny) ON_MESSAGE(first + 4, &cls::OnAny) ON_MESSAGE(first + 5, &cls::OnAny) \
    ON_MESSAGE(first + 6, &cls::OnAny) ON_MESSAGE(first + 7, &cls::OnAny) ON_MESSAGE(first + 8, &cls::OnAny) \
    ON_MESSAGE(first + 9, &cls::OnAny) ON_MESSAGE(first + 10, &cls::OnAny) ON_MESSAGE(first + 11, &cls::OnAny) \
    ON_MESSAGE(first + 12, &cls::OnAny) ON_MESSAGE(first + 13, &cls::OnAny) ON_MESSAGE(first + 14, &cls::OnAny) \
    ON_MESSAGE(first + 15, &cls::OnAny) ON_MESSAGE(first + 16, &cls::OnAny) ON_MESSAGE(first + 17, &cls::OnAny) \
    ON_MESSAGE(first + 18, &cls::OnAny) ON_MESSAGE(first + 19, &cls::OnAny) ON_MESSAGE(first + 20, &cls::OnAny) \
    ON_MESSAGE(first + 21, &cls::OnAny) ON_MESSAGE(first + 22, &cls::OnAny) ON_MESSAGE(first + 23, &cls::OnAny) \
    ON_MESSAGE(first + 24, &cls::OnAny) ON_MESSAGE(first + 25, &cls::OnAny) ON_MESSAGE(first + 26, &cls::OnAny) \
    ON_MESSAGE(first + 27, &cls::OnAny) ON_MESSAGE(first + 28, &cls::OnAny) ON_MESSAGE(first + 29, &cls::OnAny)

// The base-most map holds the target, as the last of its thirty entries.
class CLevel0 : public CWnd
{
public:
    LRESULT OnAny(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel0, CWnd)
    THIRTY_ENTRIES(CLevel0, WM_APP)
END_MESSAGE_MAP()

class CLevel1 : public CLevel0
{
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel1, CLevel0)
    THIRTY_ENTRIES(CLevel1, WM_APP + 100)
END_MESSAGE_MAP()

class CLevel2 : public CLevel1
{
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel2, CLevel1)
    THIRTY_ENTRIES(CLevel2, WM_APP + 200)
END_MESSAGE_MAP()

class CLevel3 : public CLevel2
{
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLevel3, CLevel2)
    THIRTY_ENTRIES(CLevel3, WM_APP + 300)
END_MESSAGE_MAP()

LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kTarget:
        return static_cast<LRESULT>(wParam);
    default:
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
}

} // namespace

int wmain()
{
    WNDCLASSW wndcls{};
    wndcls.lpfnWndProc = &PlainProc;
    wndcls.hInstance = ::GetModuleHandleW(nullptr);
    wndcls.lpszClassName = L"BenchPlain";
    ::RegisterClassW(&wndcls);
    HWND hPlain = ::CreateWindowExW(0, L"BenchPlain", L"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    wndcls.hInstance, nullptr);
    CLevel3 framework;
    framework.CreateEx(0, AfxRegisterWndClass(0), _T("framework"), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    if (hPlain == nullptr || framework.m_hWnd == nullptr) {
        std::printf("bench_window: no windows (is there a display?)\n");
        return 1;
    }

    const double plain = MicrosecondsPerMessage(hPlain);
    const double mapped = MicrosecondsPerMessage(framework.m_hWnd);
    std::printf("sent messages, median of %d runs of %d each\n", kRuns, kCalls);
    std::printf("plain window procedure:                 %6.3f us/message\n", plain);
    std::printf("framework, handler 4 maps x 30 entries: %6.3f us/message\n", mapped);
    std::printf("ratio (framework / plain): %.2f\n", mapped / plain);
    framework.DestroyWindow();
    ::DestroyWindow(hPlain);
    return 0;
}
