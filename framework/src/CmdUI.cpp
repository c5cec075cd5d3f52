// CmdUI.cpp - command state: CCmdUI for menu items and dialog controls, the
// update of a pop-up menu when it opens, and CWnd::UpdateDialogControls.
#include "ThreadState.h"

namespace {

// Reads the fields named in fMask for the item at position nIndex. The record starts zeroed, so
// when the call fails the caller sees zero type, id and sub-menu, and AfxUpdateMenuCommandUI skips
// that item.
MENUITEMINFOW ItemInfo(HMENU hMenu, UINT nIndex, UINT fMask)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = fMask;
    ::GetMenuItemInfoW(hMenu, nIndex, TRUE, &info);
    return info;
}

} // namespace

void CCmdUI::Enable(BOOL bOn)
{
    if (m_pMenu != nullptr) {
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr && m_pOther->m_hWnd != nullptr) {
        // The control path runs only when no menu is set, which is how UpdateDialogControls uses
        // the record.
        HWND hWnd = m_pOther->m_hWnd;
        // A control that loses its use hands the focus on first.
        if (!bOn && ::GetFocus() == hWnd)
            ::SendMessageW(::GetParent(hWnd), WM_NEXTDLGCTL, 0, FALSE);
        ::EnableWindow(hWnd, bOn);
    }
    // Set on every call, whatever the target, so DoUpdate can tell that the update handler settled
    // the enable state itself.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_pMenu != nullptr) {
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr && m_pOther->m_hWnd != nullptr) {
        // Only controls that report DLGC_BUTTON get BM_SETCHECK. nCheck goes through unchanged, so
        // 2 sets the indeterminate state of a three-state box.
        if (::SendMessageW(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            ::SendMessageW(m_pOther->m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn)
{
    if (m_pMenu == nullptr) {
        // Outside a menu, a radio state is just a check on the control.
        SetCheck(bOn ? 1 : 0);
        return;
    }
    // A one-item range makes CheckMenuRadioItem put the radio bullet on this item alone.
    if (bOn)
        ::CheckMenuRadioItem(m_pMenu->m_hMenu, m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
    else
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
}

void CCmdUI::SetText(LPCTSTR lpszText)
{
    if (m_pMenu != nullptr) {
        // An owner-drawn item has no text of the system's to change.
        if (ItemInfo(m_pMenu->m_hMenu, m_nIndex, MIIM_FTYPE).fType & MFT_OWNERDRAW)
            return;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = const_cast<LPWSTR>(lpszText);
        ::SetMenuItemInfoW(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    } else if (m_pOther != nullptr && m_pOther->m_hWnd != nullptr) {
        CString current;
        m_pOther->GetWindowText(current);
        // The text is sent only when it differs, so an unchanged caption causes no WM_SETTEXT.
        if (current != lpszText)
            m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // Cleared first, so only an Enable made by this update's handler counts below.
    m_bEnableChanged = FALSE;
    const BOOL bHandled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // An item no update handler answered is disabled only when asked and when nothing called
    // Enable. A CN_COMMAND query with a handler-info record looks for a command handler, and the
    // item is disabled when none is found.
    if (!bHandled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{};
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info))
            Enable(FALSE);
    }
    return bHandled;
}

void AfxUpdateMenuCommandUI(CCmdTarget* pTarget, CMenu* pPopupMenu)
{
    if (pPopupMenu == nullptr || pPopupMenu->m_hMenu == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopupMenu;
    // Items are walked by position, which matches the MF_BYPOSITION use of m_nIndex in Enable,
    // SetCheck and SetText.
    state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const MENUITEMINFOW info = ItemInfo(pPopupMenu->m_hMenu, state.m_nIndex, MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU);
        // Separators have no command; a sub-menu is updated when it opens.
        if ((info.fType & MFT_SEPARATOR) || info.hSubMenu != nullptr || info.wID == 0)
            continue;
        state.m_nID = info.wID;
        state.DoUpdate(pTarget, FALSE);
        // A handler may have changed the menu under us.
        state.m_nIndexMax = pPopupMenu->GetMenuItemCount();
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // One record serves every child. Its m_pMenu stays null, so Enable, SetCheck and SetText act
    // on the child window.
    CCmdUI state;
    // GetTopWindow and GW_HWNDNEXT walk only the direct children, in Z order from the top;
    // grandchildren are not updated.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        const int nID = ::GetDlgCtrlID(hWndChild);
        if (nID == 0 || nID == -1 || nID == 0xFFFF)
            continue;
        state.m_pOther = FromHandle(hWndChild);
        state.m_nID = static_cast<UINT>(nID);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
