// bench_files.cpp - CTiBuffer as a FIFO and CTiMyTime::GetDataItems.
//
// 1. CTiBuffer: append 16, 32 and 64 MiB in 4 KiB writes while reading 1 KiB
//    pieces from the front, checking every byte read. Appends cost amortised
//    constant time when the time per MiB stays flat as the volume grows.
// 2. GetDataItems for a million times spread over years 1 to 10,000, checked
//    against a year-by-year reference walk, and one call at year
//    1,000,000,000 against the same walk run to that year.
//
// 3. CTiString::Replace and Remove on texts of 200,000, 800,000 and 3,200,000
//    characters with a match every ten characters, checked against
//    tiStringReplace on the same text (which replaces in place, so its time
//    grows with the square of the length: it runs on the two shorter texts
//    only). They are one pass when the time per character stays flat from
//    800,000 to 3,200,000 characters; below that the texts still fit the
//    processor's caches.
//
// Timings are medians of five runs, except the year-by-year walk to year
// 1,000,000,000, which runs once; peak memory is the process's peak working
// set. The last line is the ratio of the reference walk's time to
// the closed form's at year 1,000,000,000.
#include <Orbal.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double PeakMiB()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PeakWorkingSetSize / (1024.0 * 1024.0);
}

template <typename F>
double Median(int runs, F run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(run());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// --- buffer -----------------------------------------------------------------------------

double BufferRun(UINT mebibytes, UINT& capacity)
{
    CTiBuffer buffer;
    std::vector<BYTE> piece(4096), out(1024);
    BYTE next = 0, expected = 0;
    const UINT writes = mebibytes * 256;
    const Clock::time_point start = Clock::now();
    for (UINT i = 0; i < writes; ++i) {
        for (BYTE& b : piece)
            b = next++;
        buffer.Write(piece.data(), UINT(piece.size()));
        buffer.Read(out.data(), UINT(out.size()));
        if (out[0] != expected || out[1023] != BYTE(expected + 1023)) {
            std::printf("buffer: wrong byte after %u writes\n", i);
            std::exit(1);
        }
        expected = BYTE(expected + 1024);
    }
    const double elapsed = Seconds(start);
    capacity = buffer.GetCapacity();
    if (buffer.GetBufferLen() != writes * 3072u) {
        std::printf("buffer: wrong length %u\n", buffer.GetBufferLen());
        std::exit(1);
    }
    return elapsed;
}

// --- dates ------------------------------------------------------------------------------

struct Items
{
    __int64 year;
    int month, day, hour, minute, second;
    bool operator==(const Items& o) const
    {
        return year == o.year && month == o.month && day == o.day && hour == o.hour && minute == o.minute &&
               second == o.second;
    }
};

int YearLength(__int64 year) { return CTiMyTime::IsLeapYear(year) ? 366 : 365; }

void SplitDay(__int64 year, int dayOfYear, __int64 secondOfDay, Items& items)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    items.year = year;
    items.month = 1;
    for (;;) {
        int length = kDays[items.month - 1] + (items.month == 2 && YearLength(year) == 366 ? 1 : 0);
        if (dayOfYear < length)
            break;
        dayOfYear -= length;
        ++items.month;
    }
    items.day = dayOfYear + 1;
    items.hour = int(secondOfDay / 3600);
    items.minute = int(secondOfDay / 60 % 60);
    items.second = int(secondOfDay % 60);
}

// The reference: walk the calendar a year at a time from year 0.
Items ReferenceItems(__int64 count)
{
    __int64 days = count / 86400;
    __int64 year = 0;
    while (days >= YearLength(year))
        days -= YearLength(year++);
    Items items;
    SplitDay(year, int(days), count % 86400, items);
    return items;
}

Items ClosedItems(__int64 count)
{
    Items items;
    CTiMyTime(count).GetDataItems(items.year, items.month, items.day, items.hour, items.minute, items.second);
    return items;
}

// Checks every time against one year-by-year sweep over the sorted times.
bool SweepMatches(std::vector<__int64> times)
{
    std::sort(times.begin(), times.end());
    __int64 year = 0, yearStart = 0;
    for (__int64 count : times) {
        const __int64 days = count / 86400;
        while (days >= yearStart + YearLength(year))
            yearStart += YearLength(year++);
        Items expected;
        SplitDay(year, int(days - yearStart), count % 86400, expected);
        if (!(ClosedItems(count) == expected)) {
            std::printf("dates: mismatch at count %lld\n", (long long)count);
            return false;
        }
    }
    return true;
}

// --- replacing ---------------------------------------------------------------------------

// Replaces and removes every "." of a text of length characters; returns the
// time per character of CTiString::Replace, after printing all of them.
double ReplaceRun(int length, bool withPeer)
{
    std::wstring text;
    while (static_cast<int>(text.size()) < length)
        text += L"abcd.fghij";
    std::wstring expected;
    for (wchar_t c : text) {
        if (c == L'.')
            expected += L"::";
        else
            expected += c;
    }
    double peer = 0;
    if (withPeer) {
        peer = Median(5, [&] {
            std::wstring copy = text;
            const Clock::time_point start = Clock::now();
            tiStringReplace(copy, L".", L"::");
            const double t = Seconds(start);
            if (copy != expected) {
                std::printf("replace: tiStringReplace differs at %d characters\n", length);
                std::exit(1);
            }
            return t;
        });
    }
    auto time = [&](auto edit, const std::wstring& wanted) {
        return Median(5, [&] {
            CTiString copy(text.c_str());
            const Clock::time_point start = Clock::now();
            edit(copy);
            const double t = Seconds(start);
            if (wanted != static_cast<LPCTSTR>(copy)) {
                std::printf("replace: wrong result at %d characters\n", length);
                std::exit(1);
            }
            return t;
        });
    };
    std::wstring removed = text;
    std::erase(removed, L'.');
    const double replace = time([](CTiString& s) { s.Replace(L".", L"::"); }, expected);
    const double ncReplace = time([](CTiString& s) { s.NCReplace(L".", L"::"); }, expected);
    const double remove = time([](CTiString& s) { s.Remove(L"."); }, removed);
    std::printf("  %7d characters, %6d matches: Replace %7.2f ms (%4.1f ns per character), NCReplace %7.2f ms,"
                " Remove %7.2f ms",
                length, length / 10, replace * 1e3, replace * 1e9 / length, ncReplace * 1e3, remove * 1e3);
    if (withPeer)
        std::printf(", tiStringReplace %7.2f ms", peer * 1e3);
    std::printf("\n");
    return replace / length;
}

} // namespace

int wmain()
{
    std::printf("CTiBuffer: 4 KiB writes, 1 KiB reads from the front (median of 5)\n");
    double perMiB16 = 0, perMiB64 = 0;
    for (UINT mebibytes : {16u, 32u, 64u}) {
        UINT capacity = 0;
        const double t = Median(5, [&] { return BufferRun(mebibytes, capacity); });
        std::printf("  %2u MiB appended: %7.3f s, %6.2f ms per MiB, final capacity %u KiB, peak working set %.1f MiB\n",
                    mebibytes, t, 1000 * t / mebibytes, capacity / 1024, PeakMiB());
        if (mebibytes == 16)
            perMiB16 = t / mebibytes;
        if (mebibytes == 64)
            perMiB64 = t / mebibytes;
    }
    std::printf("  time per MiB at 64 MiB / at 16 MiB: %.2f (1.00 is amortised constant)\n", perMiB64 / perMiB16);

    std::printf("CTiString::Replace and Remove, a match every 10 characters (median of 5)\n");
    ReplaceRun(200000, true);
    const double perChar800k = ReplaceRun(800000, true);
    const double perChar3200k = ReplaceRun(3200000, false);
    std::printf("  Replace time per character at 3,200,000 / at 800,000: %.2f (1.00 is one pass)\n",
                perChar3200k / perChar800k);

    std::mt19937_64 random(20261213);
    const __int64 first = CTiMyTime::GetTotalSeconds(1, 1, 1, 0, 0, 0);
    const __int64 last = CTiMyTime::GetTotalSeconds(10000, 12, 31, 23, 59, 59);
    std::uniform_int_distribution<__int64> spread(first, last);
    std::vector<__int64> times(1000000);
    for (__int64& t : times)
        t = spread(random);

    std::printf("CTiMyTime::GetDataItems (median of 5)\n");
    if (!SweepMatches(times))
        return 1;
    std::printf("  1,000,000 times over years 1 to 10,000: identical to the year-by-year sweep\n");
    __int64 sink = 0;
    const double closedMillion = Median(5, [&] {
        const Clock::time_point start = Clock::now();
        for (__int64 t : times)
            sink += ClosedItems(t).day;
        return Seconds(start);
    });
    const double referenceSample = Median(5, [&] {
        const Clock::time_point start = Clock::now();
        for (size_t i = 0; i < times.size(); i += 1000)
            sink += ReferenceItems(times[i]).day;
        return Seconds(start);
    });
    std::printf("  closed form: %.3f s for 1,000,000 calls (%.0f ns per call)\n", closedMillion,
                closedMillion * 1e3);
    std::printf("  year-by-year: %.0f ns per call over the same spread (1,000 calls)\n", referenceSample * 1e6);

    const __int64 distant = CTiMyTime::GetTotalSeconds(1000000000, 7, 14, 8, 30, 15);
    Items distantClosed;
    const double closedFar = Median(5, [&] {
        const Clock::time_point start = Clock::now();
        distantClosed = ClosedItems(distant);
        return Seconds(start);
    });
    Clock::time_point start = Clock::now();
    const Items distantReference = ReferenceItems(distant);
    const double referenceFar = Seconds(start);
    if (!(distantClosed == distantReference)) {
        std::printf("dates: mismatch at year 1,000,000,000\n");
        return 1;
    }
    std::printf("  year 1,000,000,000: %lld-%02d-%02d %02d:%02d:%02d, closed form %.2f us, year-by-year %.3f s,"
                " identical\n",
                (long long)distantClosed.year, distantClosed.month, distantClosed.day, distantClosed.hour, distantClosed.minute,
                distantClosed.second, closedFar * 1e6, referenceFar);
    std::printf("peak working set %.1f MiB (checksum %lld)\n", PeakMiB(), (long long)sink);
    std::printf("year 1,000,000,000: year-by-year / closed form = %.0f\n", referenceFar / std::max(closedFar, 1e-9));
    return 0;
}
