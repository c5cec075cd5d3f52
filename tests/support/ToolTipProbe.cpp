// ToolTipProbe.cpp - finding the thread's tooltips and their tools.
#include "ToolTipProbe.h"

#include <vector>

namespace {

BOOL CALLBACK CollectToolTips(HWND hWnd, LPARAM lParam)
{
    WCHAR szClass[32] = {};
    ::GetClassNameW(hWnd, szClass, 32);
    // The class name is compared without regard to case; returning TRUE keeps the enumeration
    // going over the thread's top-level windows.
    if (lstrcmpiW(szClass, TOOLTIPS_CLASSW) == 0)
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

} // namespace

HWND FindTool(HWND hWndOwner, TOOLINFOW& ti)
{
    std::vector<HWND> tips;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectToolTips, reinterpret_cast<LPARAM>(&tips));
    for (HWND hTip : tips) {
        const int nCount = static_cast<int>(::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < nCount; ++i) {
            // ti is cleared and its size set before every query, so no field of an earlier tool
            // carries over; the first tool whose hwnd is the owner wins.
            ti = TOOLINFOW{};
            ti.cbSize = TTTOOLINFOW_V2_SIZE;
            if (::SendMessageW(hTip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(&ti)) && ti.hwnd == hWndOwner)
                return hTip;
        }
    }
    return nullptr;
}

CString ToolText(HWND hTip, const TOOLINFOW& tool)
{
    WCHAR szText[512] = {};
    // A copy takes the buffer pointer so the caller's TOOLINFOW stays untouched; wParam gives the
    // buffer size of 512 characters.
    TOOLINFOW ti = tool;
    ti.lpszText = szText;
    ::SendMessageW(hTip, TTM_GETTEXTW, _countof(szText), reinterpret_cast<LPARAM>(&ti));
    return szText;
}
