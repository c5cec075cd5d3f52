// TabSupport.h - what the tab strip tests share: a tab manager without a
// window, appearance sets whose metrics do not depend on fonts, and a theme
// built from distinct system colours.
#pragma once

#include <Orbal.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

// Every system colour distinct, so that each theme slot says where it came from.
inline DWORD WINAPI NumberedSysColor(int index) { return RGB(index * 7, 255 - index * 3, 40 + index); }
// The same with a blue-grey button face, for the tests of a colour change.
const COLORREF kChangedFace = RGB(90, 160, 200);
inline DWORD WINAPI ChangedFaceSysColor(int index)
{
    return index == COLOR_BTNFACE ? kChangedFace : NumberedSysColor(index);
}

// Channels differ by at most nTolerance.
inline bool Near(COLORREF a, COLORREF b, int nTolerance)
{
    return std::abs(GetRValue(a) - GetRValue(b)) <= nTolerance && std::abs(GetGValue(a) - GetGValue(b)) <= nTolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= nTolerance;
}

inline COLORREF Slot(int nSlot) { return CTiColorManager::Instance()->GetColor(static_cast<DWORD>(nSlot)); }

// Tabs 20 pixels thick whatever the font; with FixedLength also as long as
// each item's data says.
template <class Base>
class FixedHeight : public Base
{
public:
    void RefreshMetrics() override { this->m_nButtonHeight = 20; }
};

template <class Base>
class FixedLength : public FixedHeight<Base>
{
public:
    int GetButtonLength(CDC*, CTiTabManagerItem* pItem) override { return static_cast<int>(pItem->GetData()); }
};

using Base = CTiTabPaintManager::CAppearanceSet;
using Flat = CTiTabPaintManager::CAppearanceSetFlat;
using PropertyPageFlat = CTiTabPaintManager::CAppearanceSetPropertyPageFlat;
using Excel = CTiTabPaintManager::CAppearanceSetExcel;
using PropertyPage2003 = CTiTabPaintManager::CAppearanceSetPropertyPage2003;
using Visio = CTiTabPaintManager::CAppearanceSetVisio;

// A strip of tabs without a window: it lays itself out over rcControl on
// every change, counts its redraws and has no icons.
class HeadlessTabs : public CTiTabManager
{
public:
    HeadlessTabs() { m_paintManager.AddObserver(this); }
    ~HeadlessTabs() override { m_paintManager.RemoveObserver(this); }

    void Reposition() override
    {
        ++nRepositions;
        CClientDC dc(nullptr);
        m_paintManager.RepositionTabControl(this, &dc, rcControl);
    }
    CTiTabPaintManager* GetPaintManager() override { return &m_paintManager; }
    void RedrawControl() override { ++nRedraws; }
    BOOL DrawIcon(CDC*, CPoint, CTiTabManagerItem* pItem, BOOL, CSize&) override
    {
        return pItem ? FALSE : m_paintManager.m_bShowIcons;
    }
    using CTiTabManager::AddItem;

    // Installs an appearance set and appends items of the given lengths (kept in their data).
    void Setup(CTiTabPaintManager::CAppearanceSet* pSet, std::initializer_list<int> lengths,
               TiTabPosition position = TiTabPositionTop)
    {
        m_paintManager.m_bShowIcons = FALSE;
        m_paintManager.SetAppearanceSet(pSet);
        m_paintManager.SetPosition(position);
        for (int nLength : lengths)
            AddItem(-1)->SetData(static_cast<DWORD_PTR>(nLength));
        Reposition();
    }

    CTiTabPaintManager& PaintManager() { return m_paintManager; }

    CRect rcControl = CRect(0, 0, 300, 200);
    int nRepositions = 0;
    int nRedraws = 0;

private:
    CTiTabPaintManager m_paintManager;
};

// Each test runs on the distinct system colours and leaves the real ones behind.
class NumberedTheme : public testing::Test
{
protected:
    void SetUp() override { CTiColorManager::Instance()->SetGetSysColorPtr(NumberedSysColor); }
    void TearDown() override { CTiColorManager::Instance()->SetGetSysColorPtr(nullptr); }
};

// A visible top-level window made the active one, for the hover rules (only
// the active window's strips track the mouse).
class ActiveHost
{
public:
    ActiveHost()
    {
        hWnd = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 220, nullptr, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
        ::SetForegroundWindow(hWnd);
        ::SetActiveWindow(hWnd);
    }
    ~ActiveHost() { ::DestroyWindow(hWnd); }
    ActiveHost(const ActiveHost&) = delete;
    ActiveHost& operator=(const ActiveHost&) = delete;

    HWND hWnd;
};
