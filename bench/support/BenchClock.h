// BenchClock.h - the clock and the medians that the benchmark programs share.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace bench {

// Milliseconds on the performance counter.
inline double NowMs()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        ::QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    ::QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / frequency;
}

// Seconds on the same clock.
inline double NowSeconds() { return NowMs() / 1000.0; }

// Microseconds on the same clock.
inline double NowUs() { return NowMs() * 1000.0; }

// The middle sample (the upper middle one of an even count).
inline double Median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Milliseconds per call of body: the median over `runs` runs of `calls` calls
// each, after one call to warm up. Each run ends with the GDI batch flushed,
// so that drawing is counted in the run that asked for it.
inline double MsPerCall(int runs, int calls, const std::function<void()>& body)
{
    body();
    std::vector<double> samples;
    for (int r = 0; r < runs; ++r) {
        const double start = NowMs();
        for (int c = 0; c < calls; ++c)
            body();
        ::GdiFlush();
        samples.push_back((NowMs() - start) / calls);
    }
    return Median(samples);
}

} // namespace bench
