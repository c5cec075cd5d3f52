// TestWindows.h - plain top-level and child windows whose procedure records
// the messages it receives, for the window-base and hook tests.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Messages seen by the windows of the recording class, in order.
struct MessageLog
{
    struct Entry { HWND hWnd; UINT message; WPARAM wParam; LPARAM lParam; };
    std::vector<Entry> entries;
    std::string trail;   // names appended by hooks and the window procedure

    static MessageLog& Instance()
    {
        static MessageLog log;
        return log;
    }
    void Clear() { entries.clear(); trail.clear(); }
    int Count(HWND hWnd, UINT message) const
    {
        int n = 0;
        for (const Entry& e : entries)
            n += e.hWnd == hWnd && e.message == message;
        return n;
    }
};

// A user message a recording window answers with its wParam plus 1000.
const UINT WM_TEST_ECHO = WM_APP + 7;

inline LRESULT CALLBACK RecordingWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageLog& log = MessageLog::Instance();
    log.entries.push_back({hWnd, message, wParam, lParam});
    if (message == WM_TEST_ECHO) {
        log.trail += "proc ";
        return static_cast<LRESULT>(wParam) + 1000;
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

inline const wchar_t* RecordingClass()
{
    static const wchar_t name[] = L"OrbalTestRecording";
    static const ATOM atom = [] {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = RecordingWndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = name;
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        return ::RegisterClassW(&wc);
    }();
    (void)atom;
    return name;
}

// A hidden top-level window (or a child of parent) of the recording class.
inline HWND CreateRecordingWindow(HWND parent = nullptr, int id = 0, RECT rc = {0, 0, 200, 100})
{
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
    return ::CreateWindowExW(0, RecordingClass(), L"", style, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleW(nullptr), nullptr);
}
