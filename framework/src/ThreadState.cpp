// ThreadState.cpp - the framework's per-thread data and what rests on it.
//
// Index:
//   1. Thread data, the registry of threads and the handle maps
//   2. Temporary objects
//   3. The entry guard and the exception report
//   4. Calls marshalled to a window's thread
//   5. The message-filter hook
//   6. Waiting without blocking sent messages
#include "ThreadState.h"

#include <exception>
#include <mutex>
#include <unordered_map>

// ===========================================================================
// 1. Thread data, the registry of threads and the handle maps
// ===========================================================================

namespace {

// Every thread that has touched the framework, by id. Never destroyed: thread
// data of the main thread may go after the static objects.
struct ThreadRegistry
{
    std::mutex lock;
    std::unordered_map<DWORD, std::shared_ptr<AFX_THREAD_DATA>> threads;
};

ThreadRegistry& Registry()
{
    static ThreadRegistry* pRegistry = new ThreadRegistry;
    return *pRegistry;
}

std::shared_ptr<AFX_THREAD_DATA> ThreadDataOf(DWORD nThreadID)
{
    ThreadRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.threads.find(nThreadID);
    return it == registry.threads.end() ? nullptr : it->second;
}

bool HoldsPermanentObjects(const AFX_THREAD_DATA& data)
{
    const AFX_HANDLE_MAPS& maps = data.maps;
    return maps.windows.HasPermanent() || maps.dcs.HasPermanent() || maps.gdiObjects.HasPermanent() ||
           maps.menus.HasPermanent() || data.imageLists.HasPermanent();
}

// Each thread's data hangs in a system TLS slot, not in a thread_local
// object: the compiler's emulated TLS frees a thread's thread_local storage
// before it runs the destructors of the objects in it, so a destructor there
// would work on freed memory. The DLL's thread-detach call ends the data.
struct ThreadRecord
{
    std::shared_ptr<AFX_THREAD_DATA> pData;
};

// The slot holds null before the thread first asks, its record while it runs,
// and this marker once its end has been handled.
ThreadRecord* const kEndedThread = reinterpret_cast<ThreadRecord*>(1);

DWORD ThreadDataSlot()
{
    static const DWORD s_nSlot = ::TlsAlloc();
    return s_nSlot;
}

ThreadRecord* NewThreadRecord()
{
    auto* pRecord = new ThreadRecord{std::make_shared<AFX_THREAD_DATA>()};
    ::TlsSetValue(ThreadDataSlot(), pRecord);
    return pRecord;
}

// Undoes what the ending thread set up (on that thread: hooks and windows
// belong to it) and takes it out of the registry. Objects that outlive the
// thread still find their entries: the data then stays for the rest of the
// process.
void EndThreadData()
{
    auto* pRecord = static_cast<ThreadRecord*>(::TlsGetValue(ThreadDataSlot()));
    if (pRecord == nullptr || pRecord == kEndedThread)
        return;
    {
        ThreadRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        registry.threads.erase(::GetCurrentThreadId());
    }
    AFX_THREAD_DATA& data = *pRecord->pData;
    if (data.hMsgFilter != nullptr)
        ::UnhookWindowsHookEx(data.hMsgFilter);
    data.hMsgFilter = nullptr;
    if (data.pToolTip != nullptr) {
        data.pToolTip->DestroyWindow();
        delete data.pToolTip;
        data.pToolTip = nullptr;
    }
    if (data.hCallWnd != nullptr)
        ::DestroyWindow(data.hCallWnd);
    data.hCallWnd = nullptr;
    AfxDeleteTempMap();
    data.imageLists.DeleteTemp();
    if (HoldsPermanentObjects(data))
        return;
    ::TlsSetValue(ThreadDataSlot(), kEndedThread);
    delete pRecord;
}

} // namespace

AFX_THREAD_DATA& AfxThreadData()
{
    auto* pRecord = static_cast<ThreadRecord*>(::TlsGetValue(ThreadDataSlot()));
    if (pRecord == nullptr) {
        pRecord = NewThreadRecord();
        ThreadRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        registry.threads[::GetCurrentThreadId()] = pRecord->pData;
    } else if (pRecord == kEndedThread) {
        // Used again after the thread's end (by another module's thread-end
        // code): a fresh record that nobody frees.
        pRecord = NewThreadRecord();
    }
    return *pRecord->pData;
}

// The framework DLL's entry point: the slot is made before any thread asks,
// and each thread's data ends with the thread.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        return ThreadDataSlot() != TLS_OUT_OF_INDEXES;
    if (dwReason == DLL_THREAD_DETACH)
        EndThreadData();
    return TRUE;
}

_AFX_THREAD_STATE* AFXAPI AfxGetThreadState() { return &AfxThreadData().state; }

AFX_HANDLE_MAPS& AfxHandleMaps() { return AfxThreadData().maps; }

std::shared_ptr<AFX_HANDLE_MAPS> AfxHandleMapsOf(DWORD nThreadID)
{
    std::shared_ptr<AFX_THREAD_DATA> pData = ThreadDataOf(nThreadID);
    return pData == nullptr ? nullptr : std::shared_ptr<AFX_HANDLE_MAPS>(pData, &pData->maps);
}

// ===========================================================================
// 2. Temporary objects
// ===========================================================================

void AFXAPI AfxDeleteTempMap()
{
    AFX_HANDLE_MAPS& maps = AfxHandleMaps();
    maps.windows.DeleteTemp();
    maps.dcs.DeleteTemp();
    maps.gdiObjects.DeleteTemp();
    maps.menus.DeleteTemp();
}

CTempMapLock::CTempMapLock() { ++AfxGetThreadState()->m_nTempMapLock; }
CTempMapLock::~CTempMapLock() { --AfxGetThreadState()->m_nTempMapLock; }

// ===========================================================================
// 3. The entry guard and the exception report
// ===========================================================================

namespace {

// The message being handled becomes the thread's current one and the call
// depth goes up, both for the scope.
class CEntryScope
{
public:
    CEntryScope(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
        : m_pState(AfxGetThreadState()), m_saved(m_pState->m_lastSentMsg)
    {
        m_pState->m_lastSentMsg.hwnd = hWnd;
        m_pState->m_lastSentMsg.message = nMsg;
        m_pState->m_lastSentMsg.wParam = wParam;
        m_pState->m_lastSentMsg.lParam = lParam;
        ++m_pState->m_nWndProcDepth;
    }
    ~CEntryScope()
    {
        --m_pState->m_nWndProcDepth;
        m_pState->m_lastSentMsg = m_saved;
    }
    CEntryScope(const CEntryScope&) = delete;
    CEntryScope& operator=(const CEntryScope&) = delete;

private:
    _AFX_THREAD_STATE* m_pState;
    const MSG m_saved;
};

// What the exception being handled says; bSilent for a framework user
// exception, whose message the user has seen already.
CString DescribeCurrentException(bool& bSilent)
{
    bSilent = false;
    try {
        throw;
    } catch (CException* e) {
        CString text;
        if (e->IsKindOf(RUNTIME_CLASS(CUserException))) {
            bSilent = true;
        } else {
            TCHAR szError[512] = {};
            if (e->GetErrorMessage(szError, _countof(szError)) && szError[0] != 0)
                text = szError;
            else
                text = CString(e->GetRuntimeClass()->m_lpszClassName);
        }
        e->Delete();
        return text;
    } catch (const std::exception& e) {
        return CString(e.what());
    } catch (...) {
        return _T("An exception of an unknown kind.");
    }
}

} // namespace

LRESULT AFXAPI AfxCallGuarded(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, AFX_GUARDED_PROC pfn, void* pContext)
{
    {
        CEntryScope scope(hWnd, nMsg, wParam, lParam);
        try {
            return pfn(pContext);
        } catch (...) {
            MSG msg{};
            msg.hwnd = hWnd;
            msg.message = nMsg;
            msg.wParam = wParam;
            msg.lParam = lParam;
            AfxQueueCurrentException(msg);
        }
    }
    // A paint that failed must not come straight back: the window would
    // repaint and fail again for ever.
    if (nMsg == WM_PAINT && hWnd != nullptr)
        ::ValidateRect(hWnd, nullptr);
    return nMsg == WM_CREATE ? -1 : 0;
}

void AfxQueueCurrentException(const MSG& msg)
{
    bool bSilent = false;
    const CString text = DescribeCurrentException(bSilent);
    if (bSilent)
        return;
    AFX_THREAD_DATA& data = AfxThreadData();
    if (data.bReportPending || data.bReportShowing) {
        ++data.nReportMore;
        return;
    }
    data.bReportPending = true;
    data.reportMsg = msg;
    data.strReport = text;
    data.nReportMore = 0;
    // Wakes the pump when the failure came with a message sent from another
    // thread while this one waited for its queue.
    ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

void AfxDeliverExceptionReport()
{
    AFX_THREAD_DATA& data = AfxThreadData();
    if (!data.bReportPending || data.bReportShowing)
        return;
    data.bReportPending = false;
    data.bReportShowing = true;
    const MSG msg = data.reportMsg;
    const CString text = data.strReport;
    const int nMore = data.nReportMore;
    struct ShowingScope
    {
        AFX_THREAD_DATA& data;
        ~ShowingScope()
        {
            data.bReportShowing = false;
            data.nReportMore = 0;
        }
    } showing{data};
    if (CWinThread* pThread = AfxGetThread())
        pThread->ReportHandlerException(msg, text, nMore);
    else
        AfxShowHandlerException(msg, text, nMore);
}

// ===========================================================================
// 4. Calls marshalled to a window's thread
// ===========================================================================

namespace {

constexpr LPCWSTR kCallWndClass = L"OrbalAfxThreadCall";

struct MarshalledCall
{
    const std::function<void()>& fn;
    std::exception_ptr error;
};

UINT RunCallMessage()
{
    static const UINT nMessage = ::RegisterWindowMessageW(L"OrbalAfx.RunCall");
    return nMessage;
}

LRESULT CALLBACK CallWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != RunCallMessage() || lParam == 0)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    auto* pCall = reinterpret_cast<MarshalledCall*>(lParam);
    CEntryScope scope(hWnd, message, wParam, lParam);
    try {
        pCall->fn();
    } catch (...) {
        // It goes back to the thread that asked for the call.
        pCall->error = std::current_exception();
    }
    return 1;
}

HINSTANCE FrameworkInstance()
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(&CallWndProc), &hModule);
    return hModule;
}

LRESULT CALLBACK MsgFilterProc(int code, WPARAM wParam, LPARAM lParam);

} // namespace

void AfxInitThreadWindows()
{
    AFX_THREAD_DATA& data = AfxThreadData();
    if (data.hCallWnd != nullptr)
        return;
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSW wndcls{};
        wndcls.lpfnWndProc = &CallWndProc;
        wndcls.hInstance = FrameworkInstance();
        wndcls.lpszClassName = kCallWndClass;
        ::RegisterClassW(&wndcls);
    });
    // The creation hook must not take this window for a framework object.
    _AFX_THREAD_STATE* pState = &data.state;
    CWnd* pWndInit = pState->m_pWndInit;
    pState->m_pWndInit = nullptr;
    HWND hCallWnd = ::CreateWindowExW(0, kCallWndClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      FrameworkInstance(), nullptr);
    pState->m_pWndInit = pWndInit;
    if (hCallWnd == nullptr)
        return;
    {
        ThreadRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        data.hCallWnd = hCallWnd;
    }
    data.hMsgFilter = ::SetWindowsHookExW(WH_MSGFILTER, &MsgFilterProc, nullptr, ::GetCurrentThreadId());
}

bool AfxIsOtherThreadsWindow(HWND hWnd)
{
    const DWORD nThreadID = hWnd != nullptr ? ::GetWindowThreadProcessId(hWnd, nullptr) : 0;
    return nThreadID != 0 && nThreadID != ::GetCurrentThreadId();
}

bool AfxRunOnWindowThread(HWND hWnd, const std::function<void()>& fn)
{
    DWORD nProcessID = 0;
    const DWORD nThreadID = ::GetWindowThreadProcessId(hWnd, &nProcessID);
    if (nThreadID == ::GetCurrentThreadId()) {
        fn();
        return true;
    }
    HWND hCallWnd = nullptr;
    if (nThreadID != 0 && nProcessID == ::GetCurrentProcessId()) {
        ThreadRegistry& registry = Registry();
        std::lock_guard<std::mutex> guard(registry.lock);
        auto it = registry.threads.find(nThreadID);
        if (it != registry.threads.end())
            hCallWnd = it->second->hCallWnd;
    }
    MarshalledCall call{fn, nullptr};
    if (hCallWnd == nullptr ||
        ::SendMessageW(hCallWnd, RunCallMessage(), 0, reinterpret_cast<LPARAM>(&call)) == 0) {
        ::SetLastError(ERROR_INVALID_THREAD_ID);
        return false;
    }
    if (call.error)
        std::rethrow_exception(call.error);
    return true;
}

UINT AfxEndModalMessage()
{
    static const UINT nMessage = ::RegisterWindowMessageW(L"OrbalAfx.EndModal");
    return nMessage;
}

// ===========================================================================
// 5. The message-filter hook
// ===========================================================================

namespace {

bool SameMessage(const MSG& a, const MSG& b)
{
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time && a.pt.x == b.pt.x && a.pt.y == b.pt.y;
}

// Menus, message boxes and the system's dialog boxes run loops of their own;
// each message they take comes here first.
LRESULT CALLBACK MsgFilterProc(int code, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_DATA& data = AfxThreadData();
    auto* pMsg = reinterpret_cast<MSG*>(lParam);
    const bool bLoop = code == MSGF_DIALOGBOX || code == MSGF_MESSAGEBOX || code == MSGF_MENU;
    // IsDialogMessage calls the filter too: a message the framework's own pump
    // is pre-translating has been seen already.
    const bool bOwnPump = data.pPumpMsg != nullptr && (pMsg == data.pPumpMsg || SameMessage(*pMsg, *data.pPumpMsg));
    if (bLoop && pMsg != nullptr && !data.bInMsgFilter && !bOwnPump) {
        data.bInMsgFilter = true;
        const LRESULT lHandled = AfxCallGuarded(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam, [&]() -> LRESULT {
            CWinThread* pThread = AfxGetThread();
            return pThread != nullptr ? pThread->ProcessMessageFilter(code, pMsg) : AfxPreTranslateInLoop(pMsg);
        });
        data.bInMsgFilter = false;
        if (lHandled)
            return 1;
    }
    return ::CallNextHookEx(data.hMsgFilter, code, wParam, lParam);
}

} // namespace

// ===========================================================================
// 6. Waiting without blocking sent messages
// ===========================================================================

DWORD AFXAPI AfxWaitForObject(HANDLE hObject, DWORD dwMilliseconds)
{
    const DWORD dwStart = ::GetTickCount();
    for (;;) {
        // Peeking handles the messages other threads have sent so far.
        MSG msg;
        ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        DWORD dwLeft = INFINITE;
        if (dwMilliseconds != INFINITE) {
            const DWORD dwElapsed = ::GetTickCount() - dwStart;
            dwLeft = dwElapsed >= dwMilliseconds ? 0 : dwMilliseconds - dwElapsed;
        }
        const DWORD dwResult = ::MsgWaitForMultipleObjectsEx(1, &hObject, dwLeft, QS_SENDMESSAGE, 0);
        if (dwResult != WAIT_OBJECT_0 + 1)
            return dwResult;
    }
}
