// Menu.cpp - CMenu, and how owner-drawn menu items find the CMenu that
// measures and draws them.
#include "ThreadState.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// True when hMenu holds an item (at its own level) with this id and data.
bool HoldsItem(HMENU hMenu, UINT nItemID, ULONG_PTR dwItemData)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_DATA;
        if (::GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info) && info.wID == nItemID &&
            info.dwItemData == dwItemData)
            return true;
    }
    return false;
}

// The menu at or below hRoot that holds the item, or null.
HMENU FindInTree(HMENU hRoot, UINT nItemID, ULONG_PTR dwItemData, int nDepth = 0)
{
    if (hRoot == nullptr || nDepth > 16)
        return nullptr;
    if (HoldsItem(hRoot, nItemID, dwItemData))
        return hRoot;
    const int nCount = ::GetMenuItemCount(hRoot);
    for (int i = 0; i < nCount; ++i) {
        if (HMENU hFound = FindInTree(::GetSubMenu(hRoot, i), nItemID, dwItemData, nDepth + 1))
            return hFound;
    }
    return nullptr;
}

// True when hTarget is hRoot or a menu inside it.
bool InTree(HMENU hRoot, HMENU hTarget, int nDepth = 0)
{
    if (hRoot == nullptr || nDepth > 16)
        return false;
    if (hRoot == hTarget)
        return true;
    const int nCount = ::GetMenuItemCount(hRoot);
    for (int i = 0; i < nCount; ++i) {
        if (InTree(::GetSubMenu(hRoot, i), hTarget, nDepth + 1))
            return true;
    }
    return false;
}

struct MenuSearch
{
    HMENU hMenu;
    bool bFound;
};

BOOL CALLBACK FindWindowWithMenu(HWND hWnd, LPARAM lParam)
{
    auto* pSearch = reinterpret_cast<MenuSearch*>(lParam);
    DWORD nProcessID = 0;
    ::GetWindowThreadProcessId(hWnd, &nProcessID);
    if (nProcessID != ::GetCurrentProcessId() || (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        return TRUE;
    pSearch->bFound = InTree(::GetMenu(hWnd), pSearch->hMenu);
    return !pSearch->bFound;
}

// True when a top-level window of this process shows the menu in its menu bar.
bool IsWindowMenu(HMENU hMenu)
{
    MenuSearch search{hMenu, false};
    ::EnumWindows(&FindWindowWithMenu, reinterpret_cast<LPARAM>(&search));
    return search.bFound;
}

} // namespace

CMenu::~CMenu()
{
    // The window still shows it and destroys it with itself.
    if (m_hMenu != nullptr && IsWindowMenu(m_hMenu))
        Detach();
    else
        DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return AfxMenuMap().FromHandle(hMenu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu == nullptr ? nullptr : AfxMenuMap().LookupPermanent(hMenu);
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    AfxMapPermanent(this, hMenu);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    AfxUnmapPermanent(this, hMenu);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuW(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate) { return Attach(::LoadMenuIndirectW(lpMenuTemplate)); }

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    const int nLen = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    const int nResult = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBufferSetLength(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer();
    return nResult;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

// ---------------------------------------------------------------------------
// Owner-drawn items
//
// Owner-drawn menu messages name the menu of the item only for drawing; a
// measuring request names just the item. The pop-up menus initialised during
// the current menu loop are remembered, so that both find the menu the item
// is in, and then the object that wraps it or the nearest menu above it.

void AfxTrackMenuMessage(UINT message, WPARAM wParam)
{
    std::vector<HMENU>& popups = AfxThreadData().menuPopups;
    const auto hMenu = reinterpret_cast<HMENU>(wParam);
    switch (message) {
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        popups.clear();
        break;
    case WM_INITMENUPOPUP:
        popups.erase(std::remove(popups.begin(), popups.end(), hMenu), popups.end());
        popups.push_back(hMenu);
        break;
    case WM_UNINITMENUPOPUP:
        popups.erase(std::remove(popups.begin(), popups.end(), hMenu), popups.end());
        break;
    default:
        break;
    }
}

HMENU AfxFindMenuOfItem(HWND hWnd, UINT nItemID, ULONG_PTR dwItemData)
{
    const std::vector<HMENU>& popups = AfxThreadData().menuPopups;
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if (HoldsItem(*it, nItemID, dwItemData))
            return *it;
    }
    if (HMENU hFound = FindInTree(::GetMenu(hWnd), nItemID, dwItemData))
        return hFound;
    // No menu loop told us about it: the item's data may still single out
    // one wrapped menu (never a guess between several).
    HMENU hFound = nullptr;
    for (const auto& entry : AfxMenuMap().Permanent()) {
        HMENU hHolder = FindInTree(entry.first, nItemID, dwItemData);
        if (hHolder == nullptr || hHolder == hFound)
            continue;
        if (hFound != nullptr && !InTree(hFound, hHolder) && !InTree(hHolder, hFound))
            return nullptr;
        hFound = hHolder;
    }
    return hFound;
}

CMenu* AfxFindOwnerDrawMenu(HWND hWnd, HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    if (CMenu* pMenu = CMenu::FromHandlePermanent(hMenu))
        return pMenu;
    const std::vector<HMENU>& popups = AfxThreadData().menuPopups;
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        CMenu* pMenu = CMenu::FromHandlePermanent(*it);
        if (pMenu != nullptr && InTree(*it, hMenu))
            return pMenu;
    }
    HMENU hMenuBar = ::GetMenu(hWnd);
    CMenu* pMenuBar = CMenu::FromHandlePermanent(hMenuBar);
    if (pMenuBar != nullptr && InTree(hMenuBar, hMenu))
        return pMenuBar;
    // The nearest wrapped menu that holds it, unless unrelated ones do.
    HMENU hFound = nullptr;
    CMenu* pFound = nullptr;
    for (const auto& entry : AfxMenuMap().Permanent()) {
        if (!InTree(entry.first, hMenu) || (hFound != nullptr && InTree(entry.first, hFound)))
            continue;
        if (hFound != nullptr && !InTree(hFound, entry.first))
            return nullptr;
        hFound = entry.first;
        pFound = entry.second;
    }
    return pFound;
}

