// ControlBars.cpp - the visual managers, the shell manager, CWinAppEx and
// ControlBarCleanUp (afxcontrolbars.h).
//
// Index:
//   1. Visual managers
//   2. The shell manager
//   3. CWinAppEx
#include "afxcontrolbars.h"

#include <memory>
#include <mutex>

// ===========================================================================
// 1. Visual managers
// ===========================================================================

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)
IMPLEMENT_DYNCREATE(CMFCVisualManagerWindows, CMFCVisualManager)

namespace {

// The process's visual manager; the lock covers replacing it.
struct VisualManagerSlot
{
    // Held by SetDefaultManager, GetInstance and DestroyInstance whenever they read or replace
    // pManager.
    std::mutex lock;
    // Owns the manager; null until the first GetInstance or SetDefaultManager, and again after
    // DestroyInstance.
    std::unique_ptr<CMFCVisualManager> pManager;
};

VisualManagerSlot& Slot()
{
    // A function-local static is built on first use, with thread-safe initialization, so the slot
    // exists before any caller takes its lock.
    static VisualManagerSlot slot;
    return slot;
}

} // namespace

CMFCVisualManager::CMFCVisualManager() = default;
CMFCVisualManager::~CMFCVisualManager() = default;

void PASCAL CMFCVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    // A null pRTI, or a CreateObject that gives nothing, leaves pObject null.
    std::unique_ptr<CObject> pObject(pRTI != nullptr ? pRTI->CreateObject() : nullptr);
    std::unique_ptr<CMFCVisualManager> pManager;
    // An object of a class not derived from CMFCVisualManager is destroyed when pObject leaves
    // scope, and a plain CMFCVisualManager takes its place. The slot therefore holds only managers
    // or null.
    if (pObject != nullptr && pObject->IsKindOf(RUNTIME_CLASS(CMFCVisualManager)))
        pManager.reset(static_cast<CMFCVisualManager*>(pObject.release()));
    else
        pManager = std::make_unique<CMFCVisualManager>();
    // The new manager is built before the lock is taken. The previous one is destroyed by the
    // assignment while the lock is held.
    std::lock_guard<std::mutex> guard(Slot().lock);
    Slot().pManager = std::move(pManager);
}

CMFCVisualManager* PASCAL CMFCVisualManager::GetInstance()
{
    std::lock_guard<std::mutex> guard(Slot().lock);
    // Creates a plain manager when none was set or after DestroyInstance. The pointer returned
    // stays owned by the slot and lives until the next SetDefaultManager or DestroyInstance.
    if (Slot().pManager == nullptr)
        Slot().pManager = std::make_unique<CMFCVisualManager>();
    return Slot().pManager.get();
}

void PASCAL CMFCVisualManager::DestroyInstance()
{
    std::unique_ptr<CMFCVisualManager> pManager;
    {
        std::lock_guard<std::mutex> guard(Slot().lock);
        // The manager is moved out under the lock and destroyed when pManager leaves scope after
        // the lock is released. With an empty slot nothing happens.
        pManager = std::move(Slot().pManager);
    }
}

CMFCVisualManagerWindows::CMFCVisualManagerWindows() = default;

void AFXAPI ControlBarCleanUp() { CMFCVisualManager::DestroyInstance(); }

// ===========================================================================
// 2. The shell manager
// ===========================================================================

IMPLEMENT_DYNAMIC(CShellManager, CObject)

CShellManager::CShellManager() = default;
CShellManager::~CShellManager() = default;

namespace {

// Starts the folder dialog at the folder the caller named.
int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    // BFFM_SETSELECTIONW with wParam TRUE reads lpData as a path string. That string is
    // lpszInitialFolder, which lives through the modal SHBrowseForFolderW call.
    if (uMsg == BFFM_INITIALIZED && lpData != 0)
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, lpData);
    return 0;
}

} // namespace

BOOL CShellManager::BrowseForFolder(CString& strOutFolder, CWnd* pWndParent, LPCTSTR lpszInitialFolder,
                                    LPCTSTR lpszTitle, UINT ulFlags, LPINT piFolderImage)
{
    WCHAR szDisplayName[MAX_PATH] = {};
    BROWSEINFOW bi = {};
    bi.hwndOwner = CWnd::GetSafeOwner_(pWndParent->GetSafeHwnd(), nullptr);
    bi.pszDisplayName = szDisplayName;
    bi.lpszTitle = lpszTitle;
    bi.ulFlags = ulFlags;
    // The callback is installed only for a non-empty initial folder, so lpData is never null when
    // it selects.
    if (lpszInitialFolder != nullptr && *lpszInitialFolder != 0) {
        bi.lpfn = &BrowseCallback;
        bi.lParam = reinterpret_cast<LPARAM>(lpszInitialFolder);
    }
    // Null when the user cancels the dialog.
    PIDLIST_ABSOLUTE pidl = ::SHBrowseForFolderW(&bi);
    if (pidl == nullptr)
        return FALSE;
    WCHAR szPath[MAX_PATH] = {};
    // Fails for a chosen item without a file-system path. The ID list is freed in either case
    // before returning.
    const BOOL bHasPath = ::SHGetPathFromIDListW(pidl, szPath);
    ::CoTaskMemFree(pidl);
    if (!bHasPath)
        return FALSE;
    strOutFolder = szPath;
    // bi.iImage was filled in by the dialog with the chosen folder's image index.
    if (piFolderImage != nullptr)
        *piFolderImage = bi.iImage;
    return TRUE;
}

// ===========================================================================
// 3. CWinAppEx
// ===========================================================================

IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

CWinAppEx::CWinAppEx(BOOL) : m_strRegSection(_T("Workspace")) {}

CWinAppEx::~CWinAppEx()
{
    // Both the destructor and ExitInstance delete and then null the pointer, so whichever runs
    // second deletes null and does nothing.
    delete m_pShellManager;
    m_pShellManager = nullptr;
}

BOOL CWinAppEx::InitShellManager()
{
    // Repeated calls keep the first shell manager.
    if (m_pShellManager == nullptr)
        m_pShellManager = new CShellManager;
    return TRUE;
}

LPCTSTR CWinAppEx::SetRegistryBase(LPCTSTR lpszSectionName)
{
    // The old section is kept in a member, so the pointer returned stays valid until the next
    // call. A null name restores "Workspace".
    m_strPreviousRegSection = m_strRegSection;
    m_strRegSection = lpszSectionName != nullptr ? lpszSectionName : _T("Workspace");
    return m_strPreviousRegSection;
}

int CWinAppEx::GetInt(LPCTSTR lpszEntry, int nDefault)
{
    // These readers and writers use whichever section SetRegistryBase last set.
    return static_cast<int>(GetProfileInt(m_strRegSection, lpszEntry, nDefault));
}

BOOL CWinAppEx::WriteInt(LPCTSTR lpszEntry, int nValue) { return WriteProfileInt(m_strRegSection, lpszEntry, nValue); }

CString CWinAppEx::GetString(LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    return GetProfileString(m_strRegSection, lpszEntry, lpszDefault);
}

BOOL CWinAppEx::WriteString(LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    return WriteProfileString(m_strRegSection, lpszEntry, lpszValue);
}

int CWinAppEx::ExitInstance()
{
    delete m_pShellManager;
    m_pShellManager = nullptr;
    return CWinApp::ExitInstance();
}
