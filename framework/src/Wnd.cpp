// Wnd.cpp - command targets and windows: the creation hook, subclassing,
// message-map dispatch and reflection, the modal loop and pre-translation.
//
// Index:
//   1. CCmdTarget and command dispatch
//   2. Window procedure and creation hook
//   3. CWnd: handles, creation, subclassing
//   4. CWnd: message dispatch and reflection
//   5. CWnd: modal loop and pre-translation
//   6. CWnd: operations
//   7. CWnd: default message handlers
//   8. Window classes
#include "ThreadState.h"

#include <algorithm>
#include <mutex>
#include <set>

// ===========================================================================
// 1. CCmdTarget and command dispatch
// ===========================================================================

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The root map has no entries and no base map, so both map walks (OnCmdMsg and
    // FindWindowEntry) end here once BaseMap returns nullptr for it.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

// OnCmdMsg and OnWndMsg start their walks from the map returned here and follow BaseMap towards
// the root. For a plain CCmdTarget that is only the empty map above.
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

// Turns the generic member pointer stored in an entry back into the exact signature named by the
// entry's nSig. The entry's signature and the handler it was built from must agree, because a call
// through the wrong member-pointer type is undefined behaviour.
template <class F>
F Handler(AFX_PMSG pfn)
{
    return reinterpret_cast<F>(pfn);
}

// Yields the base class's map, or nullptr at the root. That nullptr is the condition that ends
// every map walk.
const AFX_MSGMAP* BaseMap(const AFX_MSGMAP* pMap)
{
    return pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr;
}

// Calls one command-map handler with the arguments its signature needs and reports whether the
// command counts as handled. pExtra carries an AFX_NOTIFY for the notify signatures and a CCmdUI
// for the command-UI signature; for the rest it is ignored. An unknown signature, or a missing
// pExtra where one is needed, yields FALSE, so OnCmdMsg goes on to later entries.
BOOL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, AFX_PMSG pfn, void* pExtra, UINT_PTR nSig)
{
    auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    switch (nSig) {
    // A void handler always counts as handled.
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        // The handler's own BOOL decides whether routing stops.
        return (pTarget->*Handler<AfxCmdHandler<BOOL()>>(pfn))();
    case AfxSigCmd_EX:
        // The _EX form also receives the id and may answer FALSE to pass the command on.
        return (pTarget->*Handler<AfxCmdHandler<BOOL(UINT)>>(pfn))(nID);
    // A range handler receives the actual id that fell inside [nID, nLastID], so one function can
    // tell the commands of the range apart.
    case AfxSigCmd_RANGE:
        (pTarget->*Handler<AfxCmdHandler<void(UINT)>>(pfn))(nID);
        return TRUE;
    // The notify forms need the header and the result slot packed by OnNotify or
    // ReflectChildNotify.
    case AfxSigNotify_v:
        if (pNotify == nullptr)
            return FALSE;
        (pTarget->*Handler<AfxCmdHandler<void(NMHDR*, LRESULT*)>>(pfn))(pNotify->pNMHDR, pNotify->pResult);
        return TRUE;
    // Same as above, but the handler's BOOL decides whether the notification counts as handled.
    case AfxSigNotify_b:
        if (pNotify == nullptr)
            return FALSE;
        return (pTarget->*Handler<AfxCmdHandler<BOOL(NMHDR*, LRESULT*)>>(pfn))(pNotify->pNMHDR, pNotify->pResult);
    // The _EX notify handler also gets the id, and FALSE leaves the notification to later entries.
    case AfxSigNotify_EX:
        if (pNotify == nullptr)
            return FALSE;
        return (pTarget->*Handler<AfxCmdHandler<BOOL(UINT, NMHDR*, LRESULT*)>>(pfn))(nID, pNotify->pNMHDR,
                                                                                       pNotify->pResult);
    // Command-state updates: the flag is cleared before the call, and a handler that sets
    // m_bContinueRouting back to TRUE makes this entry count as unhandled, so the search
    // continues.
    case AfxSigCmdUI: {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
            return FALSE;
        // Reset here because the same CCmdUI may already have passed through other handlers with
        // the flag set.
        pCmdUI->m_bContinueRouting = FALSE;
        (pTarget->*Handler<AfxCmdHandler<void(CCmdUI*)>>(pfn))(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    default:
        return FALSE;
    }
}

} // namespace

// nCode packs the message in its high word and the notification code in its low word. A high word
// of 0 means WM_COMMAND. Example: a button click comes from OnCommand as nCode = BN_CLICKED with a
// high word of 0, so nMsg becomes WM_COMMAND and wCode becomes BN_CLICKED. A notification comes as
// MAKELONG(code, WM_NOTIFY).
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMsg = HIWORD(nCode);
    const WORD wCode = LOWORD(nCode);
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    // Maps are searched from the most derived class to the root, and each map's entries in order.
    // An entry matches when message, code and id range all agree. Example: an entry with nID 100
    // and nLastID 110 matches id 105 but not id 111.
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr; pMap = BaseMap(pMap)) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->nMessage != nMsg || (WORD)e->nCode != wCode || nID < e->nID || nID > e->nLastID)
                continue;
            // With pHandlerInfo the call is only a query. It reports the first matching handler
            // and its target without calling it, and returns TRUE.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pmf = e->pfn;
                return TRUE;
            }
            // A handler that declines (an _EX handler answering FALSE, a
            // command-state handler that continues the routing) leaves the
            // command to the entries after it.
            if (DispatchCmdMsg(this, nID, e->pfn, pExtra, e->nSig))
                return TRUE;
        }
    }
    // No entry in any map took the command, so the caller falls back to its default handling.
    return FALSE;
}

// These set the system hourglass or arrow cursor directly; nothing remembers the cursor that was
// shown before.
void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)); }
// The arrow is restored unconditionally, whatever cursor was in use before the wait began.
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW)); }
// Simply puts the hourglass back, for cases where something changed the cursor while the wait was
// still going on.
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// ===========================================================================
// 2. Window procedure and creation hook
// ===========================================================================

LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Each message for a wrapped window runs through AfxCallGuarded, which is given the raw
    // message as well as the lambda doing the actual work.
    return AfxCallGuarded(hWnd, nMsg, wParam, lParam, [&]() -> LRESULT {
        // Another thread asked this window's thread to end its modal loop or dialog.
        if (nMsg == AfxEndModalMessage()) {
            // A non-zero lParam asks for a dialog-style end. That takes the EndDialog path only if
            // the object really is a CDialog; otherwise, as for the lParam of 0 that EndModalLoop
            // posts, only the modal loop is ended.
            if (lParam != 0 && pWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
                static_cast<CDialog*>(pWnd)->EndDialog(static_cast<int>(wParam));
            else
                pWnd->EndModalLoop(static_cast<int>(wParam));
            // The private request is consumed here and never reaches WindowProc or the message
            // maps.
            return 0;
        }
        // Every other message goes through the object's virtual WindowProc, which tries the maps
        // first and then the previous procedure.
        return pWnd->WindowProc(nMsg, wParam, lParam);
    });
}

// The one procedure that the creation hook and SubclassWindow install. It finds the owning object
// through the thread's permanent map, so the same function serves every wrapped window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd))
        return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);

    // orphanedProcs records windows whose object unsubclassed while a newer subclass, which still
    // calls AfxWndProc, sat on top. Their messages go straight to the procedure that was below.
    auto& orphans = AfxThreadData().orphanedProcs;
    auto it = orphans.find(hWnd);
    // The window has no object and no orphan record, so the system default is used.
    if (it == orphans.end())
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    // The procedure is copied out first because erasing the record invalidates the iterator.
    const WNDPROC pfnOriginal = it->second;
    // WM_NCDESTROY is a window's last message, so the record is dropped then. The call below still
    // passes it to the old procedure.
    if (nMsg == WM_NCDESTROY)
        orphans.erase(it);
    return ::CallWindowProcW(pfnOriginal, hWnd, nMsg, wParam, lParam);
}

namespace {

// Attaches the window being created to the object waiting for it, before the
// window's first message (WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE).
LRESULT CALLBACK CbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    // HCBT_CREATEWND arrives before the new window gets any message. m_pWndInit was set by
    // AfxHookWindowCreate just before CreateWindowExW, so it names the object waiting for this
    // window.
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (code == HCBT_CREATEWND && pState->m_pWndInit != nullptr) {
        CWnd* pWndInit = pState->m_pWndInit;
        auto hWnd = reinterpret_cast<HWND>(wParam);
        // Cleared before anything else, so the object is bound to this one window. Later
        // HCBT_CREATEWND notifications on the thread, such as those for windows created while this
        // one is being built, pass through untouched.
        pState->m_pWndInit = nullptr;
        // An object that cannot take the window must not get its messages
        // either: the creation is refused.
        if (!pWndInit->Attach(hWnd))
            return 1;
        // Runs with m_hWnd already set and before AfxWndProc is installed, so overrides can
        // inspect the window before it sends them any message.
        pWndInit->PreSubclassWindow();
        // SetWindowLongPtrW returns the class procedure being replaced. Kept as m_pfnSuper, it is
        // where DefWindowProc sends unhandled messages: for the default class registered in
        // PreCreateWindow that is DefWindowProcW, for a control it is the control's own procedure.
        auto pfnOld = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // If the class procedure already is AfxWndProc, storing it would make DefWindowProc call
        // straight back into the framework. With m_pfnSuper left null, DefWindowProcW is used
        // instead.
        if (pfnOld != &AfxWndProc)
            pWndInit->m_pfnSuper = pfnOld;
    }
    // The hook always passes the notification on, whether or not it attached a window.
    return ::CallNextHookEx(pState->m_hHookOldCbtFilter, code, wParam, lParam);
}

} // namespace

// Prepares the next CreateWindowExW on this thread to be bound to pWnd. The hook is installed only
// if none is in place, and a failed install throws instead of creating an unbound window.
void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    // Prepares the thread, as Attach does, to take calls for its windows from other threads before
    // any window is bound.
    AfxInitThreadWindows();
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter == nullptr) {
        pState->m_hHookOldCbtFilter = ::SetWindowsHookExW(WH_CBT, &CbtFilterHook, nullptr, ::GetCurrentThreadId());
        if (pState->m_hHookOldCbtFilter == nullptr)
            AfxThrowMemoryException();
    }
    // Set after the hook exists, so the hook can never run without a target or miss one.
    pState->m_pWndInit = pWnd;
}

// Removes the hook and reports whether it fired. FALSE means m_pWndInit was never consumed: no
// window reached HCBT_CREATEWND for this object, and CreateEx then treats the object as never
// created.
BOOL AFXAPI AfxUnhookWindowCreate()
{
    _AFX_THREAD_STATE* pState = AfxGetThreadState();
    if (pState->m_hHookOldCbtFilter != nullptr) {
        ::UnhookWindowsHookEx(pState->m_hHookOldCbtFilter);
        pState->m_hHookOldCbtFilter = nullptr;
    }
    if (pState->m_pWndInit != nullptr) {
        pState->m_pWndInit = nullptr;
        return FALSE;
    }
    return TRUE;
}

// ===========================================================================
// 3. CWnd: handles, creation, subclassing
// ===========================================================================

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These wrap the special insert-after handles, so SetWindowPos(&wndTopMost, ...) hands
// HWND_TOPMOST to the system through GetSafeHwnd. They are never put in the permanent map.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;
// Only stores the handle and adds no map entry, so the destructor will not destroy a window held
// this way.
CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

// Only an object in the permanent map owns its window. Temporary or unmapped wrappers, like the
// stack objects in GetDescendantWindow, never destroy anything.
CWnd::~CWnd()
{
    // DestroyWindow normally ends in OnNcDestroy, which detaches. The later check covers windows
    // it could not destroy, and those destroyed without that message reaching this object.
    if (AfxIsMappedPermanent(this, m_hWnd)) {
        if (::IsWindow(m_hWnd))
            DestroyWindow();
        // A window that is gone (or that could not be destroyed from here)
        // must not leave its thread's map pointing at a dead object.
        if (m_hWnd != nullptr)
            Detach();
    }
    // A main window that was never created, or outlived its window, must not
    // stay behind as the thread's main window. Without an application there
    // is no such window (and the static stand-ins end after it).
    if (AfxGetModuleState()->m_pCurrentWinApp == nullptr)
        return;
    // The thread's main and active window pointers must not dangle once the object is gone.
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->m_pMainWnd == this)
            pThread->m_pMainWnd = nullptr;
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
}

// May hand back a temporary object for a window no object owns. Such pointers hold only until
// temporaries are freed, which is why RunModalLoop locks them.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    return AfxWndMap().FromHandle(hWnd);
}

// Finds only objects attached with Attach, never temporaries. A null handle gives nullptr without
// a lookup.
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd == nullptr ? nullptr : AfxWndMap().LookupPermanent(hWnd);
}

// Keeps one window per object and one object per window. It refuses a null handle, an object that
// already holds a window, and a window already owned by another object.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    // A thread that owns wrapped windows takes calls for them from other threads.
    if (::GetWindowThreadProcessId(hWndNew, nullptr) == ::GetCurrentThreadId())
        AfxInitThreadWindows();
    // The map entry is made before m_hWnd is set. An object that fails here keeps m_hWnd null.
    AfxMapPermanent(this, hWndNew);
    m_hWnd = hWndNew;
    return TRUE;
}

// Ends ownership without touching the window and returns the handle. On an object with no window
// it returns nullptr.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    AfxUnmapPermanent(this, hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The window's procedure and its thread's map change together, on that thread.
    if (AfxIsOtherThreadsWindow(hWnd)) {
        // The recursive call runs on the owning thread, where AfxIsOtherThreadsWindow is false.
        // Its result comes back through the captured bResult; if the call cannot be run there, the
        // answer is FALSE.
        BOOL bResult = FALSE;
        if (!AfxRunOnWindowThread(hWnd, [&] { bResult = SubclassWindow(hWnd); }))
            return FALSE;
        return bResult;
    }
    // Attach fails for a window that another object already wraps, so the same window is never
    // subclassed twice by the framework.
    if (!::IsWindow(hWnd) || !Attach(hWnd))
        return FALSE;
    // Called before the procedure changes, as the creation hook does.
    PreSubclassWindow();
    // AfxWndProc may still sit in the middle of the chain, left there by an
    // object that unsubclassed below a newer subclass: take that place again
    // rather than putting a second AfxWndProc on top.
    auto& orphans = AfxThreadData().orphanedProcs;
    auto itOrphan = orphans.find(hWnd);
    if (itOrphan != orphans.end()) {
        // AfxWndProc is still in the chain, so no procedure change is needed. The map entry makes
        // it dispatch to this object again, and DefWindowProc continues with the procedure that
        // was recorded below it.
        m_pfnSuper = itOrphan->second;
        orphans.erase(itOrphan);
        return TRUE;
    }
    auto pfnOld = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // SetWindowLongPtrW returns 0 when it fails. Detach undoes the Attach above, so the object
    // holds no window it cannot receive messages for.
    if (pfnOld == nullptr) {
        // A window of another process cannot be subclassed.
        Detach();
        return FALSE;
    }
    // Same rule as in the creation hook: never chain to AfxWndProc itself.
    if (pfnOld != &AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

// Looks up the control by id among pParent's children and subclasses it. It returns FALSE when no
// child has that id or when subclassing fails.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID);
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

// Gives the window back to its previous procedure and returns the handle, which no object owns
// afterwards.
HWND CWnd::UnsubclassWindow()
{
    // Like SubclassWindow, it runs on the window's thread and returns nullptr if that cannot be
    // done.
    if (AfxIsOtherThreadsWindow(m_hWnd)) {
        HWND hWnd = nullptr;
        if (!AfxRunOnWindowThread(m_hWnd, [&] { hWnd = UnsubclassWindow(); }))
            return nullptr;
        return hWnd;
    }
    // m_pfnSuper is null when the class procedure already was AfxWndProc, or when the window was
    // only attached. Then only the map entry goes, and AfxWndProc hands the window to
    // DefWindowProcW from then on.
    if (m_pfnSuper != nullptr) {
        // Whether the framework's procedure is still on top decides between restoring the old
        // procedure directly and recording an orphan.
        auto pfnCurrent = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC));
        // Only when AfxWndProc is on top can the old procedure be put back without cutting a newer
        // subclass out of the chain.
        if (pfnCurrent == &AfxWndProc)
            ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else
            // A newer subclass sits on top and calls AfxWndProc; keep the
            // chain whole by handing our messages straight to the old procedure.
            AfxThreadData().orphanedProcs[m_hWnd] = m_pfnSuper;
        // Cleared either way, so a later DefWindowProc on this object no longer chains to a
        // procedure it has given up.
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// Hook for derived classes. It is called with m_hWnd already set and before AfxWndProc takes any
// message, both at creation and at subclassing.
void CWnd::PreSubclassWindow() {}

// Without a class name, a default class is registered for this instance. Its class procedure is
// DefWindowProcW, which the hook then stores as m_pfnSuper. It has double clicks enabled, an arrow
// cursor and no background brush.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr) {
        WNDCLASSW wndcls{};
        wndcls.style = CS_DBLCLKS;
        wndcls.lpfnWndProc = ::DefWindowProcW;
        wndcls.hInstance = AfxGetInstanceHandle();
        wndcls.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wndcls.lpszClassName = AFX_WND_CLASS;
        // A failed registration makes CreateEx give up and call PostNcDestroy.
        if (!AfxRegisterClass(&wndcls))
            return FALSE;
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

// Always adds WS_CHILD and turns the corner rectangle into position and size. Example: rect {10,
// 20, 110, 70} gives x 10, y 20, width 100, height 50. The id travels in the menu slot, as child
// windows need, and pContext becomes lpCreateParams.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

// Same conversion as Create, but the style is used as given, so top-level windows can be made.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Creates and binds a window in one step. The object is attached by the hook before the window's
// first message, so handlers for WM_NCCREATE and WM_CREATE already run on this object.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // One object, one window: the object keeps the one it has (and is not
    // handed to PostNcDestroy, which may delete it).
    if (m_hWnd != nullptr) {
        ::SetLastError(ERROR_ALREADY_EXISTS);
        // Callers can tell this refusal apart through GetLastError.
        return FALSE;
    }
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs, including the class. On refusal the object ends
    // as a failed creation does, through PostNcDestroy, so callers must not use it after FALSE.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // Installed immediately before CreateWindowExW, so the first window created on this thread
    // after this point is the one bound to this object.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // The object may be gone from here on: a failed creation ends in PostNcDestroy.
    if (!AfxUnhookWindowCreate())
        PostNcDestroy();
    // Success is judged only by the handle. A refusal by WM_NCCREATE or WM_CREATE returns nullptr
    // here.
    return hWnd != nullptr;
}

// Only the object's own window can be destroyed. An object with no window returns FALSE.
BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND hWndOrig = m_hWnd;
    // Only the window's own thread can destroy it.
    if (AfxIsOtherThreadsWindow(hWndOrig)) {
        BOOL bResult = FALSE;
        // Runs the same call on the owning thread and returns its result, or FALSE when it cannot
        // be run there.
        if (!AfxRunOnWindowThread(hWndOrig, [&] { bResult = DestroyWindow(); }))
            return FALSE;
        return bResult;
    }
    // The owning object is captured first, because destruction ends in OnNcDestroy, where
    // PostNcDestroy may delete this object.
    CWnd* pWnd = FromHandlePermanent(hWndOrig);
    // From this call on, only locals and the captured pointer are safe to use.
    const BOOL bResult = ::DestroyWindow(hWndOrig);
    // The window still exists, so the destruction failed or was refused, and the object keeps it.
    if (::IsWindow(hWndOrig))
        return bResult;
    // 'this' may have been deleted by PostNcDestroy. A window that was only
    // attached never sent its WM_NCDESTROY through us: let go of it here.
    if (pWnd == nullptr)
        Detach();
    else if (FromHandlePermanent(hWndOrig) == pWnd)
        pWnd->Detach();
    // The system's own result is passed back to the caller unchanged.
    return bResult;
}

// The last call made on an object, after its window is gone or its creation failed. Overrides may
// delete the object, so nothing may touch it afterwards.
void CWnd::PostNcDestroy() {}

// ===========================================================================
// 4. CWnd: message dispatch and reflection
// ===========================================================================

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_COMPAREITEM()
    ON_WM_DELETEITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_PARENTNOTIFY()
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Maps come first; only messages no entry handled go to DefWindowProc. lResult stays 0 unless
    // a handler set it.
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

// Chains to the procedure that was in place before the framework's, otherwise to the system
// default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Replays the message being processed from the thread's record of the last sent message. A
// handler's own arguments are ignored: one that changes its parameters and then calls Default
// passes the original ones on.
LRESULT CWnd::Default()
{
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

namespace {

// The colour requests form one contiguous range, and message - WM_CTLCOLORMSGBOX is the matching
// CTLCOLOR_* value. For example, WM_CTLCOLORBTN gives CTLCOLOR_BTN.
bool IsCtlColor(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// The entry for a window message, the most derived class first. A colour
// request also matches the WM_CTLCOLOR entry. The command entries
// (ON_COMMAND, ON_NOTIFY, ...) share WM_COMMAND and WM_NOTIFY: for those two
// only an ON_MESSAGE entry counts.
const AFX_MSGMAP_ENTRY* FindWindowEntry(const AFX_MSGMAP* pMap, UINT message)
{
    // WM_COMMAND and WM_NOTIFY are shared with the command entries, so only raw ON_MESSAGE entries
    // may claim them here.
    const bool bCommand = message == WM_COMMAND || message == WM_NOTIFY;
    for (; pMap != nullptr; pMap = BaseMap(pMap)) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
            // For a registered message the id is known only at run time. nSig then holds the
            // address of the UINT where it is stored, and the entry's handler always uses the raw
            // form.
            if (e->nMessage == AFX_REGISTERED_MESSAGE_MARKER) {
                if (*reinterpret_cast<const UINT*>(e->nSig) == message)
                    return e;
                continue;
            }
            // An entry with a code or id is a command or notification entry, and those belong to
            // OnCmdMsg.
            if (e->nCode != 0 || e->nID != 0)
                continue;
            if (e->nMessage == message && (!bCommand || e->nSig == AfxSig_lwl))
                return e;
            // The most derived map wins, and within a map the first matching entry, so a class's
            // own WM_CTLCOLOR entry hides a base class's.
            if (e->nMessage == WM_CTLCOLOR && IsCtlColor(message))
                return e;
        }
    }
    return nullptr;
}

} // namespace

// Finds the handler for a window message, unpacks wParam and lParam for its signature, and stores
// the result. It returns FALSE when nothing handled the message, which sends it on to
// DefWindowProc.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    AfxTrackMenuMessage(message, wParam);
    const AFX_MSGMAP_ENTRY* e = FindWindowEntry(GetMessageMap(), message);
    // With no raw entry, WM_COMMAND goes to command routing. If that succeeds, the result is 1.
    if (e == nullptr && message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult != nullptr)
            *pResult = 1;
        return TRUE;
    }
    // A notification without a header or a sender is left to the default procedure, because
    // OnNotify reads both.
    if (e == nullptr && message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        if (pNMHDR == nullptr || pNMHDR->hwndFrom == nullptr || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult != nullptr)
            *pResult = lResult;
        return TRUE;
    }
    if (e == nullptr)
        return FALSE;

    const AFX_PMSG pfn = e->pfn;
    // Registered messages always go to a raw (WPARAM, LPARAM) handler.
    const UINT_PTR nSig = e->nMessage == AFX_REGISTERED_MESSAGE_MARKER ? AfxSig_lwl : e->nSig;
    // Computed for every message from lParam, but only the signatures that take a point use it.
    const CPoint point(static_cast<DWORD>(lParam));
    switch (nSig) {
    case AfxSig_vv:
        (this->*Handler<AfxWndHandler<void()>>(pfn))();
        break;
    case AfxSig_bv:
        lResult = (this->*Handler<AfxWndHandler<BOOL()>>(pfn))();
        break;
    case AfxSig_uv:
        lResult = (this->*Handler<AfxWndHandler<UINT()>>(pfn))();
        break;
    case AfxSig_is:
        lResult = (this->*Handler<AfxWndHandler<int(LPCREATESTRUCT)>>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_bs:
        lResult = (this->*Handler<AfxWndHandler<BOOL(LPCREATESTRUCT)>>(pfn))(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_bD:
        lResult = (this->*Handler<AfxWndHandler<BOOL(CDC*)>>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_vD:
        (this->*Handler<AfxWndHandler<void(CDC*)>>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_vW:
        (this->*Handler<AfxWndHandler<void(CWnd*)>>(pfn))(FromHandle(reinterpret_cast<HWND>(message == WM_CAPTURECHANGED ? lParam : wParam)));
        break;
    case AfxSig_vb:
        (this->*Handler<AfxWndHandler<void(BOOL)>>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_bb:
        lResult = (this->*Handler<AfxWndHandler<BOOL(BOOL)>>(pfn))(static_cast<BOOL>(wParam));
        break;
    case AfxSig_vbw:
        (this->*Handler<AfxWndHandler<void(BOOL, UINT)>>(pfn))(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_vbh:
        (this->*Handler<AfxWndHandler<void(BOOL, DWORD)>>(pfn))(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam));
        break;
    case AfxSig_vwii:
        (this->*Handler<AfxWndHandler<void(UINT, int, int)>>(pfn))(static_cast<UINT>(wParam), (short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vii:
        (this->*Handler<AfxWndHandler<void(int, int)>>(pfn))((short)LOWORD(lParam), (short)HIWORD(lParam));
        break;
    case AfxSig_vw:
        (this->*Handler<AfxWndHandler<void(UINT)>>(pfn))(static_cast<UINT>(wParam));
        break;
    case AfxSig_vw_timer:
        (this->*Handler<AfxWndHandler<void(UINT_PTR)>>(pfn))(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_vwp:
        (this->*Handler<AfxWndHandler<void(UINT, CPoint)>>(pfn))(static_cast<UINT>(wParam), point);
        break;
    case AfxSig_vww:
        (this->*Handler<AfxWndHandler<void(UINT, UINT)>>(pfn))(LOWORD(wParam), HIWORD(wParam));
        break;
    case AfxSig_vww_scroll:
        (this->*Handler<AfxWndHandler<void(UINT, UINT)>>(pfn))(LOWORD(wParam), static_cast<UINT>((short)HIWORD(wParam)));
        break;
    case AfxSig_bwsp:
        lResult = (this->*Handler<AfxWndHandler<BOOL(UINT, short, CPoint)>>(pfn))(LOWORD(wParam), (short)HIWORD(wParam), point);
        break;
    case AfxSig_vwww:
        (this->*Handler<AfxWndHandler<void(UINT, UINT, UINT)>>(pfn))(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwWb:
        (this->*Handler<AfxWndHandler<void(UINT, CWnd*, BOOL)>>(pfn))(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)), HIWORD(wParam));
        break;
    case AfxSig_iWww:
        lResult = (this->*Handler<AfxWndHandler<int(CWnd*, UINT, UINT)>>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_bWww:
        lResult = (this->*Handler<AfxWndHandler<BOOL(CWnd*, UINT, UINT)>>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_hDWw:
        lResult = reinterpret_cast<LRESULT>((this->*Handler<AfxWndHandler<HBRUSH(CDC*, CWnd*, UINT)>>(pfn))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)),
            message - WM_CTLCOLORMSGBOX));
        break;
    // Reached only through ReflectChildNotify, whose AFX_CTLCOLOR lParam points to the stack. A
    // null brush leaves the message unhandled, so the parent's OnCtlColor falls back to Default.
    case AfxSig_hDw: {
        // A reflected colour request counts as handled only with a brush.
        auto* pCtl = reinterpret_cast<AFX_CTLCOLOR*>(lParam);
        HBRUSH hbr = (this->*Handler<AfxWndHandler<HBRUSH(CDC*, UINT)>>(pfn))(CDC::FromHandle(pCtl->hDC), pCtl->nCtlType);
        if (hbr == nullptr)
            return FALSE;
        lResult = reinterpret_cast<LRESULT>(hbr);
        break;
    }
    case AfxSig_vbp:
        (this->*Handler<AfxWndHandler<void(BOOL, NCCALCSIZE_PARAMS*)>>(pfn))(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam));
        break;
    case AfxSig_up:
        lResult = (this->*Handler<AfxWndHandler<UINT(CPoint)>>(pfn))(point);
        break;
    case AfxSig_vWp:
        (this->*Handler<AfxWndHandler<void(CWnd*, CPoint)>>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), point);
        break;
    case AfxSig_vPOS:
        (this->*Handler<AfxWndHandler<void(WINDOWPOS*)>>(pfn))(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case AfxSig_vMMI:
        (this->*Handler<AfxWndHandler<void(MINMAXINFO*)>>(pfn))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_vwl:
    case AfxSig_vwl_parent:
        (this->*Handler<AfxWndHandler<void(UINT, LPARAM)>>(pfn))(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_vwwx:
        (this->*Handler<AfxWndHandler<void(UINT, UINT, CScrollBar*)>>(pfn))(
            LOWORD(wParam), static_cast<UINT>((short)HIWORD(wParam)),
            static_cast<CScrollBar*>(FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    // Owner-draw items report TRUE to the system once the handler has run.
    case AfxSig_vOWNER:
        (this->*Handler<AfxWndHandler<void(int, LPVOID)>>(pfn))(static_cast<int>(wParam), reinterpret_cast<LPVOID>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_iis:
        lResult = (this->*Handler<AfxWndHandler<int(int, LPCOMPAREITEMSTRUCT)>>(pfn))(static_cast<int>(wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        break;
    case AfxSig_vis:
        (this->*Handler<AfxWndHandler<void(int, LPDELETEITEMSTRUCT)>>(pfn))(static_cast<int>(wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    case AfxSig_vs:
        (this->*Handler<AfxWndHandler<void(LPVOID)>>(pfn))(reinterpret_cast<LPVOID>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_vMwb:
        (this->*Handler<AfxWndHandler<void(CMenu*, UINT, BOOL)>>(pfn))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwSIZING:
        (this->*Handler<AfxWndHandler<void(UINT, LPRECT)>>(pfn))(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam));
        lResult = TRUE;
        break;
    case AfxSig_vws:
        (this->*Handler<AfxWndHandler<void(UINT, LPCTSTR)>>(pfn))(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam));
        break;
    case AfxSig_lwl:
        lResult = (this->*Handler<AfxWndHandler<LRESULT(WPARAM, LPARAM)>>(pfn))(wParam, lParam);
        break;
    case AfxSig_viSS:
        (this->*Handler<AfxWndHandler<void(int, LPSTYLESTRUCT)>>(pfn))(static_cast<int>(wParam), reinterpret_cast<LPSTYLESTRUCT>(lParam));
        break;
    case AfxSig_bWCDS:
        lResult = (this->*Handler<AfxWndHandler<BOOL(CWnd*, COPYDATASTRUCT*)>>(pfn))(FromHandle(reinterpret_cast<HWND>(wParam)), reinterpret_cast<COPYDATASTRUCT*>(lParam));
        break;
    case AfxSig_vwwh:
        (this->*Handler<AfxWndHandler<void(UINT, UINT, HMENU)>>(pfn))(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HMENU>(lParam));
        break;
    case AfxSig_bHELPINFO:
        lResult = (this->*Handler<AfxWndHandler<BOOL(HELPINFO*)>>(pfn))(reinterpret_cast<HELPINFO*>(lParam));
        break;
    case AfxSig_vwsp_h:
        (this->*Handler<AfxWndHandler<void(UINT, short, CPoint)>>(pfn))(LOWORD(wParam), (short)HIWORD(wParam), point);
        break;
    // The handler returns nothing, but the message is answered with TRUE.
    case AfxSig_bwwp:
        (this->*Handler<AfxWndHandler<void(UINT, UINT, CPoint)>>(pfn))(LOWORD(wParam), HIWORD(wParam), point);
        lResult = TRUE;
        break;
    case AfxSig_vM:
        (this->*Handler<AfxWndHandler<void(CMenu*)>>(pfn))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));
        break;
    case AfxSig_vDw:
        (this->*Handler<AfxWndHandler<void(CDC*, UINT)>>(pfn))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                                                                 static_cast<UINT>(lParam));
        break;
    case AfxSig_lv:
        lResult = (this->*Handler<AfxWndHandler<LRESULT()>>(pfn))();
        break;
    case AfxSig_lhl:
        lResult = (this->*Handler<AfxWndHandler<LRESULT(DWORD, LONG)>>(pfn))(static_cast<DWORD>(wParam), static_cast<LONG>(lParam));
        break;
    case AfxSig_vwwR:
        (this->*Handler<AfxWndHandler<void(UINT, UINT, LPRECT)>>(pfn))(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<LPRECT>(lParam));
        break;
    case AfxSig_vFb:
        (this->*Handler<AfxWndHandler<void(CFont*, BOOL)>>(pfn))(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)),
                                                                  static_cast<BOOL>(LOWORD(lParam)));
        break;
    case AfxSig_Fv:
        lResult = reinterpret_cast<LRESULT>((this->*Handler<AfxWndHandler<HFONT()>>(pfn))());
        break;
    // A signature this switch does not know counts as unhandled.
    default:
        return FALSE;
    }
    // pResult may be null, as when a reflected message's result is not wanted.
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// A null lParam means a menu or an accelerator. Otherwise the control first gets the message
// reflected to it, and only then do the parent's command entries see it with the control's
// notification code.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // Menus and accelerators are plain commands.
        nCode = CN_COMMAND;
    } else if (ReflectLastMsg(hWndCtrl)) {
        return TRUE;
    }
    // The code becomes the low word of nCode with a high word of 0, which OnCmdMsg reads as
    // WM_COMMAND.
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Reached from OnWndMsg only with a non-null header and sender. The sending control gets the
// notification reflected before the parent's notify entries see it.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    auto nID = static_cast<UINT>(pNMHDR->idFrom);
    // A tooltip names a window tool by its handle: route by the control's id.
    if (pNMHDR->code == TTN_NEEDTEXTW || pNMHDR->code == TTN_NEEDTEXTA) {
        // With TTF_IDISHWND, idFrom holds the tool's window handle and is turned into that
        // window's control id.
        if (reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags & TTF_IDISHWND)
            nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
    }
    AFX_NOTIFY notify{pResult, pNMHDR};
    // OnCmdMsg compares codes as WORDs, so negative codes match too. NM_CLICK, -2, becomes 0xFFFE
    // on both the entry's side and the message's side.
    return OnCmdMsg(nID, MAKELONG((WORD)pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

// Only children wrapped by a permanent object can take reflected messages. The child re-reads the
// message from the thread's record, so this only works while the parent is handling that very
// message.
BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd != nullptr && pWnd->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // The parent's current message, not arguments passed along, is what the child sees.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// The child's chance to react to its parent's message. By default it is looked up in the child's
// reflection entries.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Reflected messages are offset by WM_REFLECT_BASE, so the child looks them up under ids distinct
// from its own messages. CWnd::OnWndMsg is called qualified, which skips any override in the
// child's class.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // The child gets the parent's wParam and lParam unchanged, only under the shifted message
        // id.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND:
        // The qualified call uses only the child's map entries and skips derived routing. The id
        // is 0, so a reflected command entry matches only if its id range starts at 0.
        if (CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
            if (pResult != nullptr)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    case WM_NOTIFY: {
        // The header comes straight from the parent's lParam. Reflected notify entries receive it
        // together with the parent's result slot.
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, pNMHDR};
        return CCmdTarget::OnCmdMsg(0, MAKELONG((WORD)pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
        break;
    }
    if (IsCtlColor(message)) {
        // The colour data is built on the stack, and its address is valid only for the duration of
        // the call.
        AFX_CTLCOLOR ctl{m_hWnd, reinterpret_cast<HDC>(wParam), message - WM_CTLCOLORMSGBOX};
        return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult);
    }
    return FALSE;
}

// ===========================================================================
// 5. CWnd: modal loop and pre-translation
// ===========================================================================

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // By default nothing is consumed here; only tooltip filtering sees the message.
    if (m_nFlags & WF_TOOLTIPS)
        FilterToolTipMessage(pMsg);
    return FALSE;
}

// Starts at the message's target and climbs the parent chain, offering the message to each window
// that has an object. It stops after hWndStop, which still gets its turn. Without a matching
// ancestor it climbs to the top.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Climbs only while the window has WS_CHILD. The first top-level window still gets its turn, but
// its owner, which GetParent would yield, never does.
BOOL AfxPreTranslateInLoop(MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr;
         hWnd = (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : nullptr) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// Stores the result and stops the loop. From another thread, it posts the request so that the
// owning thread changes the flags itself.
void CWnd::EndModalLoop(int nResult)
{
    // The loop's flags belong to the window's thread.
    if (AfxIsOtherThreadsWindow(m_hWnd)) {
        ::PostMessageW(m_hWnd, AfxEndModalMessage(), static_cast<WPARAM>(nResult), 0);
        return;
    }
    // Stored even when no loop runs; RunModalLoop returns this value when it exits.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wakes the loop, even when the window is already gone.
        ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
    }
}

namespace {

// Messages that do not end the idle state: paints, the caret's system timer
// and mouse moves that did not move.
bool IsIdleMessage(const MSG& msg)
{
    // Per-thread memory of the last mouse move. The first move, checked against (-1, -1), always
    // counts as activity.
    static thread_local POINT ptLast{-1, -1};
    static thread_local UINT nMsgLast = 0;
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
        // The same move message at the same point is not activity, so idle processing does not
        // restart on it.
        if (msg.message == nMsgLast && msg.pt.x == ptLast.x && msg.pt.y == ptLast.y)
            return false;
        ptLast = msg.pt;
        nMsgLast = msg.message;
        return true;
    }
    // Any other message restarts idle processing, except WM_PAINT and the one other message listed
    // here.
    return msg.message != WM_PAINT && msg.message != 0x0118;
}

} // namespace

// Alternates between two phases. Idle handlers run while the queue is empty, then messages are
// pumped until the queue is empty again. Either phase ends the loop when EndModalLoop is called or
// the window goes away.
int CWnd::RunModalLoop(DWORD dwFlags)
{
    // A dialog's handlers may keep GetDlgItem() pointers for its whole life:
    // no idle time inside the loop frees temporary objects.
    CTempMapLock lockTemps;
    // Kept to detect the object losing or changing its window while the loop runs.
    const HWND hWnd = m_hWnd;
    bool bIdle = true;
    LONG lIdleCount = 0;
    // A window that is hidden when the loop starts is shown the first time the queue runs dry.
    bool bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    // PeekMessageW with PM_NOREMOVE only looks at the queue; messages are taken and dispatched by
    // AfxPumpMessage.
    MSG* pMsg = &AfxGetThreadState()->m_msgCur;
    // The loop ends with EndModalLoop, and with its window.
    const auto stillModal = [&] { return ContinueModal() && m_hWnd == hWnd && ::IsWindow(hWnd); };

    for (;;) {
        while (bIdle && !::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!stillModal())
                goto ExitModal;
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            // The parent hears WM_ENTERIDLE only on the first idle pass after activity, with the
            // modal window's handle in lParam.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent != nullptr && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
            BOOL bMore = FALSE;
            // Checked again because idle handlers may have destroyed the window.
            if (!(dwFlags & MLF_NOKICKIDLE) && ::IsWindow(hWnd))
                bMore = ::SendMessageW(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount) != 0;
            if (CWinThread* pThread = AfxGetThread())
                bMore = pThread->OnIdle(lIdleCount) || bMore;
            ++lIdleCount;
            if (!bMore)
                bIdle = false;
        }

        do {
            if (!stillModal())
                goto ExitModal;
            // If the pump fails, a quit message is posted so that the enclosing loop ends too. -1
            // is returned instead of m_nModalResult.
            if (!AfxPumpMessage()) {
                AfxPostQuitMessage(0);
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            // These messages also force a window that is still hidden to show before any idle
            // moment.
            if (bShowIdle && (pMsg->message == 0x0118 || pMsg->message == WM_SYSKEYDOWN)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            if (!stillModal())
                goto ExitModal;
            // Resetting the count makes the next idle pass send WM_ENTERIDLE again.
            if (IsIdleMessage(*pMsg)) {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(pMsg, nullptr, 0, 0, PM_NOREMOVE));
    }

ExitModal:
    // The flags are cleared on every normal exit, so ContinueModal is false once the loop has
    // returned.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// ===========================================================================
// 6. CWnd: operations
// ===========================================================================

BOOL PASCAL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    // Returns FALSE without touching the window when nothing changes. Example: adding a WS_BORDER
    // that is already set while removing it leaves the style equal.
    const DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, GWL_STYLE);
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_STYLE, (LONG)dwNewStyle);
    // A non-zero nFlags, such as SWP_FRAMECHANGED, makes the window apply the new style without
    // moving, sizing, reordering or activating.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// The same rules as ModifyStyle, applied to the extended style.
BOOL PASCAL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = (DWORD)::GetWindowLongW(hWnd, GWL_EXSTYLE);
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, (LONG)dwNewStyle);
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Calls the static form on this object's window.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags); }

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // The static wrappers such as wndTopMost supply the special insert-after handles here.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    // The system requires length, so callers need not set it.
    lpwndpl->length = sizeof(WINDOWPLACEMENT);
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    // Copied because the input is const and length must be set.
    WINDOWPLACEMENT placement = *lpwndpl;
    placement.length = sizeof(WINDOWPLACEMENT);
    return ::SetWindowPlacement(m_hWnd, &placement);
}

// A RECT is read as two POINTs, the top-left and the bottom-right corners, and each is converted.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// The same two-point conversion, in the other direction.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
}

// A child is centred in its parent's client area with no clamping. Example: a 400x300 client area
// and a 100x50 window give (150, 125). A top-level window is centred over its owner and kept
// inside the work area.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CRect rcDlg;
    GetWindowRect(&rcDlg);
    if (GetStyle() & WS_CHILD) {
        HWND hWndParent = ::GetParent(m_hWnd);
        CRect rcParent;
        ::GetClientRect(hWndParent, &rcParent);
        ::SetWindowPos(m_hWnd, nullptr, (rcParent.Width() - rcDlg.Width()) / 2, (rcParent.Height() - rcDlg.Height()) / 2,
                       0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    // Without an alternate owner, the window's owner is used; a window with neither is centred on
    // its own monitor.
    HWND hWndCenter = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const CRect rcArea(mi.rcWork);
    CRect rcCenter = rcArea;
    // A hidden or minimised owner has no useful position, so the work area is used instead.
    if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &rcCenter);
    // Centred over the owner, but kept inside the work area.
    int x = rcCenter.CenterPoint().x - rcDlg.Width() / 2;
    int y = rcCenter.CenterPoint().y - rcDlg.Height() / 2;
    // The right limit applies first, then the left limit wins for windows wider than the area.
    // Example: area 0 to 1920, width 400, centre 1800 gives 1600, clamped to 1520.
    x = std::max<int>(rcArea.left, std::min<int>(x, rcArea.right - rcDlg.Width()));
    y = std::max<int>(rcArea.top, std::min<int>(y, rcArea.bottom - rcDlg.Height()));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The whole text of a window, however long.
void ReadWindowText(HWND hWnd, CString& rString)
{
    // The buffer gets room for the terminator, and ReleaseBuffer trims to the text actually copied
    // if the reported length was larger. Empty text gives an empty string.
    const int nLen = ::GetWindowTextLengthW(hWnd);
    ::GetWindowTextW(hWnd, rString.GetBufferSetLength(nLen), nLen + 1);
    rString.ReleaseBuffer();
}

} // namespace

void CWnd::GetWindowText(CString& rString) const
{
    ReadWindowText(m_hWnd, rString);
}

// The string is cleared first, so a missing control leaves it empty and returns 0.
int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd == nullptr)
        return 0;
    ReadWindowText(hWnd, rString);
    return rString.GetLength();
}

// bRedraw travels as lParam, telling the control whether to repaint at once.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

// The object returned may be a temporary wrapper around the handle the window reports.
CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

// Climbs while the window has WS_CHILD and a parent. A child without a parent returns itself; no
// window gives nullptr.
CWnd* CWnd::GetTopLevelParent() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    while (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) {
        HWND hWndParent = ::GetParent(hWnd);
        if (hWndParent == nullptr)
            break;
        hWnd = hWndParent;
    }
    return FromHandle(hWnd);
}

// Climbs while the window has WS_CHILD. Unlike GetTopLevelParent, a child without a parent ends
// with a null handle rather than itself.
CWnd* CWnd::GetParentOwner() const
{
    HWND hWnd = m_hWnd;
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

// Points into the thread's state and changes with the next message.
const MSG* PASCAL CWnd::GetCurrentMessage() { return &AfxGetThreadState()->m_lastSentMsg; }

// Searches depth first in z order. A match that has no object under bOnlyPerm does not end the
// search, and its own children are still searched.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hWndChild) == nID) {
            CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
            if (pWnd != nullptr)
                return pWnd;
        }
        // A stack wrapper lets the recursion run on the child's handle. It is not mapped, and
        // m_hWnd is cleared before it goes out of scope.
        CWnd wndChild;
        wndChild.m_hWnd = hWndChild;
        CWnd* pFound = wndChild.GetDescendantWindow(nID, bOnlyPerm);
        wndChild.m_hWnd = nullptr;
        if (pFound != nullptr)
            return pFound;
    }
    return nullptr;
}

// With bOnlyPerm, only wrapped children get the message, and it goes straight to AfxCallWndProc
// without passing through the window procedure chain. Otherwise every child gets it through
// SendMessageW.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr; hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT)) {
        if (!bOnlyPerm)
            ::SendMessageW(hWndChild, message, wParam, lParam);
        else if (CWnd* pWnd = FromHandlePermanent(hWndChild))
            AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        // Recurses only into children that have children of their own.
        if (bDeep && ::GetTopWindow(hWndChild) != nullptr) {
            CWnd wndChild;
            wndChild.m_hWnd = hWndChild;
            wndChild.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            wndChild.m_hWnd = nullptr;
        }
    }
}

// Finds the owner for a new popup. Through pWndTop it can also disable the top of the owner chain,
// and the caller must re-enable that window when done.
HWND PASCAL CWnd::GetSafeOwner_(HWND hParent, HWND* pWndTop)
{
    HWND hWnd = hParent != nullptr ? hParent : AfxGetMainWnd()->GetSafeHwnd();
    // Popups are owned by top-level windows, never by children.
    while (hWnd != nullptr && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    // The root of the owner chain is disabled as well while a modal window runs.
    HWND hWndTop = hWnd;
    // GetParent of a top-level window gives its owner, so the climb ends at the root of the owner
    // chain.
    for (HWND hWndUp = hWnd; hWndUp != nullptr; hWndUp = ::GetParent(hWndUp))
        hWndTop = hWndUp;
    // Without a given parent the owner is the main window's newest popup.
    if (hParent == nullptr && hWnd != nullptr)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop != nullptr) {
        *pWndTop = nullptr;
        // Disabled only if it is enabled and is not the owner itself, so the caller never
        // re-enables a window it did not disable.
        if (hWndTop != nullptr && hWndTop != hWnd && ::IsWindowEnabled(hWndTop)) {
            *pWndTop = hWndTop;
            ::EnableWindow(hWndTop, FALSE);
        }
    }
    return hWnd;
}

// DoDataExchange moves data between controls and members in the direction set by bSaveAndValidate.
// Any framework exception becomes FALSE.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        // The user has been told already; the failing control has the focus.
        e->Delete();
    } catch (CException* e) {
        // Other exceptions have not been shown yet, so they are reported to the user here.
        e->ReportError();
        e->Delete();
    }
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // The application's name is the default caption.
    if (lpszCaption == nullptr)
        lpszCaption = AfxGetAppName();
    return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // The size and mask are filled in, so callers only choose what they want.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

namespace {

// The system calls a timer callback straight from DispatchMessage: it runs
// the program's callback inside the entry guard.
void CALLBACK AfxTimerProc(HWND hWnd, UINT nMsg, UINT_PTR nIDEvent, DWORD dwTime)
{
    // Looks up the program's callback by window and timer id. An unknown timer is ignored.
    auto& procs = AfxThreadData().timerProcs;
    auto it = procs.find({hWnd, nIDEvent});
    if (it == procs.end())
        return;
    const TIMERPROC pfnTimer = it->second;
    // The time travels as lParam to the guard, and the callback gets the system's arguments
    // unchanged.
    AfxCallGuarded(hWnd, nMsg, nIDEvent, static_cast<LPARAM>(dwTime), [&]() -> LRESULT {
        pfnTimer(hWnd, nMsg, nIDEvent, dwTime);
        return 0;
    });
}

} // namespace

// With a callback, the system is given AfxTimerProc and the real callback is kept in the thread's
// table, so it runs inside the entry guard.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    auto& procs = AfxThreadData().timerProcs;
    const UINT_PTR nResult = ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer != nullptr ? &AfxTimerProc : nullptr);
    if (nResult == 0)
        return 0;
    // A window timer keeps its id; a timer without a window gets a new one.
    const std::pair<HWND, UINT_PTR> key(m_hWnd, m_hWnd != nullptr ? nIDEvent : nResult);
    // Without a callback the timer posts WM_TIMER instead, and any old record under the same key
    // is removed.
    if (lpfnTimer != nullptr)
        procs[key] = lpfnTimer;
    else
        procs.erase(key);
    return nResult;
}

// A timer without a window must be killed with the id SetTimer returned, since that is its key.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    AfxThreadData().timerProcs.erase({m_hWnd, nIDEvent});
    return ::KillTimer(m_hWnd, nIDEvent);
}

// ===========================================================================
// 7. CWnd: default message handlers
// ===========================================================================

int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
// Like the other default handlers, these replay the original message through Default and return
// its result.
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) { return (BOOL)Default(); }
void CWnd::OnDestroy() { Default(); }

// Runs the cleanup in order: loop, timers, tooltips, thread pointers, the previous procedure, the
// map entry, and last PostNcDestroy.
void CWnd::OnNcDestroy()
{
    // A modal loop on this window ends with it.
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(m_nModalResult);
    AFX_THREAD_DATA& data = AfxThreadData();
    // Records are ordered by (window, id) pairs, so lower_bound with id 0 reaches this window's
    // first record, and all of them are adjacent.
    for (auto it = data.timerProcs.lower_bound({m_hWnd, 0}); it != data.timerProcs.end() && it->first.first == m_hWnd;)
        it = data.timerProcs.erase(it);
    if (m_nFlags & WF_TOOLTIPS)
        EnableToolTips(FALSE);
    if (CWinThread* pThread = AfxGetThread()) {
        if (pThread->m_pMainWnd == this) {
            // Only the application thread's main window ends the program; another thread only
            // forgets its main window.
            if (pThread == AfxGetApp())
                AfxPostQuitMessage(0);
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }

    // Give the window its old procedure back, unless somebody subclassed it
    // after us: their procedure stays in place.
    Default();
    // Restored only if AfxWndProc is on top, so a newer subclass stays in place.
    if (m_pfnSuper != nullptr &&
        ::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&AfxWndProc))
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // Detached before PostNcDestroy, so a self-deleting object leaves no map entry behind.
    Detach();
    // Last: the object may delete itself here.
    PostNcDestroy();
}

void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return (UINT)Default(); }
BOOL CWnd::OnNcActivate(BOOL) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnWindowPosChanging(WINDOWPOS*) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnActivateApp(BOOL, DWORD) { Default(); }
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) { return (int)Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
UINT CWnd::OnGetDlgCode() { return (UINT)Default(); }

// The control's own reflected brush wins. Without one, the default procedure supplies the colour.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For menus, hwndItem holds the menu handle, which leads to the owner-drawn menu object.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        if (CMenu* pMenu = AfxFindOwnerDrawMenu(m_hWnd, reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem))) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

// WM_MEASUREITEM names no control window. The child is found by control id among wrapped
// descendants, and the menu by item id and data.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        HMENU hPopup = AfxFindMenuOfItem(m_hWnd, lpMeasureItemStruct->itemID, lpMeasureItemStruct->itemData);
        if (CMenu* pMenu = AfxFindOwnerDrawMenu(m_hWnd, hPopup)) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else if (CWnd* pChild = GetDescendantWindow(nIDCtl, TRUE)) {
        if (pChild->SendChildNotifyLastMsg())
            return;
    }
    Default();
}

// The child's comparison result is returned as is.
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct)
{
    LRESULT lResult = 0;
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &lResult))
        return (int)lResult;
    return (int)Default();
}

void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct)
{
    if (!ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    // A null pScrollBar stands for the window's own scroll bars, which get default processing.
    if (pScrollBar == nullptr || !ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar)
{
    if (pScrollBar == nullptr || !ReflectLastMsg(pScrollBar->GetSafeHwnd()))
        Default();
}

void CWnd::OnParentNotify(UINT message, LPARAM lParam)
{
    // Only the create and destroy notices carry the child's handle in lParam; the others carry
    // other data and go to the default procedure.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) && ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}

void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    // The default procedure runs first; then command-state handlers update the items of non-system
    // menus.
    Default();
    if (!bSysMenu)
        AfxUpdateMenuCommandUI(this, pPopupMenu);
}
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return (BOOL)Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnMouseHover(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseLeave() { Default(); }
void CWnd::OnHotKey(UINT, UINT, UINT) { Default(); }
void CWnd::OnMoving(UINT, LPRECT) { Default(); }
void CWnd::OnEnterSizeMove() { Default(); }
void CWnd::OnExitSizeMove() { Default(); }
void CWnd::OnStyleChanging(int, LPSTYLESTRUCT) { Default(); }
void CWnd::OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) { return (BOOL)Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnNcLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnNcRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnMouseHWheel(UINT, short, CPoint) { Default(); }
void CWnd::OnXButtonDown(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonUp(UINT, UINT, CPoint) { Default(); }
void CWnd::OnXButtonDblClk(UINT, UINT, CPoint) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnPrintClient(CDC*, UINT) { Default(); }
LRESULT CWnd::OnThemeChanged() { return Default(); }
void CWnd::OnUpdateUIState(UINT, UINT) { Default(); }
void CWnd::OnChangeUIState(UINT, UINT) { Default(); }
LRESULT CWnd::OnGetObject(DWORD, LONG) { return Default(); }
void CWnd::OnDpiChanged(UINT, UINT, LPRECT) { Default(); }
void CWnd::OnSetFont(CFont*, BOOL) { Default(); }
HFONT CWnd::OnGetFont() { return reinterpret_cast<HFONT>(Default()); }

// ===========================================================================
// 8. Window classes
// ===========================================================================

BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass)
{
    // A class this instance already registered is accepted as it is, and any different attributes
    // requested now are not applied.
    WNDCLASSW existing{};
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    // A class registered at the same moment elsewhere also counts as success.
    return ::RegisterClassW(lpWndClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The name encodes instance, style and handles, so equal requests share one class and different
// ones get their own. The short name is used when no handle is given.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // The names live as long as the process: callers keep the pointer.
    static std::mutex lock;
    // std::set nodes never move, so the pointer returned into a stored name stays valid.
    static std::set<CString> names;
    HINSTANCE hInst = AfxGetInstanceHandle();
    CString name;
    if (hCursor == nullptr && hbrBackground == nullptr && hIcon == nullptr)
        name.Format(_T("Afx:%p:%x"), hInst, nClassStyle);
    else
        name.Format(_T("Afx:%p:%x:%p:%p:%p"), hInst, nClassStyle, hCursor, hbrBackground, hIcon);

    WNDCLASSW wndcls{};
    wndcls.style = nClassStyle;
    wndcls.lpfnWndProc = ::DefWindowProcW;
    wndcls.hInstance = hInst;
    wndcls.hIcon = hIcon;
    wndcls.hCursor = hCursor;
    wndcls.hbrBackground = hbrBackground;
    wndcls.lpszClassName = name;
    // A class that cannot be registered throws rather than returning a name.
    if (!AfxRegisterClass(&wndcls))
        AfxThrowResourceException();
    // Only the set is locked; registration happens outside the lock and accepts a class that
    // already exists.
    std::lock_guard<std::mutex> guard(lock);
    return static_cast<LPCTSTR>(*names.insert(name).first);
}
