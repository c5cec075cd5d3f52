// TiPlacementManager.cpp - the placement store over the application's
// profile, and the stored window placement.
#include "TiPlacementManager.h"

#include <cstring>
#include <memory>

namespace {

// The process's store; deleted at unload when one was ever made.
struct StoreHolder
{
    // The holder owns whatever store GetInstance made or SetPlacement installed and deletes it at
    // static destruction, so no caller may delete the pointer GetInstance returns.
    CTiPlacementManager* pManager = nullptr;
    ~StoreHolder() { delete pManager; }
};

// A function-local static, so the holder is built on the first call rather than at a fixed point
// in static initialisation.
StoreHolder& Store()
{
    static StoreHolder holder;
    return holder;
}

const TCHAR kWindowPosSection[] = _T("WindowPos");

} // namespace

// ===========================================================================
// CTiPlacementManager
// ===========================================================================

CTiPlacementManager::CTiPlacementManager() = default;
CTiPlacementManager::~CTiPlacementManager() = default;

// A null left behind by SetPlacement(nullptr) is also refilled here, with a fresh default store.
CTiPlacementManager* CTiPlacementManager::GetInstance()
{
    StoreHolder& store = Store();
    if (store.pManager == nullptr)
        store.pManager = new CTiPlacementManager;
    return store.pManager;
}

void CTiPlacementManager::SetPlacement(CTiPlacementManager* pManager)
{
    StoreHolder& store = Store();
    // Without this check the current store would be deleted and then kept as a dangling pointer.
    if (pManager == store.pManager)
        return;
    // Deleting null does nothing, so installing a store before any was made needs no special case.
    delete store.pManager;
    store.pManager = pManager;
}

CString CTiPlacementManager::CreateSectionString(LPCTSTR lpszSection, int nNumber, LPCTSTR lpszName)
{
    CString entry;
    // Null section or name become empty text; for example ("List", 3, "Col") gives "List[3.Col]".
    entry.Format(_T("%s[%d.%s]"), lpszSection != nullptr ? lpszSection : _T(""), nNumber,
                 lpszName != nullptr ? lpszName : _T(""));
    return entry;
}

UINT CTiPlacementManager::GetInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    CWinApp* pApp = AfxGetApp();
    // Without an application object the default comes back cast to UINT, so a default of -1 reads
    // as 0xFFFFFFFF.
    return pApp != nullptr ? pApp->GetProfileInt(lpszSection, lpszEntry, nDefault) : static_cast<UINT>(nDefault);
}

BOOL CTiPlacementManager::PutInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->WriteProfileInt(lpszSection, lpszEntry, nValue);
}

CString CTiPlacementManager::GetString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->GetProfileString(lpszSection, lpszEntry, lpszDefault) : CString(lpszDefault);
}

BOOL CTiPlacementManager::PutString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->WriteProfileString(lpszSection, lpszEntry, lpszValue);
}

// The outputs are cleared before anything can fail, so a caller may test *ppData whatever the
// result.
BOOL CTiPlacementManager::GetBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes)
{
    *ppData = nullptr;
    *pBytes = 0;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->GetProfileBinary(lpszSection, lpszEntry, ppData, pBytes);
}

BOOL CTiPlacementManager::PutBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->WriteProfileBinary(lpszSection, lpszEntry, pData, nBytes);
}

// ===========================================================================
// CTiWindowPos
// ===========================================================================

BOOL CTiWindowPos::SaveWindowPos(CWnd* pWnd, LPCTSTR lpszName)
{
    // Without a live window nothing is read or written.
    if (pWnd->GetSafeHwnd() == nullptr || !::IsWindow(pWnd->m_hWnd))
        return FALSE;
    WINDOWPLACEMENT placement{};
    if (!pWnd->GetWindowPlacement(&placement))
        return FALSE;
    if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;
    // The record on disk keeps its 48-byte layout, whatever the platform's
    // own structure measures.
    placement.length = TI_WINDOWPOS_BYTES;
    // The record starts all zero, so the 4 leading bytes and any tail past the structure stay
    // zero.
    BYTE record[TI_WINDOWPOS_BYTES] = {};
    // WINDOWPLACEMENT measures 44 bytes (eleven 4-byte fields), so 4 plus 44 fills the record
    // exactly; a larger structure stops the build.
    static_assert(sizeof(placement) <= TI_WINDOWPOS_BYTES - 4, "the placement fits the record");
    std::memcpy(record + 4, &placement, sizeof(placement));
    return CTiPlacementManager::GetInstance()->PutBinary(kWindowPosSection, lpszName, record, TI_WINDOWPOS_BYTES);
}

BOOL CTiWindowPos::LoadWindowPos(CWnd* pWnd, LPCTSTR lpszName)
{
    if (pWnd->GetSafeHwnd() == nullptr || !::IsWindow(pWnd->m_hWnd))
        return FALSE;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    // A failed read leaves pData null, so returning here leaks nothing.
    if (!CTiPlacementManager::GetInstance()->GetBinary(kWindowPosSection, lpszName, &pData, &nBytes))
        return FALSE;
    // The store hands out a new[] block; this owner delete[]s it on every return below, including
    // a rejected size.
    const std::unique_ptr<BYTE[]> owner(pData);
    // Any size other than 48 bytes is rejected and the window is left where it is.
    if (pData == nullptr || nBytes != TI_WINDOWPOS_BYTES)
        return FALSE;
    WINDOWPLACEMENT placement{};
    // The copy includes the stored length of 48, which is overwritten on the next line.
    std::memcpy(&placement, pData + 4, sizeof(placement));
    // The platform rejects any length but its own.
    placement.length = sizeof(placement);
    // Only the two states the store writes are restored; anything else
    // (a hidden or minimised window) comes back normal.
    if (placement.showCmd != SW_SHOWMAXIMIZED)
        placement.showCmd = SW_SHOWNORMAL;
    // The result is the platform's own success flag.
    return pWnd->SetWindowPlacement(&placement);
}
