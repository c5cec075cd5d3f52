// BenchCrypto.cpp - throughput of CTiEtnMd5 over 64 MiB in memory and of
// CTiEtnDes's file cipher (single and triple DES) over a 16 MiB file.
//
// Each measurement is the median of several runs. Output lines are
// "<name> <bytes per second>", read by run.sh, which sets them against
// `openssl speed` on the same machine.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 5;

// Median bytes per second of kRuns runs of work over size bytes.
template <typename Work>
double Measure(size_t size, Work work)
{
    std::vector<double> rates;
    for (int run = 0; run < kRuns; ++run) {
        const double start = bench::NowSeconds();
        work();
        rates.push_back(static_cast<double>(size) / (bench::NowSeconds() - start));
    }
    return bench::Median(rates);
}

std::vector<BYTE> Pattern(size_t count)
{
    std::vector<BYTE> bytes(count);
    unsigned state = 12345;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<BYTE>(state >> 16);
    }
    return bytes;
}

bool WriteWhole(const std::wstring& path, const std::vector<BYTE>& bytes)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    ::CloseHandle(file);
    return ok;
}

} // namespace

int main()
{
    const std::vector<BYTE> message = Pattern(64u << 20);
    CTiEtnMd5 md5;
    BYTE digest[16];
    const double md5Rate = Measure(message.size(), [&] {
        md5.GetMD5Data(digest, message.data(), static_cast<int>(message.size()));
    });
    std::printf("md5 %.0f\n", md5Rate);

    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring source = std::wstring(folder) + L"orbal_bench_plain.bin";
    const std::wstring target = std::wstring(folder) + L"orbal_bench_coded.bin";
    const std::vector<BYTE> file = Pattern(16u << 20);
    if (!WriteWhole(source, file)) {
        std::fprintf(stderr, "cannot write %ls\n", source.c_str());
        return 1;
    }

    const BYTE key[16] = {'b', 'e', 'n', 'c', 'h', 'k', 'e', 'y', 's', 'e', 'c', 'o', 'n', 'd', '!', '!'};
    CTiEtnDes des;
    bool ok = true;
    const double desRate = Measure(file.size(), [&] {
        ok = ok && des.GoFile(source.c_str(), target.c_str(), key, 8, FALSE);
    });
    const double tripleRate = Measure(file.size(), [&] {
        ok = ok && des.GoFile(source.c_str(), target.c_str(), key, 16, FALSE);
    });
    ::DeleteFileW(source.c_str());
    ::DeleteFileW(target.c_str());
    if (!ok) {
        std::fprintf(stderr, "GoFile failed\n");
        return 1;
    }
    std::printf("des %.0f\n", desRate);
    std::printf("des-ede %.0f\n", tripleRate);
    return 0;
}
