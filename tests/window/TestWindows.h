// TestWindows.h - small helpers the window tests share.
#pragma once

#include <afxwin.h>

#include <gtest/gtest.h>

// Creates wnd as a visible top-level window of cx by cy pixels at (20, 20).
inline BOOL CreateTestPopup(CWnd& wnd, int cx = 200, int cy = 150, DWORD dwStyle = WS_POPUP | WS_VISIBLE)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    return wnd.CreateEx(0, lpszClass, _T("test"), dwStyle, 20, 20, cx, cy, nullptr, nullptr);
}

// Creates wnd as a child window with the given id.
inline BOOL CreateTestChild(CWnd& wnd, CWnd* pParent, UINT nID, const RECT& rect = {0, 0, 50, 20})
{
    return wnd.Create(AfxRegisterWndClass(0), _T("child"), WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

// An owner-drawn menu: the window that shows it hands the items to it; it
// counts them and makes each 120 by 24 pixels.
class COwnerMenu : public CMenu
{
public:
    int m_nMeasured = 0;
    int m_nDrawn = 0;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override
    {
        ++m_nMeasured;
        lpMeasureItemStruct->itemWidth = 120;
        lpMeasureItemStruct->itemHeight = 24;
    }
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_nDrawn; }
};
