// bench_lists - the report list and the splitter bar. SortList on 10,000 rows
// by each column type, beside the platform list's own LVM_SORTITEMS with a
// plain integer comparator on the same rows in the same run; a full repaint
// of the visible rows beside the platform list painting the same rows; and
// 1,000 moves of a splitter bar with 50 attached controls. Needs a display
// (run.sh starts Xvfb when there is none).
//
// Every timed sort alternates the direction, so that each one has work to do.
// The last line is the worse of the text and integer sorts against the
// platform sort; the goal is at most 2.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

const int kRows = 10000;

int CALLBACK CompareInts(LPARAM a, LPARAM b, LPARAM lDirection)
{
    const int x = static_cast<int>(a), y = static_cast<int>(b);
    return (x < y ? -1 : x > y ? 1 : 0) * static_cast<int>(lDirection);
}

// Fills a list with the same random rows: integer, text, date and decimal columns.
void Fill(CListCtrl& list, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> any(-2000000000, 2000000000), letter(0, 25), year(1990, 2030),
        month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
    list.SetRedraw(FALSE);
    wchar_t text[64];
    for (int i = 0; i < kRows; ++i) {
        const int value = any(random);
        ::wsprintfW(text, L"%d", value);
        const int item = list.InsertItem(i, text);
        list.SetItemData(item, static_cast<DWORD_PTR>(value));
        for (int k = 0; k < 8; ++k)
            text[k] = static_cast<wchar_t>((k == 0 ? L'A' : L'a') + letter(random));
        text[8] = 0;
        list.SetItemText(item, 1, text);
        ::wsprintfW(text, L"%04d-%02d-%02d %02d:%02d:00", year(random), month(random), day(random), hour(random),
                    minute(random));
        list.SetItemText(item, 2, text);
        ::swprintf(text, 64, L"%.3f", any(random) / 1000.0);
        list.SetItemText(item, 3, text);
    }
    list.SetRedraw(TRUE);
}

void AddColumns(CListCtrl& list)
{
    const wchar_t* captions[] = {L"Integer", L"Text", L"Date", L"Decimal"};
    for (int i = 0; i < 4; ++i)
        list.InsertColumn(i, captions[i], LVCFMT_LEFT, 150);
}

} // namespace

int wmain()
{
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&icc);
    CWnd host;
    if (!host.CreateEx(0, AfxRegisterWndClass(0), _T("bench_lists"), WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700,
                       nullptr, nullptr)) {
        std::printf("bench_lists: no window (is there a display?)\n");
        return 1;
    }
    CTiListCtrl list;
    list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 600), &host, 1);
    AddColumns(list);
    Fill(list, 7);
    CListCtrl platform;
    platform.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 640, 600), &host, 2);
    platform.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    AddColumns(platform);
    Fill(platform, 7);

    const int runs = 7;
    std::printf("bench_lists: medians of %d runs; %d rows\n", runs, kRows);
    int direction = 1;
    const double peer = bench::MsPerCall(runs, 1, [&] {
        direction = -direction;
        platform.SortItems(&CompareInts, static_cast<DWORD_PTR>(direction));
    });
    std::printf("%-46s %9.2f ms\n", "platform LVM_SORTITEMS, integer comparator", peer);

    struct Kind { int column; TiSortType type; const char* name; };
    const Kind kinds[] = {{0, TiSortInteger, "integer"}, {1, TiSortString, "text"}, {2, TiSortDateTime, "date"},
                          {3, TiSortDecimal, "decimal"}};
    double worst = 0;
    for (const Kind& kind : kinds) {
        list.SetColumnSortStype(kind.column, kind.type);
        bool ascending = true;
        const double ms = bench::MsPerCall(runs, 1, [&] {
            ascending = !ascending;
            list.SortList(kind.column, ascending, FALSE);
        });
        std::printf("SortList by %-34s %9.2f ms   ratio %.2f\n", kind.name, ms, ms / peer);
        if (kind.type == TiSortInteger || kind.type == TiSortString)
            worst = std::max(worst, ms / peer);
    }

    const double own = bench::MsPerCall(runs, 10, [&] { list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    list.ShowWindow(SW_HIDE);
    platform.ShowWindow(SW_SHOW);
    const double plain =
        bench::MsPerCall(runs, 10, [&] { platform.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });
    std::printf("full repaint of the visible rows (%d rows)     %9.2f ms   platform list %.2f ms\n",
                list.GetCountPerPage(), own, plain);
    platform.DestroyWindow();
    list.DestroyWindow();

    // A splitter bar between 25 resized controls on each side.
    const int kSide = 25;
    ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 500, 0, 6, 700, host.m_hWnd,
                      reinterpret_cast<HMENU>(100), nullptr, nullptr);
    CTiSplitterCtrl bar;
    bar.BindControl(&host, 100, TRUE);
    for (int i = 0; i < 2 * kSide; ++i) {
        const bool leading = i < kSide;
        const int y = (i % kSide) * 28;
        HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"attached", WS_CHILD | WS_VISIBLE, leading ? 0 : 506, y,
                                      leading ? 500 : 494, 24, host.m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(200 + i)), nullptr, nullptr);
        if (leading)
            bar.AttachLeftOrTop(CWnd::FromHandle(hWnd));
        else
            bar.AttachRightOrBottom(CWnd::FromHandle(hWnd));
    }
    int step = 0;
    // One batch of 1,000 moves (each lays out 50 controls and redraws the window).
    const double move = bench::MsPerCall(1, 1000, [&] { bar.MoveTo(400 + (step++ % 200)); });
    std::printf("1,000 splitter moves with %d attached controls  %9.0f ms   %.2f ms each\n", 2 * kSide, move * 1000,
                move);

    std::printf("ratio to the platform sort (worse of text and integer SortList on %d rows): %.2f (goal: at most 2)\n",
                kRows, worst);
    bar.UnBind();
    host.DestroyWindow();
    return 0;
}
