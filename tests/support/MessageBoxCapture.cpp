// MessageBoxCapture.cpp - message boxes answered through a CBT hook.
#include "MessageBoxCapture.h"

namespace {

// The innermost capture of this thread.
thread_local CMessageBoxCapture* t_pCapture = nullptr;

// The identifier of a message box's text control.
constexpr int kMessageBoxTextId = 0xFFFF;

bool IsMessageBox(HWND hWnd)
{
    WCHAR szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    // A message box is taken to be a window of the system dialog class that holds a control with
    // the text identifier.
    return lstrcmpW(szClass, L"#32770") == 0 && ::GetDlgItem(hWnd, kMessageBoxTextId) != nullptr;
}

CString TextOf(HWND hWnd)
{
    CString text;
    const int nLen = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, text.GetBufferSetLength(nLen), nLen + 1);
    text.ReleaseBuffer();
    return text;
}

} // namespace

CMessageBoxCapture::CMessageBoxCapture(int nAnswer)
    : m_nAnswer(nAnswer),
      m_hHook(::SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, ::GetCurrentThreadId())),
      m_pPrevious(t_pCapture)
{
    // Captures nest per thread: the newest one answers, and its destructor restores the previous
    // one, so they must end in reverse order.
    t_pCapture = this;
}

CMessageBoxCapture::~CMessageBoxCapture()
{
    ::UnhookWindowsHookEx(m_hHook);
    t_pCapture = m_pPrevious;
}

LRESULT CALLBACK CMessageBoxCapture::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CMessageBoxCapture* pCapture = t_pCapture;
    if (nCode == HCBT_ACTIVATE && pCapture != nullptr) {
        auto hWnd = reinterpret_cast<HWND>(wParam);
        if (IsMessageBox(hWnd)) {
            // Records the caption and the message text before closing the box.
            pCapture->m_boxes.push_back({TextOf(hWnd), TextOf(::GetDlgItem(hWnd, kMessageBoxTextId))});
            ::PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(pCapture->m_nAnswer, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}
