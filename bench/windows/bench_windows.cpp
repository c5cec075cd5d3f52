// bench_windows - anchored resizing: 200 controls laid out by CTiResize
// through 100 size steps, against the same moves made with one raw
// DeferWindowPos batch per step, in the same run. Prints the median
// milliseconds per step of each and their ratio.
//
// The windows are not shown: what is measured is the layout and the moves,
// not Xvfb repainting 200 controls, which costs both sides the same and
// under Wine takes a hundred times longer than the moves themselves.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 10;
constexpr int kSteps = 100;
constexpr int kRounds = 3;
const CSize kStartSize(400, 300);
constexpr int kSecondLeft = 512;   // the two windows side by side

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// The anchor of the control in cell (column, row): a proportional grid, so
// that every control moves and most change size at every step.
TI_RESIZERECT CellAnchor(int column, int row)
{
    return {static_cast<float>(column) / kColumns, static_cast<float>(row) / kRows,
            static_cast<float>(column + 1) / kColumns, static_cast<float>(row + 1) / kRows};
}

// A top-level window holding the grid of static controls.
class CGridHost : public CWnd
{
public:
    BOOL Create(int x)
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                             reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                      _T("grid"), WS_POPUP | WS_CLIPCHILDREN, x, 0, kStartSize.cx, kStartSize.cy,
                      nullptr, nullptr))
            return FALSE;
        const int cw = kStartSize.cx / kColumns, ch = kStartSize.cy / kRows;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column) {
                const CRect cell(column * cw + 1, row * ch + 1, (column + 1) * cw - 1, (row + 1) * ch - 1);
                HWND hChild = ::CreateWindowExW(0, L"STATIC", L"x", WS_CHILD | WS_VISIBLE | SS_CENTER, cell.left,
                                                cell.top, cell.Width(), cell.Height(), m_hWnd,
                                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(100 + row * kColumns + column)),
                                                AfxGetInstanceHandle(), nullptr);
                m_children.push_back({hChild, cell, CellAnchor(column, row)});
            }
        return TRUE;
    }
    void SizeTo(CSize size)
    {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    struct Child
    {
        HWND hWnd;
        CRect start;
        TI_RESIZERECT anchor;
    };
    std::vector<Child> m_children;
};

// Laid out by CTiResize on WM_SIZE.
class CAnchoredHost : public CGridHost
{
public:
    CAnchoredHost() : m_resize(this, TI_RESIZE_NOGRIP) {}
    BOOL Create(int x)
    {
        if (!CGridHost::Create(x))
            return FALSE;
        m_resize.InitResizeData();
        for (const Child& child : m_children)
            m_resize.SetResize(static_cast<UINT>(::GetDlgCtrlID(child.hWnd)), child.anchor);
        return TRUE;
    }

protected:
    void OnSize(UINT nType, int cx, int cy)
    {
        CGridHost::OnSize(nType, cx, cy);
        m_resize.Size();
    }
    DECLARE_MESSAGE_MAP()

private:
    CTiResize m_resize;
};

BEGIN_MESSAGE_MAP(CAnchoredHost, CGridHost)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// The peer: the same target rectangles, computed exactly in integers (the
// anchors are column / 20 and row / 10) and moved in one raw batch, on
// WM_SIZE as a program without the resizer would.
void RawLayout(CGridHost& host, CSize delta)
{
    HDWP hDwp = ::BeginDeferWindowPos(static_cast<int>(host.m_children.size()));
    for (size_t i = 0; i < host.m_children.size(); ++i) {
        const CGridHost::Child& child = host.m_children[i];
        const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        const int left = child.start.left + delta.cx * column / kColumns;
        const int top = child.start.top + delta.cy * row / kRows;
        const int right = child.start.right + delta.cx * (column + 1) / kColumns;
        const int bottom = child.start.bottom + delta.cy * (row + 1) / kRows;
        hDwp = ::DeferWindowPos(hDwp, child.hWnd, nullptr, left, top, right - left, bottom - top,
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOCOPYBITS);
    }
    ::EndDeferWindowPos(hDwp);
}

class CRawHost : public CGridHost
{
protected:
    void OnSize(UINT nType, int cx, int cy)
    {
        CGridHost::OnSize(nType, cx, cy);
        if (!m_children.empty())
            RawLayout(*this, CSize(cx, cy) - kStartSize);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRawHost, CGridHost)
    ON_WM_SIZE()
END_MESSAGE_MAP()

} // namespace

int wmain()
{
    CAnchoredHost anchored;
    CRawHost raw;
    if (!anchored.Create(0) || !raw.Create(kSecondLeft)) {
        std::printf("bench_windows: the windows could not be made\n");
        return 1;
    }
    Pump();

    // Each step grows both windows by 1 by 1 pixel; a round goes out 100
    // steps and back. The two are timed step by step in alternation, each
    // step from SetWindowPos to the end of its WM_SIZE.
    std::vector<double> anchoredMs, rawMs;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 1; i <= 2 * kSteps; ++i) {
            const int k = i <= kSteps ? i : 2 * kSteps - i;
            const CSize delta(k, k);
            const CSize size = kStartSize + delta;

            double start = bench::NowMs();
            anchored.SizeTo(size);
            anchoredMs.push_back(bench::NowMs() - start);

            start = bench::NowMs();
            raw.SizeTo(size);
            rawMs.push_back(bench::NowMs() - start);
            Pump();
        }
    }

    // Both must end where they began, control by control.
    int mismatches = 0;
    for (size_t i = 0; i < raw.m_children.size(); ++i) {
        CRect a, b;
        ::GetWindowRect(anchored.m_children[i].hWnd, &a);
        anchored.ScreenToClient(&a);
        ::GetWindowRect(raw.m_children[i].hWnd, &b);
        raw.ScreenToClient(&b);
        mismatches += a != b;
    }

    const double ours = bench::Median(anchoredMs), peer = bench::Median(rawMs);
    std::printf("bench_windows: %d controls, %d size steps out and back, %d rounds; median ms per step\n",
                kColumns * kRows, kSteps, kRounds);
    std::printf("%-44s %9.3f ms\n", "CTiResize::Size (WM_SIZE of SetWindowPos)", ours);
    std::printf("%-44s %9.3f ms\n", "one raw DeferWindowPos batch on WM_SIZE", peer);
    std::printf("controls placed differently from the exact layout: %d\n", mismatches);
    std::printf("ratio to the raw batch: %.2f (goal at most 1.5)\n", ours / peer);
    anchored.DestroyWindow();
    raw.DestroyWindow();
    return 0;
}
