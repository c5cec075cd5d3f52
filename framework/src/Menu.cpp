// Menu.cpp - CMenu.
#include "HandleMap.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// True when hTarget is hRoot or a menu inside it.
bool MenuTreeHolds(HMENU hRoot, HMENU hTarget, int nDepth = 0)
{
    if (hRoot == nullptr || nDepth > 16)
        return false;
    if (hRoot == hTarget)
        return true;
    const int nCount = ::GetMenuItemCount(hRoot);
    for (int i = 0; i < nCount; ++i) {
        if (MenuTreeHolds(::GetSubMenu(hRoot, i), hTarget, nDepth + 1))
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
    pSearch->bFound = MenuTreeHolds(::GetMenu(hWnd), pSearch->hMenu);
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
