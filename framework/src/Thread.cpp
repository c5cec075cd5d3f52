// Thread.cpp - threads that a CWinThread starts: worker functions and
// threads with their own CWinThread object (AfxBeginThread, AfxEndThread).
#include "afxwin.h"

#include <process.h>

namespace {

// The application's main window as the started thread sees it: wrapped again
// in this thread's handle map, so that AfxGetMainWnd() answers there too.
thread_local CWnd* t_pMainWndProxy = nullptr;

void BeginThreadState(CWinThread* pThread)
{
    AfxGetThreadState()->m_pCurrentWinThread = pThread;
    CWinApp* pApp = AfxGetApp();
    if (pThread->m_pMainWnd != nullptr || pApp == nullptr)
        return;
    HWND hWndMain = pApp->m_pMainWnd->GetSafeHwnd();
    if (hWndMain == nullptr)
        return;
    t_pMainWndProxy = new CWnd;
    if (t_pMainWndProxy->Attach(hWndMain))
        pThread->m_pMainWnd = t_pMainWndProxy;
}

void EndThreadState(CWinThread* pThread, BOOL bDelete)
{
    if (t_pMainWndProxy != nullptr) {
        if (pThread->m_pMainWnd == t_pMainWndProxy)
            pThread->m_pMainWnd = nullptr;
        t_pMainWndProxy->Detach();
        delete t_pMainWndProxy;
        t_pMainWndProxy = nullptr;
    }
    AfxDeleteTempMap();
    AfxGetThreadState()->m_pCurrentWinThread = nullptr;
    if (bDelete)
        pThread->Delete();
}

unsigned __stdcall ThreadEntry(void* pParam)
{
    auto* pThread = static_cast<CWinThread*>(pParam);
    BeginThreadState(pThread);
    UINT nResult = 0;
    if (pThread->m_pfnThreadProc != nullptr)
        nResult = pThread->m_pfnThreadProc(pThread->m_pThreadParams);
    else if (!pThread->InitInstance())
        nResult = static_cast<UINT>(pThread->ExitInstance());
    else
        nResult = static_cast<UINT>(pThread->Run());
    EndThreadState(pThread, TRUE);
    return nResult;
}

// Gives the new thread its priority and lets it run unless the caller asked
// for it suspended; deletes the object when the thread could not start.
CWinThread* StartThread(CWinThread* pThread, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                        LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (!pThread->CreateThread(dwCreateFlags | CREATE_SUSPENDED, nStackSize, lpSecurityAttrs)) {
        delete pThread;
        return nullptr;
    }
    pThread->SetThreadPriority(nPriority);
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        pThread->ResumeThread();
    return pThread;
}

} // namespace

_AFX_THREAD_HANDLE::~_AFX_THREAD_HANDLE()
{
    if (m_hThread != nullptr)
        ::CloseHandle(m_hThread);
}

CWinThread::CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam)
    : m_pfnThreadProc(pfnThreadProc), m_pThreadParams(pParam)
{
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (m_hThread != nullptr)
        return FALSE;
    // The thread starts suspended, so that its handle and id are recorded
    // before it can look at them.
    unsigned nThreadID = 0;
    auto hThread = reinterpret_cast<HANDLE>(
        ::_beginthreadex(lpSecurityAttrs, nStackSize, &ThreadEntry, this, dwCreateFlags | CREATE_SUSPENDED, &nThreadID));
    if (hThread == nullptr)
        return FALSE;
    m_hThread = hThread;
    m_threadHandle.m_hThread = hThread;
    m_nThreadID = nThreadID;
    if (!(dwCreateFlags & CREATE_SUSPENDED))
        ::ResumeThread(hThread);
    return TRUE;
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority, UINT nStackSize,
                                  DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    if (pfnThreadProc == nullptr)
        return nullptr;
    return StartThread(new CWinThread(pfnThreadProc, pParam), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority, UINT nStackSize, DWORD dwCreateFlags,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs)
{
    CObject* pObject = pThreadClass != nullptr ? pThreadClass->CreateObject() : nullptr;
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CWinThread))) {
        delete pObject;
        return nullptr;
    }
    return StartThread(static_cast<CWinThread*>(pObject), nPriority, nStackSize, dwCreateFlags, lpSecurityAttrs);
}

void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr && pThread != AfxGetApp())
        EndThreadState(pThread, bDelete);
    ::_endthreadex(nExitCode);
}
