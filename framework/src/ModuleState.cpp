// ModuleState.cpp - the process's module state, extension modules and the
// resource chain.
#include "afx.h"

#include <mutex>

namespace {

// This is the process's single module state. AfxGetModuleState hands out its address, and the
// resource chain hangs off m_pFirstDLL.
AFX_MODULE_STATE g_moduleState;

// Guards the resource chain: extension DLLs may load and unload on any thread.
std::mutex& ChainLock()
{
    // A function-local static is built at its first call, whatever order the static objects of
    // different files are initialised in.
    static std::mutex lock;
    return lock;
}

bool HoldsResource(HMODULE hModule, LPCTSTR lpszName, LPCTSTR lpszType)
{
    return hModule != nullptr && ::FindResourceW(hModule, lpszName, lpszType) != nullptr;
}

bool HoldsString(HMODULE hModule, UINT nID)
{
    LPCWSTR pText = nullptr;
    // With a buffer length of 0, LoadStringW stores a read-only pointer to the text in pText and
    // returns its length. Nothing is copied, and a length of 0 means there is no such string.
    return hModule != nullptr && ::LoadStringW(hModule, nID, reinterpret_cast<LPWSTR>(&pText), 0) > 0;
}

// The current resource module if it passes the test, else the first module
// of the chain that does; null when none does.
template <typename Test>
HINSTANCE FindOnChain(Test holds)
{
    // The current resource module is tested without the lock; only the chain walk takes it.
    HINSTANCE hCurrent = AfxGetResourceHandle();
    if (holds(hCurrent))
        return hCurrent;
    std::lock_guard<std::mutex> guard(ChainLock());
    // The chain is in registration order, so when two libraries hold the same name the earlier one
    // wins.
    for (CDynLinkLibrary* p = g_moduleState.m_pFirstDLL; p != nullptr; p = p->m_pNextDLL) {
        if (holds(p->m_hResource))
            return p->m_hResource;
    }
    return nullptr;
}

} // namespace

AFX_MODULE_STATE* AFXAPI AfxGetModuleState() { return &g_moduleState; }

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    HINSTANCE h = g_moduleState.m_hCurrentInstanceHandle;
    return h != nullptr ? h : ::GetModuleHandleW(nullptr);
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    HINSTANCE h = g_moduleState.m_hCurrentResourceHandle;
    return h != nullptr ? h : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { g_moduleState.m_hCurrentResourceHandle = hInstResource; }

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    HINSTANCE hFound = FindOnChain([=](HMODULE h) { return HoldsResource(h, lpszName, lpszType); });
    // The result is never null: if no module holds the resource, the current resource handle is
    // returned and the later load fails there.
    return hFound != nullptr ? hFound : AfxGetResourceHandle();
}

HINSTANCE AFXAPI AfxFindStringResourceHandle(UINT nID)
{
    // Unlike AfxFindResourceHandle, this returns null when no module holds the string.
    return FindOnChain([=](HMODULE h) { return HoldsString(h, nID); });
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hMod)
{
    // A second call returns TRUE without resetting the fields.
    if (state.bInitialized)
        return TRUE;
    if (hMod == nullptr)
        return FALSE;
    state.hModule = hMod;
    state.hResource = hMod;
    state.pFirstSharedClass = nullptr;
    state.pFirstSharedFactory = nullptr;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    if (!state.bInitialized)
        return;
    // Libraries are removed one at a time until none for this module remain. The lock is released
    // before delete because the destructor takes the same non-recursive lock.
    for (;;) {
        CDynLinkLibrary* pFound = nullptr;
        {
            std::lock_guard<std::mutex> guard(ChainLock());
            for (CDynLinkLibrary* p = g_moduleState.m_pFirstDLL; p != nullptr; p = p->m_pNextDLL) {
                if (p->m_hModule == state.hModule) {
                    pFound = p;
                    break;
                }
            }
        }
        if (pFound == nullptr)
            break;
        delete pFound;
    }
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem)
{
    std::lock_guard<std::mutex> guard(ChainLock());
    CDynLinkLibrary** ppLink = &g_moduleState.m_pFirstDLL;
    // The new library is appended at the tail, which keeps FindOnChain searching in registration
    // order.
    while (*ppLink != nullptr)
        ppLink = &(*ppLink)->m_pNextDLL;
    *ppLink = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    std::lock_guard<std::mutex> guard(ChainLock());
    // The loop walks pointer-to-link so the head and inner links unlink the same way. A library
    // not on the chain leaves the chain unchanged.
    for (CDynLinkLibrary** ppLink = &g_moduleState.m_pFirstDLL; *ppLink != nullptr; ppLink = &(*ppLink)->m_pNextDLL) {
        if (*ppLink == this) {
            *ppLink = m_pNextDLL;
            break;
        }
    }
}
