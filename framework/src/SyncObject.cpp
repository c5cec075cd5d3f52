// SyncObject.cpp - the synchronisation objects of afxmt.h and the locks that
// wait on them.
#include "afxmt.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

namespace {

// A wait that ends in ownership: an abandoned mutex is owned all the same, and
// must be given back like any other.
bool Acquired(DWORD dwResult, DWORD dwCount)
{
    // The DWORD subtraction wraps any result below the base to a huge value, so each test checks
    // both ends of its range. For example, with a count of 3, WAIT_ABANDONED_0 + 2 gives 2 < 3 and
    // counts as acquired, while WAIT_TIMEOUT minus WAIT_ABANDONED_0 is 0x82, which is not below 3.
    return dwResult - WAIT_OBJECT_0 < dwCount || dwResult - WAIT_ABANDONED_0 < dwCount;
}

HANDLE Checked(HANDLE hObject)
{
    // A failed creation throws rather than leaving the object with a null handle.
    if (hObject == nullptr)
        AfxThrowResourceException();
    return hObject;
}

} // namespace

// --- CSyncObject and the kernel objects -----------------------------------------------------

CSyncObject::CSyncObject(LPCTSTR lpszName) : m_strName(lpszName) {}

CSyncObject::~CSyncObject()
{
    if (m_hObject != nullptr)
        ::CloseHandle(m_hObject);
}

// A wait that ends on an abandoned mutex also returns TRUE, so the caller owns the mutex and must
// release it.
BOOL CSyncObject::Lock(DWORD dwTimeout) { return Acquired(::WaitForSingleObject(m_hObject, dwTimeout), 1); }

// The base releases nothing and reports success, so a CSingleLock or CMultiLock over such an
// object clears its acquired flag.
BOOL CSyncObject::Unlock(LONG, LPLONG) { return TRUE; }

CSemaphore::CSemaphore(LONG lInitialCount, LONG lMaxCount, LPCTSTR pstrName, LPSECURITY_ATTRIBUTES lpsaAttributes)
    : CSyncObject(pstrName)
{
    m_hObject = Checked(::CreateSemaphoreW(lpsaAttributes, lInitialCount, lMaxCount, pstrName));
}

BOOL CSemaphore::Unlock(LONG lCount, LPLONG lpPrevCount) { return ::ReleaseSemaphore(m_hObject, lCount, lpPrevCount); }

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute) : CSyncObject(lpszName)
{
    m_hObject = Checked(::CreateMutexW(lpsaAttribute, bInitiallyOwn, lpszName));
}

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR lpszName, LPSECURITY_ATTRIBUTES lpsaAttribute)
    : CSyncObject(lpszName)
{
    // The argument order differs from the constructor's: bInitiallyOwn becomes the initial
    // signalled state (third argument), and bManualReset is second.
    m_hObject = Checked(::CreateEventW(lpsaAttribute, bManualReset, bInitiallyOwn, lpszName));
}

// --- CCriticalSection ---------------------------------------------------------------------------

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) { ::InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

BOOL CCriticalSection::Lock()
{
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Lock(DWORD dwTimeout)
{
    // A critical section cannot be entered with a timeout, so any finite wait throws instead of
    // being silently ignored.
    if (dwTimeout != INFINITE)
        AfxThrowNotSupportedException();
    return Lock();
}

BOOL CCriticalSection::Unlock()
{
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}

// --- CSingleLock --------------------------------------------------------------------------------

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock) : m_pObject(pObject), m_hObject(pObject->m_hObject)
{
    if (bInitialLock)
        Lock();
}

// This releases only if the lock is still held; Unlock is a no-op otherwise.
CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock(DWORD dwTimeOut)
{
    if (!m_bAcquired)
        m_bAcquired = m_pObject->Lock(dwTimeOut);
    return m_bAcquired;
}

BOOL CSingleLock::Unlock()
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock();
    return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    if (m_bAcquired)
        m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
    return !m_bAcquired;
}

// --- CMultiLock ---------------------------------------------------------------------------------

CMultiLock::CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock) : m_dwCount(dwCount)
{
    // Only kernel objects can be waited on together.
    if (dwCount == 0 || dwCount > MAXIMUM_WAIT_OBJECTS)
        AfxThrowNotSupportedException();
    for (DWORD i = 0; i < dwCount; ++i) {
        if (ppObjects[i] == nullptr || ppObjects[i]->m_hObject == nullptr)
            AfxThrowNotSupportedException();
        m_ppObjectArray[i] = ppObjects[i];
        m_hObjects[i] = ppObjects[i]->m_hObject;
        m_bLockedArray[i] = FALSE;
    }
    if (bInitialLock)
        Lock();
}

CMultiLock::~CMultiLock() { Unlock(); }

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask)
{
    // With a wake mask, message input also ends the wait, returning WAIT_OBJECT_0 + m_dwCount.
    // Acquired rejects that value, so the caller gets it unchanged.
    const DWORD dwResult = dwWakeMask == 0
        ? ::WaitForMultipleObjects(m_dwCount, m_hObjects, bWaitForAll, dwTimeOut)
        : ::MsgWaitForMultipleObjects(m_dwCount, m_hObjects, bWaitForAll, dwTimeOut, dwWakeMask);
    if (!Acquired(dwResult, m_dwCount))
        return dwResult;
    if (bWaitForAll) {
        // When waiting for all objects, a successful result means every object was taken.
        for (DWORD i = 0; i < m_dwCount; ++i)
            m_bLockedArray[i] = TRUE;
    } else {
        // For example, with 3 objects and WAIT_ABANDONED_0 + 1, the first test gives 0x81, which
        // is not below 3, so the index is 0x81 − 0x80 = 1.
        const DWORD dwIndex = dwResult - WAIT_OBJECT_0 < m_dwCount ? dwResult - WAIT_OBJECT_0 : dwResult - WAIT_ABANDONED_0;
        m_bLockedArray[dwIndex] = TRUE;
    }
    return dwResult;
}

BOOL CMultiLock::Unlock()
{
    for (DWORD i = 0; i < m_dwCount; ++i) {
        // An object whose release fails keeps its flag set, yet the method still returns TRUE.
        if (m_bLockedArray[i])
            m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
    }
    return TRUE;
}

BOOL CMultiLock::Unlock(LONG lCount, LPLONG lPrevCount)
{
    BOOL bGone = TRUE;
    for (DWORD i = 0; i < m_dwCount; ++i) {
        if (m_bLockedArray[i]) {
            m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock(lCount, lPrevCount);
            // Any failed release turns the result FALSE.
            bGone = bGone && !m_bLockedArray[i];
        }
    }
    return bGone;
}

// An index at or past the count reads as not locked rather than indexing out of bounds.
BOOL CMultiLock::IsLocked(DWORD dwItem) const { return dwItem < m_dwCount && m_bLockedArray[dwItem]; }
