// ListSupport.h - what the list and splitter tests share: a parent window
// that records the notifications it hears, and an application whose profile
// lives in a registry key of its own.
#pragma once

#include <Orbal.h>

#include <gtest/gtest.h>

#include <vector>

// A top-level window that records list notifications and the splitter messages.
class CRecordingParent : public CWnd
{
public:
    struct Message
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
    std::vector<int> columnClicks;

    BOOL CreateAt(int x, int y, int cx, int cy)
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE)),
                        _T("parent"), WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, cx, cy, nullptr, nullptr);
    }
    // The recorded messages of one kind.
    std::vector<Message> Of(UINT message) const
    {
        std::vector<Message> found;
        for (const Message& m : messages)
            if (m.message == message)
                found.push_back(m);
        return found;
    }

protected:
    LRESULT OnLayout(WPARAM wParam, LPARAM lParam) { return Record(WM_TI_SPLITTER_LAYOUT, wParam, lParam); }
    LRESULT OnHide(WPARAM wParam, LPARAM lParam) { return Record(WM_TI_SPLITTER_HIDE, wParam, lParam); }
    void OnColumnClick(NMHDR* pNMHDR, LRESULT*) { columnClicks.push_back(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem); }
    LRESULT Record(UINT message, WPARAM wParam, LPARAM lParam)
    {
        messages.push_back({message, wParam, lParam});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// HKCU\Software\Orbal Controls Tests\ListApp, emptied before and after each test.
class ProfileApp
{
public:
    static constexpr LPCTSTR kRegistryKey = _T("Orbal Controls Tests");
    static constexpr LPCTSTR kAppName = _T("ListApp");

    ProfileApp() : m_app(kAppName)
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal Controls Tests");
        m_app.SetRegistryKey(kRegistryKey);
    }
    ~ProfileApp() { ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Orbal Controls Tests"); }
    CWinApp& App() { return m_app; }

private:
    CWinApp m_app;
};
