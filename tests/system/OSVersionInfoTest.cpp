// OSVersionInfoTest.cpp - CTiOSVersionInfo across Windows releases. Wine
// reports the release set for a program under
// HKCU\Software\Wine\AppDefaults\<exe>\Version, so each case runs the probe
// program under another release and reads what it prints.
#include <Orbal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Owns a handle and closes it however the test ends.
struct Handle
{
    HANDLE h = nullptr;
    ~Handle()
    {
        if (h != nullptr && h != INVALID_HANDLE_VALUE)
            ::CloseHandle(h);
    }
};

// Sets the probe's release for the lifetime of the object.
class ProbeRelease
{
public:
    explicit ProbeRelease(const wchar_t* release)
    {
        ::RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &m_key, nullptr);
        ::RegSetValueExW(m_key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(release),
                         static_cast<DWORD>((wcslen(release) + 1) * sizeof(wchar_t)));
    }
    ~ProbeRelease()
    {
        ::RegCloseKey(m_key);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
    }

private:
    static constexpr const wchar_t* kKey = L"Software\\Wine\\AppDefaults\\osversion_probe.exe";
    HKEY m_key = nullptr;
};

std::string RunProbe()
{
    wchar_t path[MAX_PATH];
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring probe(path);
    probe = probe.substr(0, probe.find_last_of(L'\\') + 1) + L"osversion_probe.exe";

    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    Handle readEnd, writeEnd;
    if (!::CreatePipe(&readEnd.h, &writeEnd.h, &inherit, 0))
        return "no pipe";
    ::SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd.h;
    si.hStdError = writeEnd.h;
    PROCESS_INFORMATION pi{};
    std::wstring commandLine = L"\"" + probe + L"\"";
    if (!::CreateProcessW(probe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi))
        return "probe did not start";
    Handle process{pi.hProcess}, thread{pi.hThread};
    ::CloseHandle(writeEnd.h);
    writeEnd.h = nullptr;

    std::string output;
    char buffer[256];
    DWORD read = 0;
    while (::ReadFile(readEnd.h, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        output.append(buffer, read);
    ::WaitForSingleObject(process.h, 10000);
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

struct ReleaseCase
{
    const wchar_t* release;
    const char* expected;   // platform major minor, the release tests, record size
};

//                                      exact tests   OrGreater tests
//                                      3 9 9 M N 2 X 2 2 7   9 9 M N 2 X 2 2 7
//                                      1 5 8 E T K P 3 8     5 8 E T K P 3 8
const ReleaseCase kReleases[] = {
    {L"win95",   "1 4 0 0100000000100000000 284"},
    {L"win98",   "1 4 10 0010000000110000000 284"},
    {L"winme",   "1 4 90 0001000000111000000 284"},
    {L"nt40",    "2 4 0 0000100000000100000 284"},
    {L"win2k",   "2 5 0 0000010000000110000 284"},
    {L"winxp",   "2 5 1 0000001000000111000 284"},
    {L"win2003", "2 5 2 0000000100000111100 284"},
    {L"vista",   "2 6 0 0000000010000111110 284"},
    {L"win7",    "2 6 1 0000000001000111111 284"},
    // A release newer than any the tests name: every NT OrGreater test holds,
    // no exact test does, and the 95 family's stay false.
    {L"win8",    "2 6 2 0000000000000111111 284"},
};

TEST(OSVersionInfo, ReleaseTestsAcrossWindowsVersions)
{
    for (const auto& c : kReleases) {
        ProbeRelease release(c.release);
        EXPECT_EQ(c.expected, RunProbe()) << "release " << c.release;
    }
}

TEST(OSVersionInfo, IsFilledBeforeTheProgramStarts)
{
    const CTiOSVersionInfo* info = TiOSVersionInfo();
    ASSERT_NE(nullptr, info);
    EXPECT_EQ(info, TiOSVersionInfo());
    EXPECT_EQ(284u, info->dwOSVersionInfoSize);
    EXPECT_EQ(284u, sizeof(OSVERSIONINFOEXW));
    EXPECT_NE(0u, info->dwMajorVersion);
    EXPECT_TRUE(info->EqualTo(info->dwMajorVersion, info->dwMinorVersion));
    EXPECT_TRUE(info->GreaterThanEqualTo(info->dwMajorVersion, 0));
    EXPECT_FALSE(info->GreaterThanEqualTo(info->dwMajorVersion + 1, 0));
    EXPECT_TRUE(info->GreaterThanEqualTo(info->dwMajorVersion - 1, 99));
}

} // namespace
