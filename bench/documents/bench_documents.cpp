// bench_documents.cpp - reading INI files with CTiINIFile as they grow, and
// the system's profile API reading the same files.
//
// Files of 1,000, 2,000 and 4,000 sections, each of ten items of about 45
// bytes (about 460 bytes per section, 1.8 MB at 4,000), are generated in the
// temporary folder. CTiINIFile::ReadFile reads each whole file; the peer
// reads every section of it with GetPrivateProfileSectionW, the usual way to
// take a whole file through the profile API. Both results are checked
// against the generated items. Reading grows linearly when the time per
// section stays flat from 1,000 to 4,000 sections. Times are medians of five
// runs; the last line is the profile API's time over CTiINIFile's at 4,000
// sections.
#include <Orbal.h>

#include "BenchClock.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

template <typename F>
double Median(int runs, F run)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = bench::NowSeconds();
        run();
        times.push_back(bench::NowSeconds() - start);
    }
    return bench::Median(times);
}

constexpr int kItems = 10;

CString SectionName(int s)
{
    CString name;
    name.Format(L"Section %05d", s);
    return name;
}

// Writes a file of sections sections; returns its size in bytes.
size_t WriteIni(LPCTSTR path, int sections)
{
    std::string text;
    char line[128];
    for (int s = 0; s < sections; ++s) {
        std::snprintf(line, sizeof line, "[Section %05d]\r\n", s);
        text += line;
        for (int i = 0; i < kItems; ++i) {
            std::snprintf(line, sizeof line, "key%02d=value of item %d in section %d, abcdef\r\n", i, i, s);
            text += line;
        }
        text += "\r\n";
    }
    if (!CTiAtomicSave::SaveFile(path, text.data(), static_cast<DWORD>(text.size())))
        return 0;
    return text.size();
}

void Fail(const char* what)
{
    std::printf("%s\n", what);
    std::exit(1);
}

} // namespace

int wmain()
{
    TCHAR temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const CString path = CString(temp) + L"orbal-bench.ini";

    std::printf("INI reading: sections of %d items (median of 5)\n", kItems);
    double perSection1000 = 0, perSection4000 = 0, ours4000 = 0, profile4000 = 0;
    for (int sections : {1000, 2000, 4000}) {
        const size_t bytes = WriteIni(path, sections);
        if (bytes == 0)
            Fail("could not write the file");

        const double ours = Median(5, [&] {
            CTiINIFile ini(path);
            if (!ini.ReadFile() || ini.GetKeySzie() != sections || ini.GetItemSize(SectionName(sections - 1)) != kItems)
                Fail("CTiINIFile read the wrong sections");
        });
        std::vector<TCHAR> buffer(64 * 1024);
        const double profile = Median(5, [&] {
            ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path);   // drop the cached file
            for (int s = 0; s < sections; ++s) {
                const DWORD n = ::GetPrivateProfileSectionW(SectionName(s), buffer.data(),
                                                            static_cast<DWORD>(buffer.size()), path);
                if (n == 0 || std::count(buffer.data(), buffer.data() + n, L'\0') != kItems)
                    Fail("the profile API read the wrong items");
            }
        });
        std::printf("  %5d sections, %7.2f MB: CTiINIFile %7.1f ms (%5.1f us per section), profile API %8.1f ms"
                    " (%6.1f us per section)\n",
                    sections, bytes / 1e6, ours * 1e3, ours * 1e6 / sections, profile * 1e3,
                    profile * 1e6 / sections);
        if (sections == 1000)
            perSection1000 = ours / sections;
        if (sections == 4000) {
            perSection4000 = ours / sections;
            ours4000 = ours;
            profile4000 = profile;
        }
    }
    ::DeleteFileW(path);
    std::printf("  CTiINIFile time per section at 4,000 / at 1,000 sections: %.2f (1.00 is linear)\n",
                perSection4000 / perSection1000);
    std::printf("4,000 sections: profile API / CTiINIFile = %.1f\n", profile4000 / ours4000);
    return 0;
}
