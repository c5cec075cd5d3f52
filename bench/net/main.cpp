// bench_net - downloads one URL with CTiHttpClient on a worker thread, as an
// application would, and prints the throughput and the process's peak memory:
//   bench_net.exe URL FOLDER
// Output (one line): "orbal BYTES SECONDS PEAK_WORKING_SET_BYTES".
#include <Orbal.h>

#include <psapi.h>

#include <cstdio>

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

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_net URL FOLDER\n");
        return 2;
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = &NotifyProc;
    wc.lpszClassName = L"BenchNetNotify";
    ::RegisterClassW(&wc);
    HWND hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    CTiHttpClient client;
    if (!client.Logon(hWnd, L"bench_net")) {
        std::fprintf(stderr, "logon failed\n");
        return 1;
    }
    client.AddFile(argv[1], L"", argv[2], L"", 0);

    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    client.Start(TRUE);
    // The events are handled as a dialog would: by the message loop.
    MSG msg;
    while (!g_jobEnded && ::GetMessageW(&msg, nullptr, 0, 0) > 0)
        ::DispatchMessageW(&msg);
    ::QueryPerformanceCounter(&end);
    while (client.IsRunning())
        ::Sleep(1);

    _TIWEBGRABFILE file;
    if (!client.GetFileInfo(0, file) || file.nState != TIWEBGRAB_FINISHED) {
        std::fprintf(stderr, "download failed (status %lu)\n", client.GetStatusCode());
        return 1;
    }
    PROCESS_MEMORY_COUNTERS memory{};
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof(memory));
    double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
    std::printf("orbal %lu %.3f %lu\n", file.dwSize, seconds, static_cast<unsigned long>(memory.PeakWorkingSetSize));
    return 0;
}
