// ThreadState.h - what the framework keeps for each thread beside the public
// _AFX_THREAD_STATE, and the services built on it (private to the framework
// DLL): calls marshalled to a window's thread, the message-filter hook, the
// report of exceptions caught at the framework's entry points, menu tracking
// for owner-drawn items, timer callbacks and the thread's tooltip.
#pragma once

#include "HandleMap.h"
#include "afxcmn.h"

#include <functional>
#include <map>
#include <vector>

// How the handle map gives a temporary image-list object its handle and takes
// it back, as HandleMap.h does for the window layer's objects.
inline void AfxAttachTempHandle(CImageList* p, HIMAGELIST h) { p->m_hImageList = h; }
inline void AfxReleaseTempHandle(CImageList* p) { p->m_hImageList = nullptr; }

// One thread's framework data. Only its own thread touches it, except for the
// handle maps (which lock) and the call window's handle (read under the
// registry's lock).
struct AFX_THREAD_DATA
{
    _AFX_THREAD_STATE state;
    AFX_HANDLE_MAPS maps;
    // Image lists are wrapped per thread as well; no other thread looks at them.
    CHandleMap<CImageList, HIMAGELIST> imageLists;

    // Procedures of windows whose framework object left them while a newer
    // subclass sat on top; AfxWndProc still hands their messages on.
    std::map<HWND, WNDPROC> orphanedProcs;

    // The hidden window that runs calls marshalled from other threads, and the
    // message-filter hook; both made when the thread first holds a window.
    HWND hCallWnd = nullptr;
    HHOOK hMsgFilter = nullptr;
    bool bInMsgFilter = false;
    // The message the framework's pump is pre-translating, so that the filter
    // (which IsDialogMessage calls too) does not pre-translate it twice.
    const MSG* pPumpMsg = nullptr;

    // The exception report waiting for the pump.
    bool bReportPending = false;
    bool bReportShowing = false;
    MSG reportMsg{};
    CString strReport;
    int nReportMore = 0;

    // The pop-up menus initialised in the current menu loop, newest last.
    std::vector<HMENU> menuPopups;

    // Program callbacks of CWnd::SetTimer, by window and timer id.
    std::map<std::pair<HWND, UINT_PTR>, TIMERPROC> timerProcs;

    // The thread's tooltip for CWnd::EnableToolTips, and the tool it shows now.
    CToolTipCtrl* pToolTip = nullptr;
    HWND hToolOwner = nullptr;
    INT_PTR nToolHit = -1;
    TOOLINFOW toolInfo{};
    // The text handed to a tooltip's text request, and the call depth of that
    // request: it is freed once the request has returned.
    CString strToolTipText;
    int nToolTipTextDepth = 0;
};

// The calling thread's data.
AFX_THREAD_DATA& AfxThreadData();

// Makes the thread ready to hold windows: its call window and message-filter hook.
void AfxInitThreadWindows();

// True when hWnd is a live window of another thread.
bool AfxIsOtherThreadsWindow(HWND hWnd);
// Runs fn on the thread that owns hWnd and waits for it (at once when that is
// this thread); an exception fn throws comes back here. False, with
// ERROR_INVALID_THREAD_ID, when that thread holds no framework windows (or has
// ended), so that nothing there could run the call.
bool AfxRunOnWindowThread(HWND hWnd, const std::function<void()>& fn);

// The private message that asks a window's own thread to end its modal loop
// (lParam 0) or its dialog (lParam 1) with the result in wParam.
UINT AfxEndModalMessage();

// Describes the exception being handled (call inside a catch block), deletes
// it when it is a framework exception, and queues the report for the pump;
// framework user exceptions (the user has been told) are dropped silently.
void AfxQueueCurrentException(const MSG& msg);
// Shows the queued report, if any; the pump calls it between messages.
void AfxDeliverExceptionReport();
// The report of a thread without a CWinThread (and the default of CWinThread's).
void AfxShowHandlerException(const MSG& msg, LPCTSTR lpszError, int nMore);

// The pre-translation inside a system loop: the message's window and its
// parents up to its top-level window see it in PreTranslateMessage (never the
// owners: a message box's keys are not its owner's business). TRUE when one took it.
BOOL AfxPreTranslateInLoop(MSG* pMsg);
// Frees the text of a tooltip request once that request has returned.
void AfxReleaseToolTipText();

// Keeps the record of the pop-up menus open in the current menu loop
// (WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP).
void AfxTrackMenuMessage(UINT message, WPARAM wParam);
// The menu that holds an owner-drawn item: one of the open pop-up menus, else
// the window's menu bar or a menu inside it; null when none does.
HMENU AfxFindMenuOfItem(HWND hWnd, UINT nItemID, ULONG_PTR dwItemData);
// The object that draws the items of hMenu: the one that wraps it, else the
// one that wraps an open pop-up menu or the window's menu bar holding it.
CMenu* AfxFindOwnerDrawMenu(HWND hWnd, HMENU hMenu);
// Runs pTarget's ON_UPDATE_COMMAND_UI handlers for the items of a pop-up menu.
void AfxUpdateMenuCommandUI(CCmdTarget* pTarget, CMenu* pPopupMenu);
