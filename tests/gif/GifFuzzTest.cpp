// GifFuzzTest.cpp - a mutation fuzz loop over the GIF fixtures: each mutated
// input is walked (ending at a no-access page, so a read past the data stops
// the program), every frame is cut out and walked again on its own, and the
// input is loaded, stepped and painted by the player, which hands the cut-outs
// to the platform's decoder. Runs for g_nFuzzSeconds; the seed comes from
// ORBAL_GIF_FUZZ_SEED or the clock and is printed. An input that crashes the
// program is written to gif_fuzz_crash.gif first; one that takes more than 20
// seconds is written to gif_fuzz_hang.gif and ends the program.
#include "GifFuzz.h"
#include "GifTestSupport.h"

#include <DibSurface.h>
#include <Orbal.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

int g_nFuzzSeconds = 60;

namespace {

// The input being tried, for the crash handler and the watchdog.
std::vector<BYTE> g_current;

void SaveInput(const char* name)
{
    FILE* file = std::fopen(name, "wb");
    if (file != nullptr) {
        std::fwrite(g_current.data(), 1, g_current.size(), file);
        std::fclose(file);
    }
}

LONG WINAPI SaveCrashInput(EXCEPTION_POINTERS* pInfo)
{
    SaveInput("gif_fuzz_crash.gif");
    std::fprintf(stderr, "gif fuzz: exception 0x%08lx; input saved to gif_fuzz_crash.gif (%u bytes)\n",
                 pInfo->ExceptionRecord->ExceptionCode, static_cast<unsigned>(g_current.size()));
    return EXCEPTION_CONTINUE_SEARCH;
}

// Ends the program when one input takes longer than the limit.
class CWatchdog
{
public:
    explicit CWatchdog(const std::atomic<long>& inputs) : m_thread([this, &inputs] { Watch(inputs); }) {}
    ~CWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void Watch(const std::atomic<long>& inputs)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        long last = -1;
        while (!m_wake.wait_for(lock, std::chrono::seconds(20), [this] { return m_done; })) {
            const long now = inputs;
            if (now == last) {
                SaveInput("gif_fuzz_hang.gif");
                std::fprintf(stderr, "gif fuzz: input %ld takes more than 20 s; saved to gif_fuzz_hang.gif\n", now);
                std::fflush(stderr);
                ::TerminateProcess(::GetCurrentProcess(), 3);
            }
            last = now;
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

class CMutator
{
public:
    explicit CMutator(unsigned seed) : m_random(seed) {}

    size_t Below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }

    // One to four random edits of the kinds that break GIF structure.
    void Mutate(std::vector<BYTE>& data, const std::vector<BYTE>& other)
    {
        static const BYTE interesting[] = {0x00, 0x01, 0x04, 0x7F, 0x80, 0x87, 0xFF, 0x21, 0x2C, 0x3B, 0xF9, 0xFE};
        static const WORD words[] = {0, 1, 2, 0x7FFF, 0x8000, 0xFFFF, 4096, 4097};
        const size_t edits = 1 + Below(4);
        for (size_t e = 0; e < edits; ++e) {
            const size_t at = Below(data.size() + 1);
            switch (Below(9)) {
            case 0:
                if (at < data.size())
                    data[at] ^= static_cast<BYTE>(1u << Below(8));
                break;
            case 1:
                if (at < data.size())
                    data[at] = interesting[Below(std::size(interesting))];
                break;
            case 2:
                if (at + 1 < data.size()) {
                    const WORD w = Below(2) ? words[Below(std::size(words))] : static_cast<WORD>(Below(65536));
                    data[at] = static_cast<BYTE>(w);
                    data[at + 1] = static_cast<BYTE>(w >> 8);
                }
                break;
            case 3:
                data.resize(at);
                break;
            case 4:
                data.erase(data.begin() + at, data.begin() + std::min(data.size(), at + 1 + Below(32)));
                break;
            case 5:
                for (size_t n = 1 + Below(16); n > 0; --n)
                    data.insert(data.begin() + std::min(at, data.size()), static_cast<BYTE>(Below(256)));
                break;
            case 6: {
                if (data.empty())
                    break;
                const size_t from = Below(data.size());
                const std::vector<BYTE> chunk(data.begin() + from,
                                              data.begin() + std::min(data.size(), from + 1 + Below(64)));
                data.insert(data.begin() + std::min(at, data.size()), chunk.begin(), chunk.end());
                break;
            }
            case 7:
                if (!other.empty()) {
                    data.resize(std::min(at, data.size()));
                    data.insert(data.end(), other.begin() + Below(other.size()), other.end());
                }
                break;
            default:
                // A packed byte with a table flag and a random table size.
                if (at < data.size())
                    data[at] = static_cast<BYTE>(0x80 | Below(256));
                break;
            }
        }
    }

private:
    std::mt19937 m_random;
};

// Walks the data and every frame's cut-out; returns a description of a broken rule, or empty.
std::string CheckWalk(const BYTE* pData, size_t nLength)
{
    CTiGIFStream gif;
    if (gif.Open(pData, nLength) != TIGIF_OK)
        return {};
    TiGIFFrameBlock frame;
    while (gif.GetNextGraphicBlock(frame)) {
        if (frame.nImagePos + frame.nImageLength > nLength || frame.nControlPos + frame.nControlLength > nLength)
            return "a frame block reaches past the data";
        std::vector<BYTE> out(gif.GetFrameDataLength(frame));
        gif.CopyFrameData(frame, out.data());
        if (frame.nWidth == 0 || frame.nHeight == 0 ||
            static_cast<unsigned long long>(frame.nWidth) * frame.nHeight > CTiGIFStream::MAX_PIXELS)
            continue;
        CGuardedData single(out);
        CTiGIFStream cut;
        if (cut.Open(single.Data(), single.Length()) != TIGIF_OK)
            return "a frame's cut-out does not open";
        TiGIFFrameBlock again;
        if (!cut.GetNextGraphicBlock(again) || again.nWidth != frame.nWidth || again.nLeft != 0 ||
            again.dwDelay != frame.dwDelay)
            return "a frame's cut-out does not hold the frame";
        if (cut.GetNextGraphicBlock(again) || cut.GetWalkEnd() != CTiGIFStream::WALK_TRAILER)
            return "a frame's cut-out holds more than the frame";
    }
    return gif.GetWalkEnd() == CTiGIFStream::WALK_RUNNING ? "the walk ended without a reason" : std::string();
}

TEST(GifFuzz, MutatedFixturesLoadSafely)
{
    std::vector<std::vector<BYTE>> seeds;
    for (const wchar_t* name :
         {L"still.gif", L"animated.gif", L"interlaced.gif", L"local_tables.gif", L"transparent.gif", L"delays.gif",
          L"spinner.gif", L"still.bmp", L"bad_background.gif", L"huge_frame.gif", L"zero_frames.gif",
          L"long_local_table.gif", L"unknown_block.gif", L"short_table.gif"}) {
        seeds.push_back(ReadFixture(name));
        ASSERT_FALSE(seeds.back().empty()) << "missing fixture";
    }
    unsigned seed = static_cast<unsigned>(::GetTickCount());
    if (const char* env = std::getenv("ORBAL_GIF_FUZZ_SEED"))
        seed = static_cast<unsigned>(std::strtoul(env, nullptr, 10));
    std::printf("gif fuzz: seed %u (ORBAL_GIF_FUZZ_SEED), %d s\n", seed, g_nFuzzSeconds);
    CMutator mutator(seed);
    LPTOP_LEVEL_EXCEPTION_FILTER previous = ::SetUnhandledExceptionFilter(SaveCrashInput);

    CTiGIFPlayer player;
    CDibSurface canvas(32, 32);
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(g_nFuzzSeconds) * 1000;
    std::atomic<long> inputs{0};
    long loaded = 0, frames = 0;
    int failures = 0;
    CWatchdog watchdog(inputs);
    while (::GetTickCount64() < deadline && failures < 5) {
        std::vector<BYTE> data = seeds[mutator.Below(seeds.size())];
        mutator.Mutate(data, seeds[mutator.Below(seeds.size())]);
        g_current = data;   // (the watchdog reads it only after this input has stalled for 20 s)
        ++inputs;
        CGuardedData guarded(data);
        const std::string broken = CheckWalk(guarded.Data(), guarded.Length());
        if (!broken.empty()) {
            ADD_FAILURE() << broken << " (input " << inputs.load() << ", seed " << seed << ")";
            ++failures;
        }
        if (player.LoadFromMemory(guarded.Data(), static_cast<DWORD>(guarded.Length()))) {
            ++loaded;
            frames += player.GetFrameCount();
            const CSize size = player.GetImageSize();
            if (size.cx <= 0 || size.cy <= 0 ||
                static_cast<unsigned long long>(size.cx) * size.cy > CTiGIFStream::MAX_PIXELS) {
                ADD_FAILURE() << "loaded a picture of " << size.cx << " by " << size.cy << " (seed " << seed << ")";
                ++failures;
            }
            player.NextFrame();
            player.NextFrame();
            player.Draw(&canvas.DC(), CRect(0, 0, 32, 32), static_cast<int>(inputs % 4), RGB(1, 2, 3));
        }
    }
    ::SetUnhandledExceptionFilter(previous);
    std::printf("gif fuzz: %ld inputs, %ld loaded, %ld frames decoded\n", inputs.load(), loaded, frames);
    EXPECT_GT(inputs, 0);
}

} // namespace
