// afxmt.h - synchronisation objects for programs with several threads.
//
// Classes: CSyncObject, CSemaphore, CMutex, CEvent, CCriticalSection,
// CSingleLock, CMultiLock.
//
// Each object owns its kernel object (or critical section) and releases it
// when destroyed. A constructor that cannot make its object throws
// CResourceException. Named objects are shared with other processes by name,
// as the platform shares them.
#pragma once

#include "afx.h"

// The base of the objects a lock waits on.
class AFX_FRAMEWORK_API CSyncObject : public CObject
{
    DECLARE_DYNAMIC(CSyncObject)
public:
    explicit CSyncObject(LPCTSTR lpszName);
    ~CSyncObject() override;

// Attributes
    HANDLE m_hObject = nullptr;
    operator HANDLE() const { return m_hObject; }

// Operations
    // Waits until the object is signalled; FALSE when the time ran out or the wait failed.
    virtual BOOL Lock(DWORD dwTimeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = nullptr);

protected:
    CString m_strName;
};

// A counted semaphore.
class AFX_FRAMEWORK_API CSemaphore : public CSyncObject
{
    DECLARE_DYNAMIC(CSemaphore)
public:
    explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = nullptr,
                        LPSECURITY_ATTRIBUTES lpsaAttributes = nullptr);

    // Gives back one count.
    BOOL Unlock() override { return Unlock(1, nullptr); }
    // Gives back lCount counts; the count before goes to lpPrevCount.
    BOOL Unlock(LONG lCount, LPLONG lprevCount = nullptr) override;
};

// A mutex; the thread that locked it owns it until it unlocks it.
class AFX_FRAMEWORK_API CMutex : public CSyncObject
{
    DECLARE_DYNAMIC(CMutex)
public:
    explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = nullptr, LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);

    BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
    using CSyncObject::Unlock;
};

// An event, reset by hand (bManualReset) or by the wait that it releases.
class AFX_FRAMEWORK_API CEvent : public CSyncObject
{
    DECLARE_DYNAMIC(CEvent)
public:
    // bInitiallyOwn: the event starts signalled.
    explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = nullptr,
                    LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);

    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    BOOL PulseEvent() { return ::PulseEvent(m_hObject); }
    // Nothing to give back: an event has no owner.
    BOOL Unlock() override { return TRUE; }
    using CSyncObject::Unlock;
};

// A critical section: fast, within one process, owned by the thread that locked it.
class AFX_FRAMEWORK_API CCriticalSection : public CSyncObject
{
    DECLARE_DYNAMIC(CCriticalSection)
public:
    CCriticalSection();
    ~CCriticalSection() override;

    CRITICAL_SECTION m_sect;
    operator CRITICAL_SECTION*() { return &m_sect; }

    // Waits for ownership without a time limit.
    BOOL Lock();
    // Only INFINITE is accepted: a critical section cannot be waited on for a time.
    BOOL Lock(DWORD dwTimeout) override;
    BOOL Unlock() override;
    using CSyncObject::Unlock;
};

// Locks one object for as long as the lock lives.
class AFX_FRAMEWORK_API CSingleLock
{
public:
    explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // Waits for the object; FALSE when the time ran out.
    BOOL Lock(DWORD dwTimeOut = INFINITE);
    // Gives the object back when this lock holds it.
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = nullptr);
    BOOL IsLocked() const { return m_bAcquired; }

protected:
    CSyncObject* m_pObject;
    HANDLE m_hObject;
    BOOL m_bAcquired = FALSE;
};

// Waits on several objects at once (at most MAXIMUM_WAIT_OBJECTS).
class AFX_FRAMEWORK_API CMultiLock
{
public:
    CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock = FALSE);
    ~CMultiLock();
    CMultiLock(const CMultiLock&) = delete;
    CMultiLock& operator=(const CMultiLock&) = delete;

    // Waits for one object (or all with bWaitForAll), or for input matching
    // dwWakeMask. The result is WaitForMultipleObjects' or
    // MsgWaitForMultipleObjects': WAIT_OBJECT_0 + index, WAIT_ABANDONED_0 +
    // index, WAIT_OBJECT_0 + count for input, WAIT_TIMEOUT or WAIT_FAILED.
    DWORD Lock(DWORD dwTimeOut = INFINITE, BOOL bWaitForAll = TRUE, DWORD dwWakeMask = 0);
    // Gives back every object this lock holds.
    BOOL Unlock();
    BOOL Unlock(LONG lCount, LPLONG lPrevCount = nullptr);
    // Whether the object at dwItem is held by this lock.
    BOOL IsLocked(DWORD dwItem) const;

protected:
    CSyncObject* m_ppObjectArray[MAXIMUM_WAIT_OBJECTS];
    HANDLE m_hObjects[MAXIMUM_WAIT_OBJECTS];
    BOOL m_bLockedArray[MAXIMUM_WAIT_OBJECTS];
    DWORD m_dwCount;
};
