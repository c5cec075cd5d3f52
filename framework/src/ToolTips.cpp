// ToolTips.cpp - tooltips for any CWnd: EnableToolTips, OnToolHitTest, the
// relay of mouse messages to the thread's tooltip control, and the text that
// answers a tooltip's request.
//
// Each thread keeps one tooltip control for all its windows and one tool in it
// at a time: the part of the window under the mouse, as OnToolHitTest names it.
#include "ThreadState.h"

#include <cstdlib>

namespace {

bool IsRelayedMouseMessage(UINT message)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

// The thread's tooltip control, made on first use (again after it was destroyed).
CToolTipCtrl* ThreadToolTip()
{
    AFX_THREAD_DATA& data = AfxThreadData();
    if (data.pToolTip == nullptr)
        data.pToolTip = new CToolTipCtrl;
    if (data.pToolTip->m_hWnd == nullptr) {
        data.hToolOwner = nullptr;
        data.nToolHit = -1;
        if (!data.pToolTip->Create(nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX))
            return nullptr;
    }
    return data.pToolTip;
}

// Takes the current tool out of the thread's tooltip.
void DropTool(AFX_THREAD_DATA& data)
{
    if (data.hToolOwner != nullptr && data.pToolTip != nullptr && data.pToolTip->m_hWnd != nullptr)
        data.pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&data.toolInfo));
    data.hToolOwner = nullptr;
    data.nToolHit = -1;
    data.toolInfo = TOOLINFOW{};
}

} // namespace

BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    if (!bEnable) {
        m_nFlags &= ~WF_TOOLTIPS;
        AFX_THREAD_DATA& data = AfxThreadData();
        if (data.hToolOwner == m_hWnd)
            DropTool(data);
        return TRUE;
    }
    if (ThreadToolTip() == nullptr)
        return FALSE;
    m_nFlags |= WF_TOOLTIPS;
    return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Disabled children count: their tip may say why they are disabled.
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return -1;
    const int nID = ::GetDlgCtrlID(hWndChild);
    if (nID == 0 || nID == -1 || nID == 0xFFFF)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return nID;
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    const bool bKey = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (!bKey && !IsRelayedMouseMessage(message))
        return;
    if (m_hWnd == nullptr || (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd)))
        return;
    CToolTipCtrl* pTip = ThreadToolTip();
    if (pTip == nullptr)
        return;
    if (bKey) {
        pTip->SendMessage(TTM_POP);
        return;
    }

    AFX_THREAD_DATA& data = AfxThreadData();
    CPoint point(static_cast<DWORD>(pMsg->lParam));
    ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
    TOOLINFOW ti{};
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    const INT_PTR nHit = OnToolHitTest(point, &ti);
    if (ti.hwnd == nullptr)
        ti.hwnd = m_hWnd;
    const bool bSameTool = data.hToolOwner == m_hWnd && data.nToolHit == nHit && data.toolInfo.hwnd == ti.hwnd &&
                           data.toolInfo.uId == ti.uId;
    const bool bTextAllocated = ti.lpszText != nullptr && ti.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(ti.lpszText);
    if (!bSameTool) {
        DropTool(data);
        if (nHit != -1) {
            // The framework relays the messages itself.
            ti.uFlags &= ~TTF_SUBCLASS;
            if (ti.lpszText == nullptr)
                ti.lpszText = LPSTR_TEXTCALLBACKW;
            if (pTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
                data.hToolOwner = m_hWnd;
                data.nToolHit = nHit;
                data.toolInfo = ti;
                data.toolInfo.lpszText = nullptr;
            }
        }
    }
    // The tooltip copied the text when it took the tool.
    if (bTextAllocated)
        std::free(ti.lpszText);

    MSG relay = *pMsg;
    HWND hWndTool = m_hWnd;
    if (data.hToolOwner == m_hWnd && (data.toolInfo.uFlags & TTF_IDISHWND))
        hWndTool = reinterpret_cast<HWND>(data.toolInfo.uId);
    CPoint ptTool = point;
    ::MapWindowPoints(m_hWnd, hWndTool, &ptTool, 1);
    relay.hwnd = hWndTool;
    relay.lParam = MAKELPARAM(ptTool.x, ptTool.y);
    pTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

void AFXAPI AfxSetToolTipText(NMHDR* pNMHDR, LPCTSTR lpszText)
{
    if (pNMHDR == nullptr)
        return;
    AFX_THREAD_DATA& data = AfxThreadData();
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        data.strToolTipText = lpszText;
        data.nToolTipTextDepth = AfxGetThreadState()->m_nWndProcDepth;
        pInfo->hinst = nullptr;
        pInfo->lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(data.strToolTipText));
    } else if (pNMHDR->code == TTN_NEEDTEXTA) {
        // A narrow request has only its own buffer.
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        pInfo->hinst = nullptr;
        pInfo->szText[0] = 0;
        ::WideCharToMultiByte(CP_ACP, 0, lpszText != nullptr ? lpszText : L"", -1, pInfo->szText,
                              static_cast<int>(sizeof(pInfo->szText)), nullptr, nullptr);
        pInfo->szText[sizeof(pInfo->szText) - 1] = 0;
        pInfo->lpszText = pInfo->szText;
    }
}

void AfxReleaseToolTipText()
{
    AFX_THREAD_DATA& data = AfxThreadData();
    if (data.nToolTipTextDepth > AfxGetThreadState()->m_nWndProcDepth) {
        data.strToolTipText = CString();
        data.nToolTipTextDepth = 0;
    }
}
