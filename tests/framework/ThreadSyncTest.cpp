// ThreadSyncTest.cpp - AfxBeginThread (worker functions and thread objects),
// AfxEndThread, and the synchronisation objects of afxmt.h with their locks.
#include <afxcmn.h>
#include <afxmt.h>
#include <afxwin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <malloc.h>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 5000;

// Starts pfn suspended and keeps the object, so that its exit code can be read.
CWinThread* StartKept(AFX_THREADPROC pfn, LPVOID pParam)
{
    CWinThread* pThread = AfxBeginThread(pfn, pParam, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (pThread != nullptr) {
        pThread->m_bAutoDelete = FALSE;
        pThread->ResumeThread();
    }
    return pThread;
}

DWORD FinishAndExitCode(CWinThread* pThread)
{
    DWORD dwCode = 0xDEAD;
    if (::WaitForSingleObject(*pThread, kWaitMs) == WAIT_OBJECT_0)
        ::GetExitCodeThread(*pThread, &dwCode);
    delete pThread;
    return dwCode;
}

struct WorkerRecord
{
    CEvent started;
    CWinThread* pSeenThread = nullptr;
    LPVOID pSeenParam = nullptr;
};

UINT RecordingWorker(LPVOID pParam)
{
    auto* pRecord = static_cast<WorkerRecord*>(pParam);
    pRecord->pSeenThread = AfxGetThread();
    pRecord->pSeenParam = pParam;
    pRecord->started.SetEvent();
    return 42;
}

TEST(AfxBeginThread, WorkerRunsWithItsParameterAndSeesItsThreadObject)
{
    WorkerRecord record;
    CWinThread* pThread = StartKept(&RecordingWorker, &record);
    ASSERT_NE(nullptr, pThread);
    CSingleLock lock(&record.started);
    ASSERT_TRUE(lock.Lock(kWaitMs));
    EXPECT_EQ(pThread, record.pSeenThread);
    EXPECT_EQ(&record, record.pSeenParam);
    EXPECT_NE(0u, pThread->m_nThreadID);
    EXPECT_EQ(42u, FinishAndExitCode(pThread));
    EXPECT_EQ(nullptr, AfxBeginThread(static_cast<AFX_THREADPROC>(nullptr), nullptr));
}

UINT EndingWorker(LPVOID)
{
    AfxEndThread(7);
}

TEST(AfxBeginThread, AfxEndThreadEndsTheWorkerWithItsCode)
{
    EXPECT_EQ(7u, FinishAndExitCode(StartKept(&EndingWorker, nullptr)));
}

// A worker that leaves framework data behind for its thread's end: temporary
// window and image-list objects, and a window of its own.
UINT FrameworkUsingWorker(LPVOID)
{
    CWnd::FromHandle(::GetDesktopWindow());
    CImageList images;
    images.Create(16, 16, ILC_COLOR32, 1, 1);
    CImageList::FromHandle(images.m_hImageList);
    CWnd wnd;
    wnd.CreateEx(0, _T("STATIC"), _T("worker"), WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    wnd.DestroyWindow();
    return 5;
}

// Each thread's framework data is freed at the thread's end: threads that come
// and go in numbers leave the C runtime's heap whole, and each ends normally.
TEST(AfxBeginThread, EndingThreadsLeaveTheHeapWhole)
{
    for (int round = 0; round < 8; ++round) {
        std::vector<CWinThread*> threads;
        for (int i = 0; i < 8; ++i)
            threads.push_back(StartKept(&FrameworkUsingWorker, nullptr));
        for (CWinThread* pThread : threads) {
            ASSERT_NE(nullptr, pThread);
            EXPECT_EQ(5u, FinishAndExitCode(pThread)) << "round " << round;
        }
        ASSERT_EQ(_HEAPOK, _heapchk()) << "round " << round;
    }
}

// A thread with its own object: counts its steps and says when it is deleted.
class CStepThread : public CWinThread
{
    DECLARE_DYNCREATE(CStepThread)
public:
    static std::atomic<int> s_nInit;
    static std::atomic<int> s_nExit;
    static BOOL s_bInitResult;
    static CEvent* s_pDeleted;

    BOOL InitInstance() override
    {
        ++s_nInit;
        return s_bInitResult;
    }
    int ExitInstance() override
    {
        ++s_nExit;
        return CWinThread::ExitInstance();
    }
    ~CStepThread() override { s_pDeleted->SetEvent(); }
};
IMPLEMENT_DYNCREATE(CStepThread, CWinThread)
std::atomic<int> CStepThread::s_nInit{0};
std::atomic<int> CStepThread::s_nExit{0};
BOOL CStepThread::s_bInitResult = TRUE;
CEvent* CStepThread::s_pDeleted = nullptr;

TEST(AfxBeginThread, ThreadObjectsRunTheirLoopUntilQuitAndDeleteThemselves)
{
    for (BOOL bInit : {TRUE, FALSE}) {
        CEvent deleted;
        CStepThread::s_pDeleted = &deleted;
        CStepThread::s_nInit = 0;
        CStepThread::s_nExit = 0;
        CStepThread::s_bInitResult = bInit;
        CWinThread* pThread = AfxBeginThread(RUNTIME_CLASS(CStepThread));
        ASSERT_NE(nullptr, pThread);
        const DWORD dwThreadID = pThread->m_nThreadID;
        if (bInit) {
            // The loop ends on WM_QUIT; the queue exists once the loop waits.
            for (int i = 0; i < 200 && !::PostThreadMessageW(dwThreadID, WM_QUIT, 3, 0); ++i)
                ::Sleep(10);
        }
        CSingleLock lock(&deleted);
        EXPECT_TRUE(lock.Lock(kWaitMs)) << bInit;
        EXPECT_EQ(1, CStepThread::s_nInit.load()) << bInit;
        EXPECT_EQ(1, CStepThread::s_nExit.load()) << bInit;
    }
    // Only CWinThread classes run as threads.
    EXPECT_EQ(nullptr, AfxBeginThread(RUNTIME_CLASS(CObject)));
}

struct Counter
{
    CCriticalSection section;
    long nValue = 0;
};

UINT CountingWorker(LPVOID pParam)
{
    auto* pCounter = static_cast<Counter*>(pParam);
    for (int i = 0; i < 20000; ++i) {
        CSingleLock lock(&pCounter->section, TRUE);
        pCounter->nValue = pCounter->nValue + 1;
    }
    return 0;
}

TEST(SyncObjects, CriticalSectionKeepsCountsWhole)
{
    Counter counter;
    CWinThread* pFirst = StartKept(&CountingWorker, &counter);
    CWinThread* pSecond = StartKept(&CountingWorker, &counter);
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    FinishAndExitCode(pFirst);
    FinishAndExitCode(pSecond);
    EXPECT_EQ(40000, counter.nValue);
    // A critical section cannot be waited on for a limited time.
    try {
        counter.section.Lock(10);
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

UINT TryMutex(LPVOID pParam)
{
    CSingleLock lock(static_cast<CMutex*>(pParam));
    return lock.Lock(0) ? 1 : 0;
}

UINT AbandonMutex(LPVOID pParam)
{
    static_cast<CMutex*>(pParam)->Lock();
    return 0;
}

TEST(SyncObjects, MutexBelongsToTheThreadThatLockedIt)
{
    CMutex mutex;
    {
        CSingleLock lock(&mutex, TRUE);
        ASSERT_TRUE(lock.IsLocked());
        EXPECT_EQ(0u, FinishAndExitCode(StartKept(&TryMutex, &mutex)));
    }
    EXPECT_EQ(1u, FinishAndExitCode(StartKept(&TryMutex, &mutex)));

    // A mutex whose owner ended without unlocking is owned by the next lock,
    // which must give it back like any other.
    FinishAndExitCode(StartKept(&AbandonMutex, &mutex));
    CSingleLock lock(&mutex);
    EXPECT_TRUE(lock.Lock(0));
    EXPECT_TRUE(lock.Unlock());
    EXPECT_EQ(1u, FinishAndExitCode(StartKept(&TryMutex, &mutex)));
}

TEST(SyncObjects, EventsResetByHandOrByTheirWait)
{
    CEvent automatic;
    automatic.SetEvent();
    EXPECT_TRUE(automatic.Lock(0));
    EXPECT_FALSE(automatic.Lock(0));

    CEvent manual(FALSE, TRUE);
    manual.SetEvent();
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    manual.ResetEvent();
    EXPECT_FALSE(manual.Lock(0));

    CEvent initiallySet(TRUE, TRUE);
    EXPECT_TRUE(initiallySet.Lock(0));

    // Objects of one name are one event.
    CString name;
    name.Format(L"orbal-test-event-%lu", ::GetCurrentProcessId());
    CEvent first(FALSE, TRUE, name);
    CEvent second(FALSE, TRUE, name);
    first.SetEvent();
    EXPECT_TRUE(second.Lock(0));
}

TEST(SyncObjects, SemaphoreCountsItsHolders)
{
    CSemaphore semaphore(2, 2);
    CSingleLock first(&semaphore);
    CSingleLock second(&semaphore);
    CSingleLock third(&semaphore);
    EXPECT_TRUE(first.Lock(0));
    EXPECT_TRUE(second.Lock(0));
    EXPECT_FALSE(third.Lock(0));
    LONG lPrevious = -1;
    EXPECT_TRUE(first.Unlock(1, &lPrevious));
    EXPECT_EQ(0, lPrevious);
    EXPECT_TRUE(third.Lock(0));
}

TEST(SyncObjects, MultiLockWaitsForOneOrAll)
{
    CEvent first(FALSE, TRUE);
    CEvent second(FALSE, TRUE);
    CSyncObject* objects[] = {&first, &second};
    CMultiLock lock(objects, 2);
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), lock.Lock(0, FALSE));
    second.SetEvent();
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), lock.Lock(0, TRUE));
    EXPECT_EQ(WAIT_OBJECT_0 + 1, lock.Lock(0, FALSE));
    EXPECT_FALSE(lock.IsLocked(0));
    EXPECT_TRUE(lock.IsLocked(1));
    first.SetEvent();
    EXPECT_EQ(WAIT_OBJECT_0, lock.Lock(0, TRUE));
    EXPECT_TRUE(lock.IsLocked(0));
    EXPECT_TRUE(lock.Unlock());

    // Critical sections are not kernel objects: they cannot be waited on together.
    CCriticalSection section;
    CSyncObject* mixed[] = {&first, &section};
    try {
        CMultiLock bad(mixed, 2);
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

} // namespace
