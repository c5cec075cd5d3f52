// bench_net - downloads one URL and prints the throughput and the process's
// peak memory:
//   bench_net.exe MODE URL FOLDER
// MODE "default" and "resume" download with CTiHttpClient on a worker
// thread, as an application would (resume: with EnableUseRbtFile); MODE
// "raw" is the platform alone: one WinINet request read in 1 MiB pieces
// straight into the file, the ceiling the engine is measured against.
// Output (one line): "MODE BYTES SECONDS PEAK_WORKING_SET_BYTES CPU_SECONDS",
// the last the process's user and kernel time, which a busy machine changes
// far less than the elapsed time.
#include <Orbal.h>

#include <psapi.h>

#include <cstdio>
#include <cwchar>
#include <vector>

namespace {

bool g_jobEnded = false;

// The notification window: the job's end event is sent, not posted.
LRESULT CALLBACK NotifyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TI_NETFILE && lParam == TIWEBGRAB_JOBEND) {
        g_jobEnded = true;
        ::PostMessageW(hWnd, WM_NULL, 0, 0);   // wakes GetMessage, which handles sent messages silently
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

double Seconds(const LARGE_INTEGER& start)
{
    LARGE_INTEGER frequency, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The engine; returns the bytes downloaded, 0 on failure.
ULONGLONG Engine(LPCWSTR url, LPCWSTR folder, bool resume, double& seconds)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = &NotifyProc;
    wc.lpszClassName = L"BenchNetNotify";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    CTiHttpClient client;
    client.EnableUseRbtFile(resume);
    if (!client.Logon(hWnd, L"bench_net")) {
        std::fprintf(stderr, "logon failed\n");
        return 0;
    }
    client.AddFile(url, L"", folder, L"", 0);

    LARGE_INTEGER start;
    ::QueryPerformanceCounter(&start);
    client.Start(TRUE);
    // The events are handled as a dialog would: by the message loop.
    MSG msg;
    while (!g_jobEnded && ::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    seconds = Seconds(start);
    while (client.IsRunning())
        ::Sleep(1);

    _TIWEBGRABFILE file;
    if (!client.GetFileInfo(0, file) || file.nState != TIWEBGRAB_FINISHED) {
        std::fprintf(stderr, "download failed (status %lu)\n", client.GetStatusCode());
        return 0;
    }
    return file.ullSize;
}

// WinINet alone, with the engine's request flags; returns the bytes written, 0 on failure.
ULONGLONG Raw(LPCWSTR url, LPCWSTR folder, double& seconds)
{
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(url, service, server, object, port))
        return 0;
    CString path = CString(folder) + object.Mid(object.ReverseFind(L'/') + 1);

    LARGE_INTEGER start;
    ::QueryPerformanceCounter(&start);
    HINTERNET hSession = ::InternetOpenW(L"bench_net", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET hConnect = ::InternetConnectW(hSession, server, port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET hRequest = ::HttpOpenRequestW(hConnect, L"GET", object, nullptr, nullptr, nullptr,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                                                INTERNET_FLAG_PRAGMA_NOCACHE,
                                            0);
    ULONGLONG total = 0;
    if (hRequest != nullptr && ::HttpSendRequestW(hRequest, nullptr, 0, nullptr, 0)) {
        HANDLE hFile = ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        std::vector<BYTE> buffer(1024 * 1024);
        DWORD read = 0;
        while (hFile != INVALID_HANDLE_VALUE &&
               ::InternetReadFile(hRequest, buffer.data(), static_cast<DWORD>(buffer.size()), &read) && read > 0) {
            DWORD written = 0;
            if (!::WriteFile(hFile, buffer.data(), read, &written, nullptr) || written != read) {
                total = 0;
                break;
            }
            total += read;
        }
        if (hFile != INVALID_HANDLE_VALUE)
            ::CloseHandle(hFile);
    }
    ::InternetCloseHandle(hRequest);
    ::InternetCloseHandle(hConnect);
    ::InternetCloseHandle(hSession);
    seconds = Seconds(start);
    return total;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_net default|resume|raw URL FOLDER\n");
        return 2;
    }
    const bool raw = std::wcscmp(argv[1], L"raw") == 0;
    double seconds = 0;
    ULONGLONG bytes = raw ? Raw(argv[2], argv[3], seconds)
                          : Engine(argv[2], argv[3], std::wcscmp(argv[1], L"resume") == 0, seconds);
    if (bytes == 0)
        return 1;
    PROCESS_MEMORY_COUNTERS memory{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof(memory));
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    const double cpu = static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
    std::printf("%ls %llu %.3f %lu %.3f\n", argv[1], bytes, seconds, static_cast<unsigned long>(memory.PeakWorkingSetSize),
                cpu);
    return 0;
}
